#!/usr/bin/env bash
# A headless boot: the game runs 120 frames, quits cleanly, and its analytics log starts
# with the game's creation and its first state. Bad options exit with status 2.
set -u
bin="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames 120 --data-dir "$work/data" >"$work/out.log" 2>&1 || fail "exit status $? (log: $(cat "$work/out.log"))"
log="$work/data/analytics.jsonl"
[ -f "$log" ] || fail "no analytics log"
first=$(sed -n 1p "$log")
second=$(sed -n 2p "$log")
case "$first" in *'"event":"StartGame"'*) ;; *) fail "first event is not StartGame: $first" ;; esac
case "$second" in *'"event":"GameFsmLoginLoading"'*) ;; *) fail "second event is not GameFsmLoginLoading: $second" ;; esac
# The 45 stage definitions come with the world content; until they are packaged the missing
# stage is the one error a boot may log.
errors=$(grep '^\[error\]' "$work/out.log" | grep -v 'GameDataSo/DataTable/Stage/')
[ -z "$errors" ] || fail "errors logged: $errors"

for bad in "--bogus" "--frames nope" "--size 10"; do
  # shellcheck disable=SC2086
  "$bin" $bad --headless >"$work/bad.log" 2>&1
  status=$?
  [ $status -eq 2 ] || fail "'$bad' exited $status, not 2"
  [ "$(wc -l <"$work/bad.log")" -eq 1 ] || fail "'$bad' printed more than one line"
done

# A missing authored graph stops the game with status 3 and names the file.
mkdir -p "$work/content"
"$bin" --headless --frames 5 --data-dir "$work/data2" --content-dir "$work/content" >"$work/missing.log" 2>&1
status=$?
[ $status -eq 3 ] || fail "missing content exited $status, not 3"
grep -q 'GameFsm.json' "$work/missing.log" || fail "missing content message does not name the file"
echo PASS
