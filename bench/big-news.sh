#!/usr/bin/env bash
# A news reply of ARTICLES articles (1,000 by default), each with a small picture of its own,
# served by the demo backend to the release app, which opens the news list from its menu: the
# CPU time from asking for the list to the paint that brought in its last picture, and the
# app's peak memory, against the demo's own news. Repetitions alternate the two replies; the
# figures are medians.
#
#   bench/big-news.sh [--articles 1000] [--device iphone] [--runs 5] [--bin build/release/bin]
set -euo pipefail
source "$(dirname "$0")/bench-common.sh"

articles=1000
device=iphone
runs=5
while [[ $# -gt 0 ]]; do
    case "$1" in
        --articles) articles="$2"; shift 2 ;;
        --device) device="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --bin) bin="$2"; shift 2 ;;
        *) echo "usage: $0 [--articles N] [--device D] [--runs N] [--bin DIR]" >&2; exit 2 ;;
    esac
done

NEWS_ITEM=5
pictures="$bin/../share/velantis/demo/pictures"

# make_news ARTICLES FOLDER: the demo's news made ARTICLES long, each article with its own
# small picture (a copy of one of the demo's) so none comes from the cache of another.
make_news() {
    mkdir -p "$2/en" "$2/uploads"
    python3 - "$bench_root/demo/content/en/news.json" "$2" "$1" "$pictures" <<'PY'
import json, os, shutil, sys
source, folder, count, pictures = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
reply = json.load(open(source))
demo = reply["channel"]["item"]
items = []
for i in range(count):
    item = dict(demo[i % len(demo)])
    item["title"] = "%s (%d)" % (item["title"], i + 1)
    picture = "news_%d_small.png" % (i % len(demo) + 1)
    own = "bench_news_%d_small.png" % (i + 1)
    shutil.copyfile(os.path.join(pictures, picture), os.path.join(folder, "uploads", own))
    item["smallImage"] = "{{ORIGIN}}/velantis_app/2013/uploads/" + own
    items.append(item)
reply["channel"]["item"] = items
with open(os.path.join(folder, "en", "news.json"), "w") as f:
    json.dump(reply, f)
PY
}

# Prints "CPU_MS PEAK_KB" of opening the news list in one start (the content folder, if any,
# as arguments).
measure() {
    local out="$work/out"
    rm -rf "$XDG_CACHE_HOME"
    XDG_DATA_HOME="$work/data.$RANDOM" "$bin/velantis" --device "$device" --lang en \
        --trace-startup --open "$NEWS_ITEM" "$@" > "$out" 2>/dev/null &
    local pid=$!
    wait_for "$out" "item $NEWS_ITEM pictures painted" 600 || true
    local peak
    peak="$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local asked painted
    asked="$(sed -n "s/.*opening item $NEWS_ITEM after \([0-9.]*\) ms of CPU.*/\1/p" "$out")"
    painted="$(sed -n "s/.*item $NEWS_ITEM pictures painted after \([0-9.]*\) ms.*/\1/p" "$out")"
    if [[ -z "$asked" || -z "$painted" ]]; then
        echo "the news list did not open with its pictures; the app said:" >&2
        cat "$out" >&2
        exit 1
    fi
    awk -v a="$asked" -v p="$painted" -v k="$peak" 'BEGIN { printf "%.1f %d\n", p - a, k }'
}

make_news "$articles" "$work/content"
demo_ms=() demo_kb=() big_ms=() big_kb=()
for _ in $(seq 1 "$runs"); do
    read -r ms kb < <(measure)
    demo_ms+=("$ms") demo_kb+=("$kb")
    read -r ms kb < <(measure --content "$work/content")
    big_ms+=("$ms") big_kb+=("$kb")
done
median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
range() {
    printf '%s\n' "$@" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo, hi }'
}
report() {
    local label="$1" ms="$2" kb="$3" lo hi
    read -r lo hi < <(range "${@:4}")
    awk -v d="$device" -v l="$label" -v ms="$ms" -v kb="$kb" -v lo="$lo" -v hi="$hi" \
        -v n="$runs" 'BEGIN {
        printf "%s: %s: %.0f ms of CPU to open the list with its pictures (%.0f to %.0f, median of %d), peak %.0f MB\n",
               d, l, ms, lo, hi, n, kb / 1024 }'
}
report "demo news" "$(median "${demo_ms[@]}")" "$(median "${demo_kb[@]}")" "${demo_ms[@]}"
report "$articles articles" "$(median "${big_ms[@]}")" "$(median "${big_kb[@]}")" "${big_ms[@]}"
