#!/usr/bin/env bash
# The hub: a headless boot shows the loading cover, starts up and enters the refuge; a tap
# on the lobby's battle button opens the gate, and the battle starts loading 2 s (about 120
# frames) later. A second run from the same data folder keeps the settings changed on the
# settings screen (music off, nothing else), and a save of garbage does not stop the game
# or touch the other saves.
set -u
bin="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
frame_of() { grep "\"event\":\"$1\"" "$2" | head -1 | sed 's/.*"frame":\([0-9]*\).*/\1/'; }

cat >"$work/battle.txt" <<'SCRIPT'
# the battle button, bottom right of the lobby
200 tap 0.84 0.15
SCRIPT
"$bin" --headless --frames 400 --data-dir "$work/d1" --input-script "$work/battle.txt" >"$work/run1.log" 2>&1 || fail "run 1 exited $? ($(tail -3 "$work/run1.log"))"
log="$work/d1/analytics.jsonl"
order=$(grep -o '"event":"GameFsm[A-Za-z]*"' "$log" | sed 's/"event":"//; s/"//' | tr '\n' ' ')
# Every state up to the stage's loading, in this order, none skipped or repeated.
case "$order" in
  "GameFsmLoginLoading GameFsmInit GameFsmEnterRefuge GameFsmLoadScene GameFsmLoadStage "*) ;;
  *) fail "unexpected state order: $order" ;;
esac
load=$(frame_of GameFsmLoadScene "$log")
gap=$((load - 200))
[ "$gap" -ge 115 ] && [ "$gap" -le 130 ] || fail "LoadScene came $gap frames after the tap, not about 120"

# Settings: music off through the settings screen (gear at the top right, the music row,
# then a tap outside the panel closes and saves); the next start keeps it.
cat >"$work/settings.txt" <<'SCRIPT'
200 tap 0.945 0.90
+60 tap 0.5 0.685
+20 tap 0.08 0.5
SCRIPT
"$bin" --headless --frames 320 --data-dir "$work/d2" --input-script "$work/settings.txt" >"$work/run2.log" 2>&1 || fail "run 2 exited $?"
[ -f "$work/d2/User/PrefsSettingData" ] || fail "the settings were not saved"
"$bin" --headless --frames 320 --data-dir "$work/d0" >"$work/run0.log" 2>&1 || fail "control run exited $?"
# A switch in the saved settings (CBOR): its name, then the byte of true (f5) or false (f4).
switch() {  # file, name
  if LC_ALL=C grep -aq "$2$(printf '\365')" "$1"; then echo on
  elif LC_ALL=C grep -aq "$2$(printf '\364')" "$1"; then echo off
  else echo missing; fi
}
[ "$(switch "$work/d0/User/PrefsSettingData" musicSwitch)" = on ] || fail "music is not on by default"
[ "$(switch "$work/d2/User/PrefsSettingData" musicSwitch)" = off ] || fail "music is not off after the settings screen"
for other in shadowSwitch soundSwitch vibrationSwitch powerSaving; do
  [ "$(switch "$work/d2/User/PrefsSettingData" $other)" = "$(switch "$work/d0/User/PrefsSettingData" $other)" ] ||
    fail "$other changed though only music was touched"
done
cp "$work/d2/User/PrefsSettingData" "$work/settings.after"
"$bin" --headless --frames 120 --data-dir "$work/d2" >"$work/run3.log" 2>&1 || fail "run 3 exited $?"
cmp -s "$work/settings.after" "$work/d2/User/PrefsSettingData" || fail "the saved settings changed on the next start"
[ "$(switch "$work/d2/User/PrefsSettingData" musicSwitch)" = off ] || fail "music is on again after a restart"
grep -q 'GameFsmEnterRefuge' "$work/d2/analytics.jsonl" || fail "run 3 did not reach the hub"

# Garbage in a save file: the game starts anyway, keeps the bad file aside as it was, and
# leaves the other saves alone. (An existing install: the saves of run 2, whose version is
# current, so nothing is wiped at start.)
cp -r "$work/d2" "$work/d3"
head -c 300 /dev/urandom >"$work/d3/User/PrefsSettingData"
cp "$work/d3/User/PrefsSettingData" "$work/garbage"
cp "$work/d3/User/PdWeapon" "$work/weapons.before"
"$bin" --headless --frames 120 --data-dir "$work/d3" >"$work/run4.log" 2>&1 || fail "garbage save: exit $?"
grep -q 'GameFsmEnterRefuge' "$work/d3/analytics.jsonl" || fail "garbage save: the hub was not reached"
cmp -s "$work/garbage" "$work/d3/User/PrefsSettingData.corrupt" || fail "garbage save: not kept aside as it was in .corrupt"
cmp -s "$work/weapons.before" "$work/d3/User/PdWeapon" || fail "garbage save: the weapons save beside it changed"
grep -q "save file $work/d3/User/PrefsSettingData is unreadable" "$work/run4.log" || fail "garbage save: not logged"
echo PASS
