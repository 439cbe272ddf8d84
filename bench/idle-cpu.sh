#!/usr/bin/env bash
# CPU the release app spends while the menu sits idle with the newsticker running, as a share
# of wall time, on the demo backend and the offscreen platform; with --rows, on a main menu of
# that many rows (the demo's, made longer as bench/big-menu.sh makes it).
#
#   bench/idle-cpu.sh [--device iphone] [--seconds 20] [--rows N] [--bin build/release/bin]
set -euo pipefail
source "$(dirname "$0")/bench-common.sh"

device=iphone
seconds=20
rows=0
while [[ $# -gt 0 ]]; do
    case "$1" in
        --rows) rows="$2"; shift 2 ;;
        --device) device="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        --bin) bin="$2"; shift 2 ;;
        *) echo "usage: $0 [--device D] [--seconds S] [--rows N] [--bin DIR]" >&2; exit 2 ;;
    esac
done
content=()
label="demo menu"
if [[ "$rows" -gt 0 ]]; then
    make_menu "$rows" "$work/content" > /dev/null
    content=(--content "$work/content")
    label="$rows rows"
fi

# utime + stime of the process, in clock ticks.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

"$bin/velantis" --device "$device" --trace-startup "${content[@]}" > "$work/out" 2> "$work/err" &
app_pid=$!
bench_pids+=("$app_pid")
if ! wait_for "$work/out" "first menu frame" 1200; then
    echo "$device: the menu did not show within 60 s" >&2
    cat "$work/err" >&2
    exit 1
fi
sleep 4  # past the launch image and the first pictures

if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "$device: the app ended early" >&2
    cat "$work/err" >&2
    exit 1
fi
hz="$(getconf CLK_TCK)"
before="$(cpu_ticks "$app_pid")"
start="$(date +%s.%N)"
sleep "$seconds"
after="$(cpu_ticks "$app_pid")"
end="$(date +%s.%N)"
awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v hz="$hz" -v device="$device" \
    -v label="$label" '
    BEGIN {
        cpu = (a - b) / hz
        wall = e - s
        printf "%s, %s: idle CPU with the newsticker running: %.2f s over %.1f s = %.3f of wall time\n",
               device, label, cpu, wall, cpu / wall
    }'
