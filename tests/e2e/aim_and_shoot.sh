#!/usr/bin/env bash
# Aim and shoot on mission 1 (S1), driven by an input script only: the battle button, the
# new-zombie card, then a press on the aim button and a small drag onto the first zombie's
# head, the release fires; the round reaches the head after its travel time, the zombie dies
# by a head shot, the kill counter moves and the slow-motion close-up runs and ends. Four
# more shots empty the magazine and the first rifle reloads round by round to full.
# tests/e2e/weapons/pictures.sh draws the same input offscreen into the test pictures.
set -u
bin="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames 1900 --log-level debug --data-dir "$work/d" --input-script "$here/aim_and_shoot.input" >"$work/run.log" 2>&1 ||
  fail "the run exited $? ($(tail -3 "$work/run.log"))"
log="$work/run.log"
grep -q '"event":"GameFsmBattling"' "$work/d/analytics.jsonl" || fail "the press on the aim button did not start the battle"
first=$(grep -m1 'shot from' "$log")
case "$first" in *"first Head (Character)"*) ;; *) fail "the first shot did not reach a head: $first" ;; esac
grep -q 'a character died, by a head shot: yes' "$log" || fail "no zombie died by a head shot"
grep -q 'head-shot close-up$' "$log" || fail "no close-up"
grep -q 'head-shot close-up over' "$log" || fail "the close-up did not end"
[ "$(grep -c 'shot from' "$log")" -eq 5 ] || fail "expected 5 shots, got $(grep -c 'shot from' "$log")"
for n in 1 2 3 4 5; do grep -q "round inserted: $n/5" "$log" || fail "round $n was not inserted"; done
grep -q 'round inserted: 6/5' "$log" && fail "a round too many"
grep -E '\[error\]' "$log" && fail "errors logged"

echo PASS
