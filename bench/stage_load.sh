#!/usr/bin/env bash
# Stage load timing (LoadStage to BattleEnter, the autoplay's "loadMs"), over several runs of a
# fresh game: the first load of a run, which reads its templates and makes its pools for the
# first time, and the second, which finds them made. Goal: every load under 50 ms on a busy
# machine, the first under 35 ms on an idle core. Usage: bench/stage_load.sh [RUNS] [BINARY]
# (default 5 runs of build/app/highground; another binary compares a build side by side).
set -u
. "$(dirname "$0")/timing.sh" "$@"

# The load time of the battle line of mission $1 in the bot's JSON lines $2.
load() { python3 -c 'import json, sys
for l in open(sys.argv[2]):
    if l.startswith("{"):
        d = json.loads(l)
        if d.get("mission") == int(sys.argv[1]) and "loadMs" in d:
            print(d["loadMs"]); break' "$1" "$2"; }

first=() second=()
for i in $(seq "$runs"); do
  rm -rf "$work/d"
  "$bin" --headless --autoplay 2 --data-dir "$work/d" >"$work/run.jsonl" 2>/dev/null
  first+=("$(load 1 "$work/run.jsonl")")
  second+=("$(load 2 "$work/run.jsonl")")
done
stats "first stage load" "${first[@]}"
stats "second stage load" "${second[@]}"
