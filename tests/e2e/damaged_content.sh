#!/usr/bin/env bash
# Content damaged the way a packager or a disk might: each case ends the run with status 3 and
# one content error line naming the damaged file, never an abort or a hang. Runs the real binary on a
# copy of the content folder.
set -u
bin="$1"
work="$2"
src="$(cd "$(dirname "$0")/../.." && pwd)/content"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/common/content_fault.sh"

deep() {  # a JSON value nested $1 levels deep
  python3 -c "import sys; n=int(sys.argv[1]); sys.stdout.write('{\"name\":\"x\",\"children\":[' + '[' * n + ']' * n + ']}')" "$1"
}

# name | what it damages (run inside the content copy) | text the error line must hold
cases=(
  "dtmission-empty|: >Form/DtMission.txt|Form/DtMission"
  "dtmission-header-only|head -1 Form/DtMission.txt >t && mv t Form/DtMission.txt|Form/DtMission"
  "dtmission-no-title|cut -f1,3 Form/DtMission.txt >t && mv t Form/DtMission.txt|Form/DtMission"
  "dtmission-no-row-0|grep -v \$'^0\\t' Form/DtMission.txt >t && mv t Form/DtMission.txt|Form/DtMission"
  "dtzombie-header-only|head -1 Form/DtZombie.txt >t && mv t Form/DtZombie.txt|Form/DtZombie"
  "dtlanguage-empty|: >Form/DtLanguage.txt|Form/DtLanguage"
  "uiroot-empty-names|sed -i 's/\"name\": \"[^\"]*\"/\"name\": \"\"/g' Persistent/UiRoot.json|Persistent/UiRoot"
  "uiroot-deep|deep 200000 >Persistent/UiRoot.json|Persistent/UiRoot"
  "loading-deep|deep 200000 >Prefabs/Ui/pkUILoading.json|Prefabs/Ui/pkUILoading"
  "ldconfig-deep|deep 200000 >GameDataSo/DataTable/LdConfig.json|GameDataSo/DataTable/LdConfig"
  "graph-deep|deep 200000 >Animators/GameFsm.json|Animators/GameFsm"
  "no-loading|rm Prefabs/Ui/pkUILoading.json|Prefabs/Ui/pkUILoading"
  "no-refuge-scene|rm Prefabs/Item/pkRefugeScene.json|Prefabs/Item/pkRefugeScene"
  "no-lobby|rm Prefabs/Ui/pkUiRefugeLobby.json|Prefabs/Ui/pkUiRefugeLobby"
  "no-settings|rm Prefabs/Ui/pkUiSettingPanel.json|Prefabs/Ui/pkUiSettingPanel"
  "uiroot-fifo|rm Persistent/UiRoot.json && mkfifo Persistent/UiRoot.json|Persistent/UiRoot"
)
failures=0
for c in "${cases[@]}"; do
  IFS='|' read -r name damage expect <<<"$c"
  expect_content_fault "$name" "$damage" "$expect" || { failures=$((failures + 1)); continue; }
  drop_case "$name"
done
[ $failures -eq 0 ] || fail "$failures of ${#cases[@]} cases"
echo PASS
