#!/usr/bin/env bash
# CPU time from process start to the first menu frame, drawn from a warm cache while the
# backend is unreachable, and to the paint that brings in the menu's cached pictures: the
# medians of RUNS runs of the release app on the offscreen platform.
#
#   bench/startup.sh [--device iphone] [--runs 10] [--bin build/release/bin] [--unkept|--cold]
#
# --unkept: every run starts without the shell's kept launch and theme pixels, as the first
# start after an install or an update does.
# --cold: every run starts with nothing stored or cached at all, on the demo backend the app
# starts itself, as the very first start does.
set -euo pipefail
source "$(dirname "$0")/bench-common.sh"

device=iphone
runs=10
unkept=false
cold=false
while [[ $# -gt 0 ]]; do
    case "$1" in
        --device) device="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --bin) bin="$2"; shift 2 ;;
        --unkept) unkept=true; shift ;;
        --cold) cold=true; shift ;;
        *) echo "usage: $0 [--device D] [--runs N] [--bin DIR] [--unkept|--cold]" >&2; exit 2 ;;
    esac
done

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
port="$(free_port)"
echo "{\"BACKEND_ORIGIN\": \"http://127.0.0.1:$port\"}" > "$work/settings.json"

# Waits for the app's start-up lines, then ends the app; prints both CPU milliseconds.
run_app() {
    local out="$work/out.$1"
    local settings=(--settings "$work/settings.json")
    if $unkept; then
        rm -rf "$XDG_CACHE_HOME/velantis/kept-pictures"
    fi
    if $cold; then
        rm -rf "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
        settings=()
    fi
    "$bin/velantis" --device "$device" "${settings[@]}" --trace-startup > "$out" 2>/dev/null &
    local pid=$!
    wait_for "$out" "start-up pictures painted" || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$(traced_cpu_ms "$out") $(traced_cpu_ms "$out" pictures)"
}

# Warms the cache from a live backend on the settings' port, then takes it away.
warm_cache() {
    "$bin/velantis-demo-backend" --port "$port" > "$work/backend.out" 2>&1 &
    local backend_pid=$!
    bench_pids+=("$backend_pid")
    wait_for "$work/backend.out" "listening on"
    "$bin/velantis" --device "$device" --settings "$work/settings.json" \
        --screenshot "$work/warm.png" --after 5000 > /dev/null 2>&1
    kill "$backend_pid" 2>/dev/null || true
    wait "$backend_pid" 2>/dev/null || true
}
$cold || warm_cache

menu=()
pictures=()
for i in $(seq 1 "$runs"); do
    read -r ms pictures_ms <<< "$(run_app "$i")"
    if [[ -z "${pictures_ms:-}" ]]; then
        echo "run $i: no menu frame with its pictures within 10 s" >&2
        exit 1
    fi
    menu+=("$ms")
    pictures+=("$pictures_ms")
done
median() {
    printf '%s\n' "${@:2}" | sort -n | awk -v what="$1" -v device="$device" '
        { v[NR] = $1 }
        END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%s: CPU to %s, median of %d runs: %.1f ms (%.1f to %.1f)\n",
                   device, what, NR, m, v[1], v[NR]
        }'
}
median "the first menu frame" "${menu[@]}"
median "the menu's pictures painted" "${pictures[@]}"
