#!/usr/bin/env bash
# Configures (once) and builds Highground into build/ (RelWithDebInfo, tests and benchmarks included).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log" >&2; exit 1; }
fi
cmake --build "$build" -j "$jobs" -- --no-print-directory 2>&1 | grep -v -E '^\[ *[0-9]+%\]|^Consolidate|^Scanning' || true
test "${PIPESTATUS[0]}" -eq 0
