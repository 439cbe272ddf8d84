# Sourced by the bench scripts that run the release app: the build's programs, a scratch folder
# that goes at the end together with the processes named in bench_pids, the offscreen platform
# and a storage folder of its own, so a run never touches the user's cache.
bench_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$bench_root/build/release/bin"
work="$(mktemp -d)"
bench_pids=()
bench_cleanup() {
    local pid
    for pid in "${bench_pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap bench_cleanup EXIT
export QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"

# wait_for FILE TEXT [STEPS]: true once FILE holds TEXT, looking every 50 ms (200 steps).
wait_for() {
    local steps="${3:-200}"
    for _ in $(seq 1 "$steps"); do
        grep -q "$2" "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

# The CPU milliseconds an app's --trace-startup line in FILE gives: the first menu frame, or
# with a second argument "pictures", the paint that brought in start-up's pictures.
traced_cpu_ms() {
    local moment="first menu frame"
    [[ "${2:-}" == pictures ]] && moment="start-up pictures painted"
    sed -n "s/.*$moment after \([0-9.]*\) ms of CPU.*/\1/p" "$1"
}
