#!/usr/bin/env bash
# A windowed battle loads behind the whole loading cover: from the hub, the built-in player's
# battle button fades the cover in, and the scene is built only once the cover hides the
# screen (the frames of the load are then neither drawn nor held to the frame rate). The
# scene's navigation mesh comes from the meshes the build baked, and the stage gets ready.
set -u
bin="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --fixed-step --size 640x360 --autoplay 1 --frames 330 --data-dir "$work/d" --log-level debug >"$work/run.log" 2>&1 ||
  fail "the run exited $? ($(tail -3 "$work/run.log"))"
log="$work/run.log"
line() { grep -n -m1 "$1" "$log" | cut -d: -f1; }
hub=$(line 'Boot: hub entered')
load=$(line 'Scene: mission 1 loads scene')
ready=$(line 'Battle: stage ready: mission 1')
[ -n "$hub" ] && [ -n "$load" ] && [ -n "$ready" ] || fail "no hub, scene load or stage ready line: $(grep -E 'Boot|Scene|Battle' "$log")"
# The cover came up over the hub (after the hub was entered) before the scene was built.
covered=$(awk -v from="$hub" -v to="$load" 'NR > from && NR < to && /the loading cover hides the screen/ { n++ } END { print n + 0 }' "$log")
[ "$covered" -ge 1 ] || fail "the scene was built before the cover hid the screen: $(sed -n "${hub},${load}p" "$log")"
[ "$ready" -gt "$load" ] || fail "the stage was ready before its scene loaded"
sed -n "${load},${ready}p" "$log" | grep -q 'Nav: navigation mesh from the shipped ' ||
  fail "the scene did not read its shipped navigation mesh: $(grep 'Nav:' "$log")"
grep -E '^\[error\]' "$log" && fail "errors logged"
echo PASS
