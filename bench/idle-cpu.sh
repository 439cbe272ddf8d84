#!/usr/bin/env bash
# CPU the release app spends while the menu sits idle with the newsticker running, as a share
# of wall time, on the demo backend and the offscreen platform.
#
#   bench/idle-cpu.sh [--device iphone] [--seconds 20] [--bin build/release/bin]
set -euo pipefail
source "$(dirname "$0")/bench-common.sh"

device=iphone
seconds=20
while [[ $# -gt 0 ]]; do
    case "$1" in
        --device) device="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        --bin) bin="$2"; shift 2 ;;
        *) echo "usage: $0 [--device D] [--seconds S] [--bin DIR]" >&2; exit 2 ;;
    esac
done

# utime + stime of the process, in clock ticks.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

"$bin/velantis" --device "$device" --trace-startup > "$work/out" 2> "$work/err" &
app_pid=$!
bench_pids+=("$app_pid")
if ! wait_for "$work/out" "first menu frame" 300; then
    echo "$device: the menu did not show within 15 s" >&2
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
awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v hz="$hz" -v device="$device" '
    BEGIN {
        cpu = (a - b) / hz
        wall = e - s
        printf "%s: idle CPU with the newsticker running: %.2f s over %.1f s = %.3f of wall time\n",
               device, cpu, wall, cpu / wall
    }'
