#!/usr/bin/env bash
# Every program answers --help on standard output with exit 0, --version with the project's one
# version and exit 0, and an unknown option with a line on standard error and exit 2 (nothing
# on standard output). Usage: command-lines.sh BIN_DIR VERSION
set -uo pipefail
bin=$1
version=$2
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
    echo "FAIL $1: $2" >&2
    failed=1
}

# program | what its --help must name
cases=(
    "velantis|--device"
    "velantis-demo-backend|--no-demo-content"
    "velantis-push|--background"
    "velantis-inspect|MODEL"
    "velantis-sim|SCRIPT"
    "velantis-pictures|PACKAGE_FOLDER"
    "velantis-demo-pictures|FOLDER"
)
for entry in "${cases[@]}"; do
    program=${entry%%|*}
    named=${entry#*|}
    (cd "$work" && "$bin/$program" --help >out 2>err)
    status=$?
    [ $status -eq 0 ] || fail "$program --help" "exit $status"
    grep -q '^Usage: ' "$work/out" || fail "$program --help" "no usage line on stdout"
    grep -q -- "$named" "$work/out" || fail "$program --help" "does not name $named"

    (cd "$work" && "$bin/$program" --version >out 2>err)
    status=$?
    [ $status -eq 0 ] || fail "$program --version" "exit $status"
    [ "$(cat "$work/out")" = "$program $version" ] ||
        fail "$program --version" "printed '$(cat "$work/out")'"

    (cd "$work" && "$bin/$program" --frobnicate >out 2>err)
    status=$?
    [ $status -eq 2 ] || fail "$program --frobnicate" "exit $status"
    [ ! -s "$work/out" ] || fail "$program --frobnicate" "wrote to stdout"
    grep -qi 'frobnicate' "$work/err" || fail "$program --frobnicate" "stderr does not name it"
done
# The picture tools once took an option for their output folder.
[ ! -e "$work/--help" ] && [ ! -e "$work/--version" ] || fail "picture tools" "made a folder named after an option"

# A settings file that cannot be used is refused, not replaced by the defaults.
echo '{ not json' > "$work/broken.json"
for file in "$work/missing.json" "$work/broken.json"; do
    "$bin/velantis" --settings "$file" --screenshot "$work/x.png" >"$work/out" 2>"$work/err"
    status=$?
    [ $status -eq 2 ] || fail "velantis --settings $(basename "$file")" "exit $status"
    grep -q 'settings file' "$work/err" || fail "velantis --settings $(basename "$file")" "no reason on stderr"
done

if [ $failed -eq 0 ]; then
    echo "${#cases[@]} programs: --help, --version and unknown options as expected"
fi
exit $failed
