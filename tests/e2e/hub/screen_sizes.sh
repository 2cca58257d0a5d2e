#!/usr/bin/env bash
# Screenshots of the lobby and the settings screen at the window sizes players use, kept in
# the test's folder to look at (the layout rules themselves are checked by HubLayoutTest).
set -u
bin="$1"
work="$2"
probe="$3"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
for size in 640x360 1280x720 1920x1080 720x1280; do
  # The gear sits 70 canvas units in from the top-right corner; canvas units per pixel follow
  # the window (the reference 1280x720 shrunk to fit, never below 0.6).
  w=${size%x*} h=${size#*x}
  python3 -c "s=max(min($w/1280,$h/720),0.6); print('150 tap %.4f %.4f' % (1-70*s/$w, 1-70*s/$h))" >"$work/settings_$size.txt"
  for screen in lobby settings; do
    script=()
    [ "$screen" = settings ] && script=(--input-script "$work/settings_$size.txt")
    png="$work/${screen}_$size.png"
    "$bin" --size "$size" --frames 230 --data-dir "$work/d_${screen}_$size" --screenshot "$png" "${script[@]}" \
      >"$png.log" 2>&1 || fail "$screen at $size exited $?"
    got=$("$probe" size "$png" | tail -1)
    [ "$got" = "${size/x/ }" ] || fail "$png is $got, not $size"
  done
done
echo "ok: $(ls "$work"/*.png | wc -l) screenshots in $work"
