#!/usr/bin/env bash
# Run under dbus-run-session: the desktop app, following a player whose match goes live while
# it runs, hands exactly one notification to the session's notification service (the
# recording stand-in), for that one change. BIN is the build's bin folder.
set -euo pipefail
BIN=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The order of play of today, in the demo backend's timeline: scheduled, and from 15 s after
# the server's start on, live.
today=$(date +%s)
mkdir -p "$work/content/en/scores"
reply() {
    cat <<JSON
{"sequence_map": {"d1": $today},
 "player_map": {"daria-kovalenko": {"forename": "Daria", "surname": "Kovalenko", "country": "UKR"},
                "mei-lin-zhou": {"forename": "Mei Lin", "surname": "Zhou", "country": "CHN"}},
 "court_map": {"c1": "Centre Court"},
 "match_map": {"m1": {"status": $1, "time": $today, "players": ["daria-kovalenko", "mei-lin-zhou"],
                      "sets": $2}},
 "days": [{"sequence": "d1", "courts": [{"id": "c1", "matches": ["m1"]}]}]}
JSON
}
reply 0 '[]' > "$work/content/en/scores/0.json"
reply 1 '[{"a": 2, "b": 1}]' > "$work/content/en/scores/15.json"

# The app's device folder holds one favourite.
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME/velantis"
echo '{"players":[{"id":"daria-kovalenko","forename":"Daria","surname":"Kovalenko","country":"UKR"}]}' \
    > "$XDG_DATA_HOME/velantis/favourites.dat"

"$BIN/velantis-notification-recorder" "$work/shown.jsonl" > "$work/recorder.out" &
pids+=($!)
for _ in $(seq 50); do grep -q ready "$work/recorder.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/recorder.out" || { echo "the recorder did not start"; exit 1; }

"$BIN/velantis-demo-backend" --port 0 --content "$work/content" > "$work/backend.out" &
pids+=($!)
for _ in $(seq 100); do grep -q listening "$work/backend.out" 2>/dev/null && break; sleep 0.1; done
origin=$(sed -n 's/^listening on //p' "$work/backend.out" | head -1)
[ -n "$origin" ] || { echo "the demo backend did not start"; exit 1; }

echo "{\"BACKEND_ORIGIN\": \"$origin\", \"LIVE_REFRESH_MS\": 2000}" > "$work/settings.json"
"$BIN/velantis" --settings "$work/settings.json" --lang en --screenshot "$work/shot.png" \
    --after 30000 > "$work/app.out" 2>&1

touch "$work/shown.jsonl"
cat "$work/shown.jsonl"
count=$(wc -l < "$work/shown.jsonl")
if [ "$count" -ne 1 ]; then
    echo "expected one notification, the service was handed $count"
    exit 1
fi
grep -q '"body":"Kovalenko – Zhou is on Centre Court"' "$work/shown.jsonl" || {
    echo "the notification does not say who plays where"
    exit 1
}
echo "one notification for one change"
