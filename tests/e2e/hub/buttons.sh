#!/usr/bin/env bash
# What a desktop player sees of the buttons, in a 1280x720 window: the mouse resting on the
# lobby's BATTLE button (no button down) lights it and grows it past its edge; the minus of
# the aim sensitivity, pressed down to -5, is drawn dimmed as disabled.
set -u
bin="$1"
work="$2"
probe="$3"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
shot() {  # name, frames, [script]
  local extra=()
  [ -n "${3:-}" ] && extra=(--input-script "$3")
  "$bin" --size 1280x720 --fixed-step --frames "$2" --data-dir "$work/d_$1" --screenshot "$work/$1.png" "${extra[@]}" >"$work/$1.log" 2>&1 ||
    fail "run $1 exited $? ($(tail -2 "$work/$1.log"))"
}
# Hover: the BATTLE button's middle, then the mouse rests there.
echo "100 move 0.84 0.16" >"$work/hover.txt"
shot plain 230
shot hover 230 "$work/hover.txt"
# Its face and the floor around its edge: lighter amber inside, button where the floor was.
lit=$("$probe" darker "$work/plain.png" "$work/hover.png" 880 20 1280 200 20 | tail -1) || fail "probe: $lit"
echo "pixels lit by the hover: $lit"
[ "$lit" -ge 3000 ] || fail "the mouse over BATTLE changed little ($lit pixels lighter)"
# Elsewhere (the mission card and the header) nothing changes.
other=$("$probe" darker "$work/plain.png" "$work/hover.png" 20 40 500 700 20 | tail -1) || fail "probe: $other"
[ "$other" -le 50 ] || fail "the hover changed the card and header too ($other pixels)"

# Disabled: the gear, then the minus five times from 0, then the mouse away over the dim area.
cat >"$work/minus.txt" <<'SCRIPT'
150 tap 0.945 0.90
+50 tap 0.3234 0.2819
+10 tap 0.3234 0.2819
+10 tap 0.3234 0.2819
+10 tap 0.3234 0.2819
+10 tap 0.3234 0.2819
+2 move 0.1 0.5
SCRIPT
sed -e '/0.3234/d' "$work/minus.txt" >"$work/settings.txt"
shot settings 320 "$work/settings.txt"
shot minus 320 "$work/minus.txt"
# The minus button (46 units round at 414, 203) against the same screen at 0: its amber glyph greys.
dim=$("$probe" darker "$work/minus.png" "$work/settings.png" 391 180 437 226 25 | tail -1) || fail "probe: $dim"
echo "pixels of the minus dimmed at -5: $dim"
[ "$dim" -ge 30 ] || fail "the disabled minus looks as it did enabled ($dim pixels darker)"
plus=$("$probe" darker "$work/minus.png" "$work/settings.png" 843 180 889 226 25 | tail -1) || fail "probe: $plus"
[ "$plus" -le 5 ] || fail "the plus, still enabled, got darker too ($plus pixels)"
echo ok
