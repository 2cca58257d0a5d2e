#!/usr/bin/env bash
# The barrel-chain picture: a round sets off one of mission 11's two gas tanks and its blast
# the other, drawn offscreen with fixed 1/60 s frames (the autoplay bot rarely sets a chain
# off itself). Three moments: the first blast, the second, the wreck. Slow on a software
# renderer, so not part of the suite: bash tests/e2e/weapons/barrel_chain_picture.sh build/app/highground OUTDIR
set -u
bin="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
shoot() {  # frames, out
  SDL_VIDEODRIVER=offscreen "$bin" --fixed-step --frames "$1" --size 1280x720 --mission 11 --log-level debug --screenshot "$work/$2" \
    --data-dir "$(mktemp -d)" --input-script "$here/barrel_chain.input" >"$work/$2.log" 2>&1 || fail "$2: exit $?"
  [ -s "$work/$2" ] || fail "no $2"
}
shoot 1141 barrel_chain_first.png
shoot 1152 barrel_chain_second.png
shoot 1162 barrel_chain_after.png
grep -q 'first pkObj_GasTank' "$work/barrel_chain_after.png.log" || fail "the round did not hit the gas tank (re-aim the input)"
echo PASS
