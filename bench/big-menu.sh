#!/usr/bin/env bash
# A main menu reply of ROWS rows (10,000 by default, some 1.2 MB) served by the demo backend
# to the release app: the CPU time to the first menu frame against the demo's own menu (the
# difference is what the reply costs the UI thread) and the app's peak memory. Several --rows
# give one line each (bench/big-menu.sh --rows 1000 --rows 10000 --rows 100000).
#
#   bench/big-menu.sh [--rows 10000]... [--device iphone] [--bin build/release/bin]
set -euo pipefail
source "$(dirname "$0")/bench-common.sh"

rows=()
device=iphone
while [[ $# -gt 0 ]]; do
    case "$1" in
        --rows) rows+=("$2"); shift 2 ;;
        --device) device="$2"; shift 2 ;;
        --bin) bin="$2"; shift 2 ;;
        *) echo "usage: $0 [--rows N] [--device D] [--bin DIR]" >&2; exit 2 ;;
    esac
done

[[ ${#rows[@]} -gt 0 ]] || rows=(10000)

# Prints "CPU_MS PEAK_KB" of one start.
measure() {
    local out="$work/out"
    XDG_DATA_HOME="$work/data.$RANDOM" "$bin/velantis" --device "$device" --lang en \
        --trace-startup "$@" > "$out" 2>/dev/null &
    local pid=$!
    wait_for "$out" "first menu frame" 4000 || true  # 100,000 rows took 40 s once
    local peak
    peak="$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$(traced_cpu_ms "$out") $peak"
}

read -r plain_ms plain_kb < <(measure)
printf "%s: demo menu: %.0f ms of CPU to the first menu frame, peak %.0f MB\n" \
    "$device" "$plain_ms" "$((plain_kb / 1024))"
for n in "${rows[@]}"; do
    rm -rf "$work/content"
    bytes="$(make_menu "$n" "$work/content")"
    read -r big_ms big_kb < <(measure --content "$work/content")
    awk -v rows="$n" -v bytes="$bytes" -v pm="$plain_ms" -v pk="$plain_kb" -v bm="$big_ms" \
        -v bk="$big_kb" -v device="$device" 'BEGIN {
        printf "%s: %d rows (%.2f MB): %.0f ms of CPU (%.0f ms more), peak %.0f MB (%.0f MB more)\n",
               device, rows, bytes / 1e6, bm, bm - pm, bk / 1024, (bk - pk) / 1024
    }'
done
