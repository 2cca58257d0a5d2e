#!/usr/bin/env bash
# The built-in player on a fresh data folder: it taps the battle button, taps the guide cards
# away, clears missions 1 to 3 through the player's input path and quits with status 0. Each
# mission prints one JSON line: the mission and stage played in order, a win with every
# placed zombie of the stage killed, stars, coins paid for the kills, and the battle's figures.
set -u
bin="$1"
work="$2"
content="$(cd "$(dirname "$0")/../../content" && pwd)"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --autoplay 3 --data-dir "$work/data" >"$work/out.jsonl" 2>"$work/log.txt"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status: $(tail -3 "$work/out.jsonl") $(tail -3 "$work/log.txt")"

python3 - "$work/out.jsonl" "$content" <<'PY' || exit 1
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
content = sys.argv[2]
def fail(msg):
    print("FAIL: " + msg)
    sys.exit(1)
if len(lines) != 3:
    fail("expected 3 mission lines, got %d: %s" % (len(lines), lines))
for n, line in enumerate(lines, 1):
    stage = json.load(open("%s/GameDataSo/DataTable/Stage/%d.json" % (content, n)))
    where = "mission %d: " % n
    if line.get("mission") != n or line.get("stage") != n:
        fail(where + "played mission %s stage %s" % (line.get("mission"), line.get("stage")))
    if line["mode"] != stage["eGameModeType"] or line["weapon"] != stage["eWeaponType"]:
        fail(where + "mode %s weapon %s, the stage has %s %s" % (line["mode"], line["weapon"], stage["eGameModeType"], stage["eWeaponType"]))
    if line["result"] != "win":
        fail(where + "result " + line["result"])
    zombies = len(stage["Zombies"])
    if line["kills"] != zombies:
        fail(where + "%d kills, the stage places %d zombies" % (line["kills"], zombies))
    if not (0 <= line["headKills"] <= line["kills"]) or line["shots"] < 1:
        fail(where + "shots %d, kills %d, head kills %d do not add up" % (line["shots"], line["kills"], line["headKills"]))
    # 20 coins a kill and 10 more a head shot, paid once.
    if line["coins"] != 20 * line["kills"] + 10 * line["headKills"]:
        fail(where + "coins %d for %d kills and %d head kills" % (line["coins"], line["kills"], line["headKills"]))
    if not 1 <= line["stars"] <= 3:
        fail(where + "stars %d" % line["stars"])
    cpu = line["cpuMs"]
    if line["battleFrames"] <= 0 or not (0 < cpu["p50"] <= cpu["p99"] <= cpu["max"]):
        fail(where + "battle figures %s" % line)
    if "p50" not in line["allocationsPerFrame"]:
        fail(where + "no allocation figures")
print("PASS")
PY
