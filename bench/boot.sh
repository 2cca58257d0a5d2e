#!/usr/bin/env bash
# Boot timing, over several runs: headless boot to the hub, and in a window the first frame
# on screen and the hub. Goals: headless hub under 300 ms; windowed first frame under 200 ms,
# hub under 1 s. Usage: bench/boot.sh [RUNS] (default 5); builds nothing, uses build/.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/app/highground"
runs=${1:-5}
[ -x "$bin" ] || { echo "build first: $bin is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stats() {  # name, then numbers: prints min / median / max
  local name=$1; shift
  printf '%s\n' "$@" | sort -n | awk -v n="$name" '{a[NR]=$1} END {if (NR==0) {print n ": no data"; exit} printf "%-28s min %5d  median %5d  max %5d ms  (%d runs)\n", n, a[1], a[int((NR+1)/2)], a[NR], NR}'
}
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
