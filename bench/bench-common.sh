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

# make_menu ROWS FOLDER: a content folder whose main menu is the demo's, made ROWS rows long with
# rows like the order-of-play's; prints the reply's size in bytes.
make_menu() {
    mkdir -p "$2/en"
    python3 - "$bench_root/demo/content/en/appstructure.json" "$2/en/appstructure.json" "$1" <<'PY'
import json, sys
source, target, rows = sys.argv[1], sys.argv[2], int(sys.argv[3])
items = json.load(open(source))
out = list(items)
next_id = 100000
while len(out) < rows:
    row = {"id": str(next_id), "parent_id": 0, "display_type": "3", "slideshow_type": 0,
           "content_type": 3, "title": "Order of play, court %d" % next_id,
           "subtitle": "This week's matches", "position": str(len(out) + 1)}
    out.append(row)
    next_id += 1
with open(target, "w") as f:
    json.dump(out, f)
PY
    stat -c %s "$2/en/appstructure.json"
}
