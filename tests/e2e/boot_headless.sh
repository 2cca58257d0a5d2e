#!/usr/bin/env bash
# A headless boot: the game runs 120 frames, quits cleanly, and its analytics log starts
# with the game's creation and its first state. Bad options and a bad input script exit with
# status 2, missing content with 3.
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
errors=$(grep '^\[error\]' "$work/out.log")
[ -z "$errors" ] || fail "errors logged: $errors"

for bad in "--bogus" "--frames nope" "--size 10"; do
  # shellcheck disable=SC2086
  "$bin" $bad --headless >"$work/bad.log" 2>&1
  status=$?
  [ $status -eq 2 ] || fail "'$bad' exited $status, not 2"
  [ "$(wc -l <"$work/bad.log")" -eq 1 ] || fail "'$bad' printed more than one line"
done

# A bad input script is a bad value too: status 2 and one line naming the file and line.
printf '# look around\n10 drag 0.5 0.5 0.6 0.5\n' >"$work/bad-script.txt"
"$bin" --headless --frames 5 --data-dir "$work/data3" --input-script "$work/bad-script.txt" >"$work/bad.log" 2>&1
status=$?
[ $status -eq 2 ] || fail "a bad input script exited $status, not 2"
[ "$(cat "$work/bad.log")" = "$work/bad-script.txt:2: drag needs X1 Y1 X2 Y2 FRAMES (frames 1 to 100000)" ] ||
  fail "a bad input script printed: $(cat "$work/bad.log")"

# A missing authored graph stops the game with status 3 and names the file.
mkdir -p "$work/content"
"$bin" --headless --frames 5 --data-dir "$work/data2" --content-dir "$work/content" >"$work/missing.log" 2>&1
status=$?
[ $status -eq 3 ] || fail "missing content exited $status, not 3"
grep -q 'GameFsm.json' "$work/missing.log" || fail "missing content message does not name the file"
echo PASS
