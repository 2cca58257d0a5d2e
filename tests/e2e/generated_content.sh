#!/usr/bin/env bash
# Generated content is never edited by hand: every file the generators in tools/ write is
# committed as they write it today. Runs each generator on a copy of tools/ and content/ (the
# stage generator last, with the built content validator, on the scenes just written) and
# fails on any file that differs from the committed one or that the generators no longer
# write the same way: a hand edit, or a generator changed without rerunning it.
set -u
bin="$1"
work="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
validator="$(dirname "$bin")/../tools/ContentValidator"
rm -rf "$work" && mkdir -p "$work/tree"
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$validator" ] || fail "no content validator at $validator"
cp -r "$root/tools" "$root/content" "$work/tree/"
cd "$work/tree" || exit 1

generators=()
for f in tools/*.py; do
  name=$(basename "$f" .py)
  [ "$name" = stage_generator ] && continue
  # A module another tool imports (scene_battles for scene_layouts) runs through that tool,
  # unless it is a generator of its own too (a main block: ui_layouts, gun_content).
  grep -qE "^[[:space:]]*(import|from) $name\b" tools/*.py && ! grep -q "__main__" "$f" && continue
  generators+=("$name")
done
[ ${#generators[@]} -ge 10 ] || fail "only ${#generators[@]} generators found in tools/"
for gen in "${generators[@]}"; do
  python3 "tools/$gen.py" >"$work/$gen.log" 2>&1 || fail "tools/$gen.py failed: $(tail -3 "$work/$gen.log")"
done
python3 tools/stage_generator.py --content "$work/tree/content" --validator "$validator" >"$work/stage_generator.log" 2>&1 ||
  fail "tools/stage_generator.py failed: $(tail -3 "$work/stage_generator.log")"

stale=$(diff -rq "$root/content" "$work/tree/content")
[ -z "$stale" ] || fail "the committed content is not what tools/ writes (edit the generator or its table, rerun it from the repository root, commit both):
$stale"
echo "PASS (${#generators[@]} generators and the stage generator)"
