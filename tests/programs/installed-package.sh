#!/usr/bin/env bash
# Installs the Debian package into a temporary root, puts the build tree that made it out of
# reach, and runs the installed programs there: the app must show its menu (a screenshot that
# is not blank) and the inspector must answer --version. Usage: installed-package.sh DEB
# BUILD_DIR VERSION
set -euo pipefail
deb=$(readlink -f "$1")
build=$(readlink -f "$2")
version=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/velantis-installed-XXXXXX")
hidden="$build.out-of-reach"

restore() {
    [ -d "$hidden" ] && mv "$hidden" "$build"
    rm -rf "$work"
}
trap restore EXIT

cp "$deb" "$work/velantis.deb"
dpkg-deb -x "$work/velantis.deb" "$work/root"
mv "$build" "$hidden"

bin="$work/root/usr/bin"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache"
export XDG_CONFIG_HOME="$work/home/config" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"

status=0
[ "$("$bin/velantis-inspect" --version)" = "velantis-inspect $version" ] || {
    echo "FAIL: the installed velantis-inspect --version" >&2
    status=1
}

"$bin/velantis" --device iphone --screenshot "$work/menu.png" --after 6000 \
    >"$work/app.out" 2>"$work/app.err" || {
    echo "FAIL: the installed app exited $?:" >&2
    cat "$work/app.err" >&2
    status=1
}
# A blank window compresses to a handful of byte values; the menu has pictures and text.
python3 - "$work/menu.png" <<'PY' || status=1
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
values = len(set(zlib.decompress(idat)))
if values < 64:
    sys.exit(f"FAIL: the installed app's menu looks blank ({values} byte values)")
print(f"installed app: menu screenshot with {values} byte values")
PY

# Without its package the app says so and fails; it never shows a white window.
rm "$work/root/usr/share/velantis/package/assets/theme.xml"
if "$bin/velantis" --screenshot "$work/none.png" >/dev/null 2>"$work/none.err"; then
    echo "FAIL: the app started without its package" >&2
    status=1
elif ! grep -q 'app package is missing' "$work/none.err"; then
    echo "FAIL: no reason given for the missing package" >&2
    status=1
fi
[ $status -eq 0 ] && echo "the installed package works without its build tree"
exit $status
