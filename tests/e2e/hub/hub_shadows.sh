#!/usr/bin/env bash
# Shadows switched off on the settings screen stay off after a restart, as drawn: the floor
# in front of the sandbags and the gate is as dark as with shadows on in the first run, and
# lit after the restart (the shadow pixels are gone), in a 1280x720 window.
set -u
bin="$1"
work="$2"
probe="$3"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
shot() {  # data dir, png, [script]
  local extra=()
  [ -n "${3:-}" ] && extra=(--input-script "$3")
  "$bin" --size 1280x720 --frames 240 --data-dir "$1" --screenshot "$2" "${extra[@]}" >"$2.log" 2>&1 ||
    fail "run for $2 exited $? ($(tail -2 "$2.log"))"
}
cat >"$work/off.txt" <<'SCRIPT'
# the gear, the shadows row, then the X
150 tap 0.945 0.90
+60 tap 0.5 0.50
+20 tap 0.706 0.853
SCRIPT
shot "$work/on" "$work/on.png"
shot "$work/off" "$work/switched.png" "$work/off.txt"
shot "$work/off" "$work/restarted.png"
# The floor band under the sandbags, the bench and the gate.
box="100 150 900 230"
n=$("$probe" darker "$work/on.png" "$work/restarted.png" $box 12 | tail -1) || fail "probe: $n"
echo "shadow pixels gone after the restart: $n"
[ "$n" -ge 2000 ] || fail "after the restart the floor still carries the shadows ($n pixels lighter than with shadows on)"
m=$("$probe" darker "$work/on.png" "$work/switched.png" $box 12 | tail -1) || fail "probe: $m"
echo "shadow pixels gone once switched off: $m"
[ "$m" -ge 2000 ] || fail "switching shadows off changed nothing drawn ($m)"
back=$("$probe" darker "$work/restarted.png" "$work/on.png" $box 12 | tail -1) || fail "probe: $back"
[ "$back" -le $((n / 10)) ] || fail "the restarted hub is darker elsewhere ($back pixels): not a shadow difference"
echo ok
