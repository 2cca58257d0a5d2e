#!/usr/bin/env bash
# A rifle stage nobody defends: mission 12 (ZombieClear with the assault rifle). The zombies
# close in on the player's attack markers in front of the low post and strike; the player's
# hit points fall blow by blow to nothing, the player dies and the battle is lost.
set -u
bin="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames 8000 --mission 12 --log-level debug --data-dir "$work/d" --input-script "$here/rifle_undefended.input" >"$work/run.log" 2>&1 ||
  fail "the run exited $? ($(tail -3 "$work/run.log"))"
log="$work/run.log"
events="$work/d/analytics.jsonl"
grep -q '"event":"GameFsmBattling"' "$events" || fail "the battle did not start"
hp=$(grep -o 'Player: hit: [0-9]* hit points left' "$log" | grep -o '[0-9]*' )
[ "$(echo "$hp" | wc -l)" -ge 3 ] || fail "the player was struck fewer than 3 times"
# Each blow leaves fewer hit points than the last.
echo "$hp" | awk 'NR > 1 && $1 >= prev { exit 1 } { prev = $1 }' || fail "hit points did not fall blow by blow: $(echo $hp)"
grep -q 'Player: killed by a zombie' "$log" || fail "the player did not die"
[ "$(grep -c 'Player: killed by' "$log")" -eq 1 ] || fail "the player died more than once"
grep -q 'shot from' "$log" && fail "a shot was fired"
grep -q '"event":"battleFail","params":{"stageLevel":"12"}' "$events" || fail "mission 12 was not lost"
grep -q '"event":"battleWin"' "$events" && fail "a win was reported"
grep -E '\[error\]' "$log" && fail "errors logged"

echo PASS
