#!/usr/bin/env bash
# Every mission from the hub: for each N from 1 to 45 the game starts at mission N
# (--mission), the lobby's battle button is tapped by an input script, and the battle loads
# stage N's scene through LoadScene with no error logged on the way.
set -u
bin="$1"
work="$2"
content="$(cd "$(dirname "$0")/../../content" && pwd)"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/battle.txt" <<'SCRIPT'
# the battle button, bottom right of the lobby
200 tap 0.84 0.15
SCRIPT

run() {
  local n="$1" dir="$work/m$1"
  local stage="$content/GameDataSo/DataTable/Stage/$n.json"
  [ -f "$stage" ] || { echo "mission $n: no stage file $stage"; return 1; }
  local tag
  tag=$(grep -o '"sceneTag": *"[A-Za-z0-9]*"' "$stage" | sed 's/.*"\([A-Za-z0-9]*\)"$/\1/')
  [ -n "$tag" ] || { echo "mission $n: the stage names no scene"; return 1; }
  "$bin" --headless --mission "$n" --frames 480 --data-dir "$dir" --input-script "$work/battle.txt" >"$dir.log" 2>&1 ||
    { echo "mission $n: exit status $? ($(tail -3 "$dir.log"))"; return 1; }
  grep -q '"event":"GameFsmLoadScene"' "$dir/analytics.jsonl" || { echo "mission $n: the battle never started loading"; return 1; }
  grep -q "Scene: mission $n loads scene $tag\$" "$dir.log" || { echo "mission $n: scene $tag was not loaded ($(grep 'Scene:' "$dir.log" | head -2))"; return 1; }
  local errors
  errors=$(grep '^\[error\]' "$dir.log")
  [ -z "$errors" ] || { echo "mission $n: errors logged: $errors"; return 1; }
  return 0
}
export -f run
export bin work content

failures=$(seq 1 45 | xargs -P 3 -I{} bash -c 'run {}' 2>&1)
[ -z "$failures" ] || fail "$failures"
echo PASS
