#!/usr/bin/env bash
# scripts/build.sh in a copied checkout builds the copy: a build folder configured for the
# original tree is remade for the copy (a tiny project stands in for the game's).
set -u
script="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
make_tree() {  # folder: a checkout with the build script and a one-file project
  mkdir -p "$1/scripts"
  cp "$script" "$1/scripts/build.sh"
  cat >"$1/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(copycheck NONE)
file(WRITE ${CMAKE_BINARY_DIR}/tree.txt "${CMAKE_SOURCE_DIR}\n")
CMAKE
}
make_tree "$work/original"
bash "$work/original/scripts/build.sh" >"$work/original.log" 2>&1 || fail "the original tree did not build: $(tail -3 "$work/original.log")"
[ "$(cat "$work/original/build/tree.txt")" = "$(cd "$work/original" && pwd -P)" ] || fail "the original build is not of the original tree"
# The copy brings the original's build folder along.
cp -a "$work/original" "$work/copy"
touch "$work/copy/build/stale-from-original"
bash "$work/copy/scripts/build.sh" >"$work/copy.log" 2>&1 || fail "the copy did not build: $(tail -3 "$work/copy.log")"
[ "$(cat "$work/copy/build/tree.txt")" = "$(cd "$work/copy" && pwd -P)" ] || fail "the copy's build folder still builds $(cat "$work/copy/build/tree.txt")"
[ ! -e "$work/copy/build/stale-from-original" ] || fail "the copy's build folder was not remade"
grep -q "configured for" "$work/copy.log" || fail "the remake was not said"
# Built again where it belongs, the folder is kept.
touch "$work/copy/build/kept"
bash "$work/copy/scripts/build.sh" >"$work/again.log" 2>&1 || fail "the second build of the copy failed"
[ -e "$work/copy/build/kept" ] || fail "a build folder of this very tree was remade"
echo ok
