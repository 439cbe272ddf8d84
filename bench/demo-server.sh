#!/usr/bin/env bash
# The demo backend as the window uses it: the time of a request on a reused (kept-alive)
# connection, and how long the app takes to end once its window closes in demo mode.
#
#   bench/demo-server.sh [--requests 50] [--bin build/release/bin]
set -euo pipefail
source "$(dirname "$0")/bench-common.sh"

requests=50
while [[ $# -gt 0 ]]; do
    case "$1" in
        --requests) requests="$2"; shift 2 ;;
        --bin) bin="$2"; shift 2 ;;
        *) echo "usage: $0 [--requests N] [--bin DIR]" >&2; exit 2 ;;
    esac
done

"$bin/velantis-demo-backend" > "$work/backend.out" 2>/dev/null &
backend_pid=$!
bench_pids+=("$backend_pid")
wait_for "$work/backend.out" "listening on"
port="$(sed -n 's|listening on http://127.0.0.1:\([0-9]*\)|\1|p' "$work/backend.out")"

settings="$bench_root/assets/settings.json"
python3 - "$port" "$requests" "$settings" <<'PY'
import http.client, json, statistics, sys, time
port, count = int(sys.argv[1]), int(sys.argv[2])
key = json.load(open(sys.argv[3]))["API_KEY"]
path = "/velantis_app/2013/index.php/api/getnews/%s/1/0/en/1" % key
connection = http.client.HTTPConnection("127.0.0.1", port)
times = []
for _ in range(count + 1):
    start = time.perf_counter()
    connection.request("POST", path, body="",
                       headers={"Content-Type": "application/x-www-form-urlencoded"})
    reply = connection.getresponse()
    reply.read()
    if reply.status != 200:
        sys.exit("getnews answered %d" % reply.status)
    times.append((time.perf_counter() - start) * 1000)
first, reused = times[0], times[1:]
print("demo backend: first request %.2f ms; on the reused connection median %.2f ms "
      "(%.2f to %.2f, %d requests)" % (first, statistics.median(reused), min(reused),
                                       max(reused), len(reused)))
PY

# getschedule over one kept connection, as fast as a client in C (curl) asks: requests a second.
key="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["API_KEY"])' "$settings")"
schedule_url="http://127.0.0.1:$port/velantis_app/2013/index.php/api/getschedule/$key/1/0/en/1/scores"
schedule_requests=$(( requests * 100 ))
for _ in $(seq "$schedule_requests"); do
    printf 'url = "%s"\noutput = "/dev/null"\n' "$schedule_url"
done > "$work/schedule.curl"
start_ns=$(date +%s%N)
curl -s -d "" -K "$work/schedule.curl"
elapsed_ns=$(( $(date +%s%N) - start_ns ))
echo "demo backend: getschedule on a kept connection $(( schedule_requests * 1000000000 / elapsed_ns )) requests/s ($schedule_requests requests)"

start_ns=$(date +%s%N)
kill -TERM "$backend_pid"
wait "$backend_pid" 2>/dev/null || true
echo "demo backend: stopped $(( ($(date +%s%N) - start_ns) / 1000000 )) ms after SIGTERM"

# The screenshot run quits the way a closed window does: from the loop, through the shell's
# shutdown, which stops the demo backend it started.
"$bin/velantis" --screenshot "$work/shot.png" --after 4000 > /dev/null 2>&1 &
app_pid=$!
while [[ ! -s "$work/shot.png" ]] && kill -0 "$app_pid" 2>/dev/null; do
    sleep 0.005
done
start_ns=$(date +%s%N)
wait "$app_pid" || true
echo "app in demo mode: ended $(( ($(date +%s%N) - start_ns) / 1000000 )) ms after its window closed"
