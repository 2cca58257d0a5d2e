#!/usr/bin/env bash
# The first frame a window shows is the loading cover, never the bare clear colour: the frame
# the log names as the first one shown, taken as a screenshot, has the cover's amber title.
set -u
bin="$1"
work="$2"
probe="$3"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
"$bin" --size 640x360 --frames 20 --data-dir "$work/d" --log-level info >"$work/boot.log" 2>&1 || fail "boot exited $?"
k=$(grep 'first frame shown' "$work/boot.log" | sed 's/.*(frame \([0-9]*\)).*/\1/' | head -1)
[ -n "$k" ] || fail "no first frame in the log: $(tail -3 "$work/boot.log")"
"$bin" --size 640x360 --frames "$k" --data-dir "$work/d2" --screenshot "$work/first.png" >"$work/shot.log" 2>&1 ||
  fail "screenshot run exited $?"
read -r r g b < <("$probe" at "$work/first.png" 320 176 | tail -1)
echo "first frame shown: $k; title pixel $r $g $b"
[ "$r" -ge 150 ] && [ "$r" -gt $((b + 60)) ] || fail "frame $k is not the cover (title pixel $r $g $b)"
echo ok
