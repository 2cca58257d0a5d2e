#!/usr/bin/env bash
# Peak memory (the process's maximum resident set, GNU time's "Maximum resident set size"),
# over several runs: headless to the hub, and in a 1280x720 window (under Xvfb, so the GL
# driver's copies of textures and buffers count too) the hub alone and a fresh game through
# its first battle won. Goal: every figure under 256 MB. Usage: bench/peak_memory.sh [RUNS]
# [BINARY] (default 3 runs of build/app/highground; another binary compares a build side by
# side).
set -u
. "$(dirname "$0")/timing.sh" "${1:-3}" "${2:-}"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)" >&2; exit 1; }

# Peak resident set in megabytes of the game run with the arguments (under Xvfb after
# "window"), on fresh data.
peak() {
  local wrap=()
  if [ "$1" = window ]; then
    wrap=(xvfb-run -a -s "-screen 0 1280x720x24")
    shift
  fi
  rm -rf "$work/d"
  "${wrap[@]}" /usr/bin/time -f '%M' -o "$work/rss" "$bin" "$@" --data-dir "$work/d" >/dev/null 2>&1
  awk '{printf "%.1f\n", $1 / 1024}' "$work/rss"
}

unit=MB
headless=() hub=() battle=()
for i in $(seq "$runs"); do
  headless+=("$(peak --headless --frames 200)")
  hub+=("$(peak window --size 1280x720 --frames 200)")
  battle+=("$(peak window --size 1280x720 --autoplay 1)")
done
stats "headless: hub" "${headless[@]}"
stats "window: hub" "${hub[@]}"
stats "window: first battle" "${battle[@]}"
