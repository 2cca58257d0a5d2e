#!/usr/bin/env bash
# Configures (once) and builds Highground into build/ (RelWithDebInfo, tests and benchmarks included).
# A build folder configured for another checkout (this tree was copied or moved) would build
# that other tree: it is remade for this one.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd -P)
build="$root/build"
jobs=$(nproc 2>/dev/null || echo 2)
cache="$build/CMakeCache.txt"
if [ -f "$cache" ]; then
  configured=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache" | head -1)
  if [ -z "$configured" ] || [ "$(cd "$configured" 2>/dev/null && pwd -P)" != "$root" ]; then
    echo "build.sh: $build was configured for ${configured:-an unknown tree}, not $root: making it again" >&2
    rm -rf "$build"
  fi
fi
if [ ! -f "$cache" ]; then
  mkdir -p "$build"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log" >&2; exit 1; }
fi
cmake --build "$build" -j "$jobs" -- --no-print-directory 2>&1 | grep -v -E '^\[ *[0-9]+%\]|^Consolidate|^Scanning' || true
test "${PIPESTATUS[0]}" -eq 0
