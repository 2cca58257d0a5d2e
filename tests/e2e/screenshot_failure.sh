#!/usr/bin/env bash
# A screenshot that cannot be written is an error line and status 1, not a clean exit; the
# same run with a writable path writes a PNG and exits 0. Windowed, with SDL's offscreen driver.
set -u
bin="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

echo "a file, not a folder" >"$work/afile"
"$bin" --frames 20 --size 320x240 --data-dir "$work/d1" --screenshot "$work/afile/shot.png" >"$work/bad.log" 2>&1
status=$?
[ $status -eq 1 ] || fail "an unwritable screenshot exited $status, not 1 ($(tail -2 "$work/bad.log"))"
grep -q "^\[error\] App: cannot write screenshot $work/afile/shot.png$" "$work/bad.log" || fail "no error line naming the screenshot: $(grep error "$work/bad.log")"
[ -f "$work/d1/prefs.json" ] || fail "the run did not quit cleanly (no preferences saved)"

"$bin" --frames 20 --size 320x240 --data-dir "$work/d2" --screenshot "$work/shot.png" >"$work/good.log" 2>&1 ||
  fail "a writable screenshot exited $? ($(tail -2 "$work/good.log"))"
[ "$(head -c 4 "$work/shot.png" | od -An -tx1 | tr -d ' ')" = "89504e47" ] || fail "no PNG written"
echo PASS
