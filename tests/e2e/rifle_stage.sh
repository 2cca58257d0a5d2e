#!/usr/bin/env bash
# A rifle stage won by input alone: mission 12 (Gas, ZombieClear with the assault rifle). The
# zombies come round to the low post; held in the aim pose the rifle fires by itself, each
# round one shot, and bursts aimed by drags bring the six zombies down before they strike.
# The script is aimed at where this build's zombies walk: tests/e2e/aim_rifle.py rewrites it.
set -u
bin="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames 10500 --mission 12 --log-level debug --data-dir "$work/d" --input-script "$here/rifle_stage.input" >"$work/run.log" 2>&1 ||
  fail "the run exited $? ($(tail -3 "$work/run.log"))"
log="$work/run.log"
events="$work/d/analytics.jsonl"
fired=$(grep -c 'rifle shot; zombies at' "$log")
rounds=$(grep -c 'shot from' "$log")
[ "$fired" -ge 60 ] || fail "only $fired rifle shots"
[ "$rounds" -eq "$fired" ] || fail "$fired shots but $rounds rounds"
hits=$(grep 'shot from' "$log" | grep -c '(Character)$')
[ "$hits" -ge 30 ] || fail "only $hits rounds reached a zombie first"
deaths=$(grep -c 'a character died' "$log")
[ "$deaths" -eq 6 ] || fail "expected the 6 zombies to die, $deaths did"
grep -q 'Player: killed' "$log" && fail "the player died"
grep -q '"event":"battleWin","params":{"stageLevel":"12"' "$events" || fail "mission 12 was not won"
grep -E '\[error\]' "$log" && fail "errors logged"

echo PASS
