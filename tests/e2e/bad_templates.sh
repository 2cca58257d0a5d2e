#!/usr/bin/env bash
# Templates broken the ways an author breaks them: each case ends the run with status 3 and one
# content error line naming the file, the node and the key, never a hang; the content validator
# reports the same fault without running the game. Damages the hub's template (built at boot)
# in a copy of the content folder.
set -u
bin="$1"
work="$2"
validator="$(dirname "$bin")/../tools/ContentValidator"
src="$(cd "$(dirname "$0")/../.." && pwd)/content"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/common/content_fault.sh"
[ -x "$validator" ] || fail "no content validator at $validator"

tpl=Prefabs/Item/pkRefugeScene.json
at="$tpl: node \"pkRefugeScene\": "
# edit FILE PYTHON: runs PYTHON on the template's JSON object j, then writes it back
edit() { python3 - "$tpl" "$1" <<'PY'
import json, sys
path, code = sys.argv[1], sys.argv[2]
j = json.load(open(path))
comps = {c["type"]: c for c in j["components"]}
exec(code)
json.dump(j, open(path, "w"), indent=1)
PY
}

# name | damage (run inside the content copy) | text the error line must hold
cases=(
  "wrong-type|edit 'comps[\"RefugesMsg\"][\"moveTime\"] = \"fast\"'|${at}RefugesMsg.moveTime: expected a number, got \"fast\""
  "missing-required|edit 'del comps[\"SceneLayout\"][\"layout\"]'|${at}SceneLayout.layout: expected the scene layout's path"
  "unknown-key|edit 'comps[\"RefugesMsg\"][\"moveTimes\"] = 1'|${at}RefugesMsg.moveTimes: unknown key"
  "unknown-type|edit 'j[\"components\"].append({\"type\": \"RefugeMsg\"})'|${at}type: unknown component type \"RefugeMsg\""
  "unknown-mesh-generator|edit 'j[\"components\"].append({\"type\": \"MeshRenderer\", \"mesh\": {\"parts\": [{\"shape\": \"blob\"}]}})'|${at}MeshRenderer.mesh[0].shape: unknown shape \"blob\""
  "bad-enum|edit 'j[\"components\"].append({\"type\": \"AudioSource\", \"channel\": \"loud\"})'|${at}AudioSource.channel: expected one of \"sound\", \"music\""
  "truncated|head -c 300 $tpl >t && mv t $tpl|$tpl: not valid JSON"
)
failures=0
for c in "${cases[@]}"; do
  IFS='|' read -r name damage expect <<<"$c"
  expect_content_fault "$name" "$damage" "$expect" || { failures=$((failures + 1)); continue; }
  # The validator finds the same fault on its own, and says the content is not OK.
  "$validator" "$work/$name/content" >"$work/$name/validator.log" 2>&1
  vstatus=$?
  [ $vstatus -eq 1 ] || { echo "FAIL: $name: the validator exited $vstatus, not 1"; failures=$((failures + 1)); continue; }
  grep -qF -- "$expect" "$work/$name/validator.log" || { echo "FAIL: $name: the validator does not report '$expect': $(head -3 "$work/$name/validator.log")" | cut -c1-500; failures=$((failures + 1)); continue; }
  drop_case "$name"
done
[ $failures -eq 0 ] || fail "$failures of ${#cases[@]} cases"
echo PASS
