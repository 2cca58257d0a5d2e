#!/usr/bin/env bash
# Installs the game into a temporary prefix and boots the installed binary headless. The
# installed game must find its own content (not the checkout's) and the prefix must carry
# the desktop entry and its icon, and the navigation meshes baked by the build, which the
# installed game's first battle reads instead of building one.
set -u
build="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"
bin="$prefix/bin/highground"
[ -x "$bin" ] || fail "no binary at $bin"
[ -d "$prefix/share/highground/content/GameDataSo/DataTable" ] || fail "no content under the prefix"
desktop="$prefix/share/applications/highground.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -q '^Exec=highground' "$desktop" || fail "desktop entry does not start highground"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon '$icon' under the prefix"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 || fail "desktop entry invalid: $(cat "$work/validate.log")"
fi

# The installed binary, run from elsewhere, reads the content installed beside it.
(cd "$work" && "$bin" --headless --frames 120 --data-dir "$work/data" --log-level debug >"$work/out.log" 2>&1) ||
  fail "installed game exited $? (log: $(tail -20 "$work/out.log"))"
grep -q "content from $(cd "$prefix" && pwd -P)/share/highground/content" "$work/out.log" ||
  fail "installed game did not use the installed content: $(grep 'content from' "$work/out.log")"
grep -q 'hub entered' "$work/out.log" || fail "installed game never reached the hub"
errors=$(grep '^\[error\]' "$work/out.log" | grep -v 'GameDataSo/DataTable/Stage/')
[ -z "$errors" ] || fail "errors logged: $errors"
[ -f "$work/data/analytics.jsonl" ] || fail "installed game wrote no analytics"
# The first battle on a fresh data folder reads its navigation mesh from beside the installed
# content and leaves no cache of its own.
navdir="$prefix/share/highground/NavCache"
baked=$(find "$navdir" -name 'navmesh-*.bin' 2>/dev/null | wc -l)
[ "$baked" -ge 7 ] || fail "expected the battle scenes' navigation meshes under $navdir, found $baked"
(cd "$work" && "$bin" --headless --mission 1 --autoplay 1 --frames 400 --data-dir "$work/battle" --log-level debug >"$work/battle.log" 2>&1) ||
  fail "installed game's battle run exited $? (log: $(tail -20 "$work/battle.log"))"
grep -q 'Battle: stage ready: mission 1' "$work/battle.log" || fail "the installed game never got mission 1 ready"
grep -q "navigation mesh from the shipped $(cd "$navdir" && pwd -P)/navmesh-" "$work/battle.log" ||
  fail "the installed game did not read the shipped navigation mesh: $(grep 'Nav:' "$work/battle.log")"
[ ! -e "$work/battle/NavCache" ] || fail "the installed game built a navigation mesh of its own: $(ls "$work/battle/NavCache")"
echo PASS
