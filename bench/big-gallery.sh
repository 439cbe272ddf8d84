#!/usr/bin/env bash
# A gallery reply of PICTURES pictures (each thumbnail its own address, so each is fetched and
# decoded on its own) served by the demo backend to the release app, opened from the menu on a
# device that has seen none of them: the CPU time from the choice to the paint that brought in
# the thumbnails (the reply's parse, the grid, the fetched and decoded thumbnails, the screen
# transition), the thumbnails made, the thumbnail requests the backend saw and the app's peak
# memory. Several --pictures give one line each; the runs go round the sizes in turn, and each
# line gives the medians.
#
#   bench/big-gallery.sh [--pictures 5000]... [--runs 5] [--device iphone] [--bin build/release/bin]
set -euo pipefail
source "$(dirname "$0")/bench-common.sh"

sizes=()
runs=5
device=iphone
while [[ $# -gt 0 ]]; do
    case "$1" in
        --pictures) sizes+=("$2"); shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --device) device="$2"; shift 2 ;;
        --bin) bin="$2"; shift 2 ;;
        *) echo "usage: $0 [--pictures N]... [--runs N] [--device D] [--bin DIR]" >&2; exit 2 ;;
    esac
done
[[ ${#sizes[@]} -gt 0 ]] || sizes=(500 5000)

GALLERY_ITEM=1371  # the demo menu's first gallery, "day1"

# make_gallery PICTURES FOLDER: a content folder whose gallery "day1" holds PICTURES pictures.
make_gallery() {
    mkdir -p "$2/en/gallery"
    python3 - "$1" "$2/en/gallery/day1.json" <<'PY'
import json, sys
count, target = int(sys.argv[1]), sys.argv[2]
uploads = "{{ORIGIN}}/velantis_app/2013/uploads/"
images = []
for i in range(count):
    photo = i % 24 + 1
    images.append({
        "caption": "Picture %d of the day" % (i + 1),
        "thumb": {"src": "%sphoto_%02d_thumb.png?n=%d" % (uploads, photo, i),
                  "width": "240", "height": "160"},
        "big": {"src": "%sphoto_%02d.png?n=%d" % (uploads, photo, i),
                "width": 1200, "height": 800}})
json.dump({"tab": [{"title": "Day 1", "nr": "1", "image": images}]}, open(target, "w"))
PY
}

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# start_backend PICTURES: a demo backend of its own for that gallery, logging its requests.
start_backend() {
    local port
    port="$(free_port)"
    echo "{\"BACKEND_ORIGIN\": \"http://127.0.0.1:$port\"}" > "$work/settings.$1"
    "$bin/velantis-demo-backend" --port "$port" --content "$work/content.$1" --log-requests \
        > "$work/backend.$1" 2>&1 &
    bench_pids+=("$!")
    wait_for "$work/backend.$1" "listening on"
}

# Prints "PAINTED_MS SETTLED_MS PICTURES REQUESTS PEAK_KB" of one start that opens the gallery of PICTURES.
measure() {
    local out="$work/out" log="$work/backend.$1"
    local before
    before="$(grep -c 'uploads/photo_[0-9]*_thumb.png' "$log" || true)"
    # A device of its own each time, so that no thumbnail has a copy yet.
    local device_folder="$work/device.$RANDOM"
    XDG_DATA_HOME="$device_folder/data" XDG_CACHE_HOME="$device_folder/cache" \
        "$bin/velantis" --device "$device" --lang en \
        --trace-startup --settings "$work/settings.$1" --open "$GALLERY_ITEM" \
        > "$out" 2>/dev/null &
    local pid=$!
    wait_for "$out" "item $GALLERY_ITEM pictures painted" 1200 || true
    local peak
    peak="$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$device_folder"
    local opened painted pictures settled after
    opened="$(sed -n "s/.*opening item $GALLERY_ITEM after \([0-9.]*\) ms of CPU.*/\1/p" "$out")"
    painted="$(sed -n "s/.*item $GALLERY_ITEM pictures painted after \([0-9.]*\) ms.*/\1/p" \
        "$out")"
    pictures="$(sed -n 's/.*ms of CPU (\([0-9]*\) pictures).*/\1/p' "$out")"
    settled="$(sed -n 's/.*pictures), settled after \([0-9.]*\) ms.*/\1/p' "$out")"
    after="$(grep -c 'uploads/photo_[0-9]*_thumb.png' "$log" || true)"
    awk -v o="${opened:-0}" -v p="${painted:-0}" -v s="${settled:-0}" \
        'BEGIN { printf "%.1f %.1f", p - o, s - o }'
    echo " ${pictures:-0} $((after - before)) $peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for n in "${sizes[@]}"; do
    make_gallery "$n" "$work/content.$n"
    start_backend "$n"
    : > "$work/results.$n"
done
for _ in $(seq 1 "$runs"); do
    for n in "${sizes[@]}"; do
        measure "$n" >> "$work/results.$n"
    done
done
for n in "${sizes[@]}"; do
    r="$work/results.$n"
    printf "%s: gallery of %d pictures: %.0f ms of CPU to the thumbnails painted (runs: %s), %.0f ms once settled, %d thumbnails made, %d thumbnail requests, peak %.0f MB\n" \
        "$device" "$n" "$(cut -d' ' -f1 "$r" | median)" "$(cut -d' ' -f1 "$r" | paste -sd' ')" \
        "$(cut -d' ' -f2 "$r" | median)" "$(cut -d' ' -f3 "$r" | median)" \
        "$(cut -d' ' -f4 "$r" | median)" "$(( $(cut -d' ' -f5 "$r" | median | cut -d. -f1) / 1024 ))"
done
