#!/usr/bin/env bash
# The built-in player through the whole game: scripts/autoplay_run.sh [MISSIONS] [BINARY] [SEED]
# plays MISSIONS (default 45; 90 plays the second cycle) from a fresh data folder, headless
# (SEED: the game's random seed, so a result is not one lucky draw),
# writes the JSON lines to autoplay-MISSIONS.jsonl beside the binary's build folder and prints
# a summary: wins at the first attempt, every mode won, stuck missions, and the battle figures
# (CPU per battle frame p99 at its worst, allocations per frame, stage loads).
set -u
missions="${1:-45}"
bin="${2:-$(dirname "$0")/../build/app/highground}"
seed=()
[ -n "${3:-}" ] && seed=(--seed "$3")
out="$(dirname "$bin")/autoplay-$missions.jsonl"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$bin" --headless --autoplay "$missions" "${seed[@]}" --data-dir "$data" >"$out" 2>"$out.log"
status=$?
echo "exit status $status; lines in $out"
python3 - "$out" "$missions" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
want = int(sys.argv[2])
stuck = [l for l in lines if "stuck" in l]
played = [l for l in lines if "result" in l]
first, seen, wins = {}, set(), {}
for l in played:
    m = l["mission"]
    if m not in first:
        first[m] = l["result"]
    if l["result"] == "win":
        wins.setdefault(l["mode"], 0)
        wins[l["mode"]] += 1
        seen.add(m)
firstWins = sum(1 for r in first.values() if r == "win")
print("missions won: %d of %d; won at the first attempt: %d of %d (%.0f%%)" % (len(seen), want, firstWins, len(first), 100.0 * firstWins / max(1, len(first))))
print("wins per mode: " + ", ".join("%s %d" % kv for kv in sorted(wins.items())))
retried = sorted(m for m, r in first.items() if r != "win")
print("lost at the first attempt: " + (" ".join(map(str, retried)) or "none"))
for s in stuck + [l for l in lines if "gaveUp" in l]:
    print("STUCK: %s" % s)
if played:
    worst = max(played, key=lambda l: l["cpuMs"]["p99"])
    print("CPU per battle frame: p50 max %.3f ms; p99 worst %.3f ms (mission %d, stage %d); max %.3f ms" % (
        max(l["cpuMs"]["p50"] for l in played), worst["cpuMs"]["p99"], worst["mission"], worst["stage"], max(l["cpuMs"]["max"] for l in played)))
    print("allocations per battle frame: p50 max %d, p99 max %d, max %d" % (
        max(l["allocationsPerFrame"]["p50"] for l in played), max(l["allocationsPerFrame"]["p99"] for l in played),
        max(l["allocationsPerFrame"]["max"] for l in played)))
    if all("loadMs" in l for l in played):
        slow = max(played, key=lambda l: l["loadMs"])
        print("stage load (LoadStage to BattleEnter): worst %.1f ms (mission %d)" % (slow["loadMs"], slow["mission"]))
    print("stars: %s" % " ".join(str(l["stars"]) for l in played if l["result"] == "win"))
    print("rounds fired at barrels and gas tanks: %d" % sum(l.get("barrelShots", 0) for l in played))
PY
exit $status
