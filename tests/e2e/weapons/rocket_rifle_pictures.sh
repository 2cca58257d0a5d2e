#!/usr/bin/env bash
# The rocket and rifle pictures, from the inputs of ../rocket_stage.sh and ../rifle_stage.sh
# drawn offscreen with fixed 1/60 s frames, one run at a time (the frames are counted from
# the start, so the runs must not share the machine's time): the first rocket in flight with
# its smoke trail, its blast on the zombie, the rifle's sight during a burst, the player struck
# on the undefended rifle stage (hit points and the red flash). Slow on a
# software renderer, so not part of the suite:
#   bash tests/e2e/weapons/rocket_rifle_pictures.sh build/app/highground OUTDIR
set -u
bin="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
shoot() {  # mission, frames, input, out
  SDL_VIDEODRIVER=offscreen "$bin" --fixed-step --mission "$1" --frames "$2" --size 1280x720 --screenshot "$work/$4" \
    --data-dir "$(mktemp -d)" --input-script "$3" >"$work/$4.log" 2>&1 || fail "$4: exit $?"
  [ -s "$work/$4" ] || fail "no $4"
}
# The first rocket leaves a few frames after the first release and strikes about ten later.
fired=$(grep -m1 '^[0-9]* release' "$here/../rocket_stage.input" | cut -d' ' -f1)
[ -n "$fired" ] || fail "no rocket in the rocket script"
shoot 9 "$((fired + 6))" "$here/../rocket_stage.input" rocket_in_flight.png
shoot 9 "$((fired + 16))" "$here/../rocket_stage.input" rocket_blast.png
shoot 9 "$((fired + 40))" "$here/../rocket_stage.input" rocket_blast_smoke.png
# The first burst (a held aim with thirty or more moves of the finger): near its end.
burst=$(awk '$2 == "move" && NF == 4 { n++; last = $1 } $2 == "release" && NF == 2 { if (n >= 30) { print last; exit } n = 0 }' "$here/../rifle_stage.input")
[ -n "$burst" ] || fail "no burst in the rifle script"
shoot 12 "$((burst - 8))" "$here/../rifle_stage.input" rifle_sight_firing.png
# Nobody shooting: a zombie's second blow, the hit points counting down and the red flash.
"$bin" --headless --frames 4000 --mission 12 --log-level debug --data-dir "$(mktemp -d)" --input-script "$here/../rifle_undefended.input" \
  >"$work/undefended.log" 2>&1 || fail "the undefended run: exit $?"
blow=$(grep -o 'Player: hit: .* (frame [0-9]*)' "$work/undefended.log" | sed -n 2p | grep -o 'frame [0-9]*' | grep -o '[0-9]*')
[ -n "$blow" ] || fail "the player was not struck twice"
shoot 12 "$((blow + 5))" "$here/../rifle_undefended.input" rifle_player_hurt.png
echo PASS
