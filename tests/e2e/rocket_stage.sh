#!/usr/bin/env bash
# A rocket stage won by input alone: mission 9 (Gas, ZombieClear with the rocket launcher).
# Rockets from the scope, each aimed by a drag; they fly out of the water tower's post,
# explode on zombies, the street and walls, kill the seven zombies by direct and area hits,
# and the battle ends in a win. After the two rockets of a magazine the launcher reloads.
# The script is aimed at where this build's zombies walk: tests/e2e/aim_rockets.py rewrites it.
set -u
bin="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames 4000 --mission 9 --log-level debug --data-dir "$work/d" --input-script "$here/rocket_stage.input" >"$work/run.log" 2>&1 ||
  fail "the run exited $? ($(tail -3 "$work/run.log"))"
log="$work/run.log"
events="$work/d/analytics.jsonl"
shots=$(grep -c '^[0-9]* release' "$here/rocket_stage.input")
launched=$(grep -c 'rocket launched from' "$log")
exploded=$(grep -c 'rocket exploded at' "$log")
[ "$launched" -eq "$shots" ] || fail "expected $shots rockets, $launched were launched"
[ "$exploded" -eq "$shots" ] || fail "expected $shots explosions at a contact, got $exploded"
# No rocket went off at the post (the scope sits inside the water tower's tank box).
if grep 'rocket exploded at' "$log" | awk -F'[(,)]' '{ if ($4 < -10) exit 1 }'; then :; else fail "a rocket exploded at the post"; fi
grep -q 'rocket exploded at .* on pkObj_Zombies (Character)' "$log" || fail "no direct hit on a zombie"
deaths=$(grep -c 'a character died, by a head shot: no' "$log")
[ "$deaths" -eq 7 ] || fail "expected the 7 zombies to die by the blasts, $deaths did"
grep -q '"event":"battleWin","params":{"stageLevel":"9"' "$events" || fail "mission 9 was not won"
grep -q '"event":"battleFail"' "$events" && fail "a loss was reported"
grep -E '\[error\]' "$log" && fail "errors logged"

echo PASS
