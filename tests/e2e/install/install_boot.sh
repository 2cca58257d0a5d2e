#!/usr/bin/env bash
# Installs the game into a temporary prefix and boots the installed binary headless. The
# installed game must find its own content (not the checkout's) and the prefix must carry
# the desktop entry and its icon.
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
echo PASS
