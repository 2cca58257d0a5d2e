#!/usr/bin/env bash
# Boot timing, over several runs: headless boot to the hub, and in a window the first frame
# on screen and the hub. Goals: headless hub under 300 ms; windowed first frame under 200 ms,
# hub under 1 s. Usage: bench/boot.sh [RUNS] [BINARY] (default 5 runs of build/app/highground;
# another binary compares a build side by side).
set -u
. "$(dirname "$0")/timing.sh" "$@"
grab() { grep "$1" "$2" | sed 's/.* after \([0-9]*\) ms.*/\1/' | head -1; }

headless=() first=() hub=()
for i in $(seq "$runs"); do
  rm -rf "$work/d"
  "$bin" --headless --frames 80 --data-dir "$work/d" --log-level info >"$work/h.log" 2>&1
  headless+=("$(grab 'hub entered' "$work/h.log")")
  rm -rf "$work/d"
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$bin" --frames 80 --data-dir "$work/d" --log-level info >"$work/w.log" 2>&1
  first+=("$(grab 'first frame shown' "$work/w.log")")
  hub+=("$(grab 'hub entered' "$work/w.log")")
done
stats "headless: hub entered" "${headless[@]}"
stats "window: first frame shown" "${first[@]}"
stats "window: hub entered" "${hub[@]}"
