#!/usr/bin/env bash
# The aim-and-shoot pictures, from the input of ../aim_and_shoot.sh drawn offscreen with fixed
# 1/60 s frames: the battle screen with the gun held, the scope raised on a zombie with the
# crosshair red, the head-shot close-up, the pause page. Slow on a software renderer, so not
# part of the suite: bash tests/e2e/weapons/pictures.sh build/app/highground OUTDIR
set -u
bin="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
input="$here/../aim_and_shoot.input"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
shoot() {  # frames, input, out
  SDL_VIDEODRIVER=offscreen "$bin" --fixed-step --frames "$1" --size 1280x720 --screenshot "$work/$3" \
    --data-dir "$(mktemp -d)" --input-script "$2" >"$work/$3.log" 2>&1 || fail "$3: exit $?"
  [ -s "$work/$3" ] || fail "no $3"
}
shoot 690 "$input" battle_gun.png
shoot 784 "$input" scope_on_target.png
shoot 832 "$input" headshot_closeup.png
sed -n '1,5p' "$input" >"$work/pause.input"
echo "701 release" >>"$work/pause.input"
echo "760 tap 0.95 0.911" >>"$work/pause.input"
shoot 820 "$work/pause.input" pause_page.png
echo PASS
