#!/usr/bin/env bash
# SIGTERM and SIGINT end a run that has no --frames, headless, with status 0 and the saves
# written as a normal quit writes them: music switched off on the settings screen (left
# open, so nothing saved it yet) is off in the saved settings, byte for byte as when the
# same input ends by --frames.
set -u
bin="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/music.txt" <<'SCRIPT'
# the gear at the top right, then the music row; the screen stays open
200 tap 0.945 0.90
+60 tap 0.5 0.685
SCRIPT
"$bin" --headless --frames 400 --data-dir "$work/framed" --input-script "$work/music.txt" >"$work/framed.log" 2>&1 ||
  fail "the run ended by --frames exited $?"
"$bin" --headless --frames 400 --data-dir "$work/plain" >"$work/plain.log" 2>&1 || fail "the control run exited $?"
cmp -s "$work/framed/User/PrefsSettingData" "$work/plain/User/PrefsSettingData" && fail "the script changed no setting"

for sig in TERM INT; do
  d="$work/$sig"
  "$bin" --headless --data-dir "$d" --input-script "$work/music.txt" >"$work/$sig.log" 2>&1 &
  pid=$!
  # Wait until the script's last tap went in and a few frames ran after it.
  for _ in $(seq 1 300); do
    grep -q 'input script done' "$work/$sig.log" 2>/dev/null && break
    sleep 0.1
  done
  grep -q 'input script done' "$work/$sig.log" || fail "SIG$sig: the script never finished"
  sleep 0.3
  kill -s "$sig" "$pid"
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; fail "SIG$sig did not end the run"; fi
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "SIG$sig: exit status $status ($(tail -3 "$work/$sig.log"))"
  cmp -s "$d/User/PrefsSettingData" "$work/framed/User/PrefsSettingData" ||
    fail "SIG$sig: the saved settings differ from a normal quit's"
done
echo "ok"
