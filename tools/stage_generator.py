#!/usr/bin/env python3
"""Writes the 45 stage definitions (content/GameDataSo/DataTable/Stage/<n>.json) from the plan
table tools/stage_plan.txt and the named anchors of the scene layouts (content/Scenes/<tag>.json).

Each stage takes from its scene:
- the player's post ("Player"; the assault rifle's stages use "PlayerLow", beside the street),
  its starting view and its turning limits;
- zombies on the "Birth" points (then the "Patrol" points), each turned towards the player; the
  stages of one scene start from different points so they do not repeat one another;
- refugees on the "Refugee" spots; safe houses on the "Exit" doors; barrels, alarms and gas
  tanks on the "Item" spots; zombie spawn points on the "Spawn" points; props beside the safe
  houses or on free item spots;
- its environment record: the scene's own mood, drifting a little from the scene's first stage
  to its last (the light turns and dims, the fog closes in), so a scene's missions feel like
  one place over an afternoon, a night or a storm.

The geometry is the content validator's to judge: after writing the stages the generator runs
it (build/tools/ContentValidator) and, for each zombie, refugee, stage item or spawn point it
finds off the navigation mesh, unable to walk where its mode sends it or never coming into the
player's view, moves that placement to the next free anchor of its kind, until the stages pass.

Run from the repository root after building: python3 tools/stage_generator.py [--content DIR]
[--validator PATH] (the stages are committed).
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys

from content_json import r4

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PLAN = os.path.join(ROOT, "tools", "stage_plan.txt")
CONTENT = os.path.join(ROOT, "content")
VALIDATOR = os.path.join(ROOT, "build", "tools", "ContentValidator")

MODES = {"ZC": "ZombieClear", "ZS": "ZombieSiege", "RS": "RefugeeSiege", "RP": "RefugeeProtect"}
WEAPONS = {"Sniper": "Sniper", "Rocket": "Rocket", "Rifle": "AssaultRifle"}
# Stage items by plan name: the DtStageItem row and the anchors it stands on.
ITEMS = {"barrel": 1, "alarm": 2, "safe": 3, "gas": 4}
SPAWN_POINT = 1          # DtSceneItem row of the zombie spawn point ("pkSceneItem1")
FIRST_REFUGEE = 100      # DtZombie refugee rows: 100..103
REFUGEE_ROWS = 4
EXTRA_SPAWN_TIME = 2.8   # seconds between spawned zombies


def fail(message):
    sys.exit("stage_generator: " + message)


def dumps(value, indent=""):
    """JSON with one placement or vector per line, so a stage reads (and diffs) line by line."""
    if isinstance(value, dict) and any(isinstance(v, (dict, list)) and v and not flat(v) for v in value.values()):
        inner = indent + " "
        items = ['%s"%s": %s' % (inner, k, dumps(v, inner)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    if isinstance(value, list) and value and not flat(value):
        inner = indent + " "
        return "[\n" + ",\n".join(inner + dumps(v, inner) for v in value) + "\n" + indent + "]"
    return json.dumps(value, separators=(", ", ": "))


def flat(value):
    """True for values written on one line: numbers, texts, vectors, placements of vectors."""
    if isinstance(value, list):
        return all(not isinstance(v, (dict, list)) for v in value)
    if isinstance(value, dict):
        return all(not isinstance(v, dict) and (not isinstance(v, list) or flat(v)) for v in value.values())
    return True


def read_plan():
    rows = []
    with open(PLAN) as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            cells = line.split(None, 9)
            if len(cells) < 9:
                fail("%s:%d: expected at least 9 columns" % (PLAN, number))
            stage, scene, mode, weapon, zombies, spawns, refugees, items, props = cells[:9]
            if mode not in MODES:
                fail("%s:%d: mode %s is not one of %s" % (PLAN, number, mode, ", ".join(MODES)))
            if weapon not in WEAPONS:
                fail("%s:%d: weapon %s is not one of %s" % (PLAN, number, weapon, ", ".join(WEAPONS)))
            item_list = [] if items == "-" else items.split(",")
            for i in item_list:
                if i not in ITEMS:
                    fail("%s:%d: item %s is not one of %s" % (PLAN, number, i, ", ".join(ITEMS)))
            rows.append({
                "line": number, "stage": int(stage), "scene": scene, "mode": mode, "weapon": weapon,
                "zombies": int(zombies), "spawns": int(spawns), "refugees": int(refugees), "items": item_list,
                "props": [] if props == "-" else [int(p) for p in props.split(",")],
            })
    numbers = [r["stage"] for r in rows]
    if numbers != list(range(1, 46)):
        fail("the plan must list stages 1 to 45 in order")
    return rows


def load_scene(content, tag):
    path = os.path.join(content, "Scenes", tag + ".json")
    if not os.path.exists(path):
        fail("no scene layout %s (the scenes come from tools/scene_battles.py)" % path)
    with open(path) as f:
        layout = json.load(f)
    anchors = {}
    for a in layout.get("anchors", []):
        anchors.setdefault(a["kind"], []).append(a)
    return layout, anchors


def yaw_quat(yaw_degrees):
    h = math.radians(yaw_degrees) / 2.0
    return [0.0, math.sin(h), 0.0, math.cos(h)]


def facing(from_pos, to_pos):
    dx, dz = to_pos[0] - from_pos[0], to_pos[2] - from_pos[2]
    return math.degrees(math.atan2(dx, dz))


def rotated(points, offset):
    if not points:
        return []
    offset %= len(points)
    return points[offset:] + points[:offset]


def off_line(p, a, b):
    """How far p stands (on the ground) from the sight line a-b; far when it is not between them."""
    ax, az, bx, bz = a[0], a[2], b[0], b[2]
    dx, dz = bx - ax, bz - az
    length2 = dx * dx + dz * dz
    if length2 < 1e-6:
        return math.hypot(p[0] - ax, p[2] - az)
    t = ((p[0] - ax) * dx + (p[2] - az) * dz) / length2
    if t <= 0.0 or t >= 1.0:
        return 1e9
    return math.hypot(p[0] - (ax + t * dx), p[2] - (az + t * dz))


def placement(pos, yaw, obj_id=0):
    return {"id": obj_id, "birthPos": list(pos), "birthRotation": yaw_quat(yaw)}


def environment(scene_env, t):
    """The scene's mood at fraction t (0 first stage of the scene, 1 its last)."""
    env = json.loads(json.dumps(scene_env))
    light = env.get("NormalLightInfo", {})
    if "Angle" in light:
        light["Angle"] = [light["Angle"][0] - 6.0 * t, light["Angle"][1] + 24.0 * (t - 0.5), light["Angle"][2]]
    if "Intensity" in light:
        light["Intensity"] = light["Intensity"] * (1.0 - 0.1 * t)
    fog = env.get("SceneFogInfo", {})
    if "FogStart" in fog:
        fog["FogStart"] = fog["FogStart"] * (1.0 - 0.15 * t)
    if "FogEnd" in fog:
        fog["FogEnd"] = fog["FogEnd"] * (1.0 - 0.1 * t)
    return env


def need(anchors, kind, count, row):
    have = anchors.get(kind, [])
    if len(have) < count:
        fail("stage %d: scene %s has %d %s anchors, the plan needs %d" % (row["stage"], row["scene"], len(have), kind, count))
    return have


def free(points, skip):
    return [p for p in points if p["name"] not in skip]


def build_stage(row, layout, anchors, index_in_scene, stages_in_scene, skip, used):
    """The stage's definition; `used` gets, per list of the stage, the anchor behind each entry."""
    n = row["stage"]
    low = row["weapon"] == "Rifle"
    post = need(anchors, "PlayerLow" if low else "Player", 1, row)[0]
    player = post["position"]
    rot = post.get("rotation", [0, 0, 0])
    limits = post.get("limits", {})

    # Zombies: births first, then patrol points; each stage of a scene starts elsewhere.
    births = free(rotated(anchors.get("Birth", []), index_in_scene * 3) + rotated(anchors.get("Patrol", []), index_in_scene), skip)
    if row["zombies"] > len(births):
        fail("stage %d: scene %s has %d usable birth and patrol points, the plan places %d zombies" % (n, row["scene"], len(births), row["zombies"]))
    zombies = [placement(b["position"], facing(b["position"], player)) for b in births[:row["zombies"]]]
    used["Zombies"] = [b["name"] for b in births[:row["zombies"]]]

    refugees = []
    if row["refugees"]:
        spots = free(rotated(need(anchors, "Refugee", row["refugees"], row), index_in_scene), skip)
        if len(spots) < row["refugees"]:
            fail("stage %d: scene %s has %d usable refugee spots, the plan places %d refugees" % (n, row["scene"], len(spots), row["refugees"]))
        used["Refugees"] = [s["name"] for s in spots[:row["refugees"]]]
        for i, spot in enumerate(spots[:row["refugees"]]):
            refugees.append(placement(spot["position"], facing(spot["position"], player), FIRST_REFUGEE + (n + i) % REFUGEE_ROWS))

    items, exits_used = [], []
    free_items = free(rotated(anchors.get("Item", []), index_in_scene * 2), skip)
    exits = free(rotated(anchors.get("Exit", []), index_in_scene), skip)
    used["itemDatum"] = []
    for name in row["items"]:
        if name == "safe":
            if not exits:
                fail("stage %d: scene %s has no free Exit anchor for a safe house" % (n, row["scene"]))
            ex = exits.pop(0)
            exits_used.append(ex)
            used["itemDatum"].append(ex["name"])
            yaw = ex.get("rotation", [0, 0, 0])[1]
            door = ex.get("door", ex["position"])
            # The safe house stands at the door's foot, a hand's width out from the facade, so
            # the exit point under its door is the street in front of it.
            fwd = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
            pos = [door[0] + fwd[0] * 0.25, ex["position"][1], door[2] + fwd[1] * 0.25]
            items.append(placement(pos, yaw, ITEMS[name]))
        else:
            if not free_items:
                fail("stage %d: scene %s has no free Item anchor for a %s" % (n, row["scene"], name))
            spot = free_items.pop(0)
            used["itemDatum"].append(spot["name"])
            items.append(placement(spot["position"], facing(spot["position"], player), ITEMS[name]))

    # Props: beside a safe house (along its facade) when there is one, else on a free item spot.
    scene_items = []
    used["sceneItemDatum"] = []
    for k, prop in enumerate(row["props"]):
        if k < len(exits_used):
            ex = exits_used[k]
            yaw = ex.get("rotation", [0, 0, 0])[1]
            side = (math.cos(math.radians(yaw)), -math.sin(math.radians(yaw)))
            p = ex["position"]
            pos = [p[0] + side[0] * 3.2, p[1], p[2] + side[1] * 3.2]
            scene_items.append(placement(pos, yaw, prop))
            used["sceneItemDatum"].append(ex["name"])
        elif free_items:
            # Not beside a refugee (a prop there would hide the zombies closing in on it), nor
            # across the post's line of sight to a zombie.
            clear = [f for f in free_items if all(math.hypot(f["position"][0] - r["birthPos"][0], f["position"][2] - r["birthPos"][2]) > 14.0
                                                  for r in refugees)
                     and all(off_line(f["position"], player, z["birthPos"]) > 3.0 for z in zombies)]
            if not clear:
                continue
            spot = clear[0]
            free_items.remove(spot)
            used["sceneItemDatum"].append(spot["name"])
            scene_items.append(placement(spot["position"], facing(spot["position"], player) + 90.0, prop))

    spawns = []
    points = free(rotated(need(anchors, "Spawn", row["spawns"], row), index_in_scene), skip)
    if len(points) < row["spawns"]:
        fail("stage %d: scene %s has %d usable spawn points, the plan needs %d" % (n, row["scene"], len(points), row["spawns"]))
    used["ZombieSpawnInfos"] = [s["name"] for s in points[:row["spawns"]]]
    extra = max(1, n // 15)
    for k, s in enumerate(points[:row["spawns"]]):
        info = placement(s["position"], facing(s["position"], player), SPAWN_POINT)
        info.update({"Id": k + 1, "BirthPos": list(s["position"]), "Count": extra, "BirthTime": EXTRA_SPAWN_TIME})
        spawns.append(info)

    t = index_in_scene / max(1, stages_in_scene - 1)
    return {
        "id": n,
        "eGameModeType": MODES[row["mode"]],
        "eWeaponType": WEAPONS[row["weapon"]],
        "sceneTag": row["scene"],
        "GameEnvironmentInfo": environment(layout.get("environment", {}), t),
        "StagePlayerTfInfo": {
            "PlayerBirthPos": list(player),
            "WeaponRotation": [rot[0], rot[1]],
            "PlayerAngleOffset": {k: limits.get(k, 0) for k in ("Up", "Down", "Left", "Right")},
        },
        "Zombies": zombies,
        "Refugees": refugees,
        "itemDatum": items,
        "sceneItemDatum": scene_items,
        "ZombieSpawnInfos": spawns,
    }


FAULT = re.compile(r"GameDataSo/DataTable/Stage/(\d+)\.json: (Zombies|Refugees|itemDatum|sceneItemDatum|ZombieSpawnInfos)\[(\d+)\]")


def write_all(content, plan, skips):
    per_scene = {}
    for row in plan:
        per_scene.setdefault(row["scene"], []).append(row["stage"])
    out = os.path.join(content, "GameDataSo", "DataTable", "Stage")
    os.makedirs(out, exist_ok=True)
    cache, used_all = {}, {}
    for row in plan:
        if row["scene"] not in cache:
            cache[row["scene"]] = load_scene(content, row["scene"])
        layout, anchors = cache[row["scene"]]
        stages = per_scene[row["scene"]]
        used = {}
        stage = build_stage(row, layout, anchors, stages.index(row["stage"]), len(stages), skips.setdefault(row["stage"], set()), used)
        used_all[row["stage"]] = used
        with open(os.path.join(out, "%d.json" % row["stage"]), "w") as f:
            f.write(dumps(r4(stage)) + "\n")
    return used_all


def layouts_exits(content, tag):
    return load_scene(content, tag)[1].get("Exit", [])


def main():
    args = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    args.add_argument("--content", default=CONTENT, help="the content folder (scenes in, stages out)")
    args.add_argument("--validator", default=VALIDATOR, help="the built content validator")
    opts = args.parse_args()
    plan = read_plan()
    skips = {}
    for attempt in range(12):
        used = write_all(opts.content, plan, skips)
        if not os.path.exists(opts.validator):
            fail("no content validator at %s (build first)" % opts.validator)
        run = subprocess.run([opts.validator, opts.content], capture_output=True, text=True)
        moved = 0
        faults = [(int(m.group(1)), m.group(2), int(m.group(3)), line) for line in run.stdout.splitlines() for m in [FAULT.search(line)] if m]
        # A fleeing refugee's or a besieging zombie's way is hidden: first try the safe house at
        # another door, while the scene has a free one; the stage's other faults wait for the
        # next check, against the new door.
        new_door = set()
        for stage, kind, index, line in faults:
            if "walks to the safe house" not in line or stage in new_door:
                continue
            row = next(r for r in plan if r["stage"] == stage)
            safe = row["items"].index("safe") if "safe" in row["items"] else -1
            door = used.get(stage, {}).get("itemDatum", [])
            if 0 <= safe < len(door) and len(free(layouts_exits(opts.content, row["scene"]), skips[stage])) > row["items"].count("safe"):
                skips[stage].add(door[safe])
                new_door.add(stage)
                moved += 1
        for stage, kind, index, line in faults:
            if stage in new_door:
                continue
            names = used.get(stage, {}).get(kind, [])
            if index < len(names) and names[index] not in skips[stage]:
                skips[stage].add(names[index])
                moved += 1
        if moved == 0:
            break
        print("moved %d placements off anchors that fail the checks" % moved)
    print("wrote %d stages" % len(plan))
    if run.returncode != 0:
        print(run.stdout, end="")


if __name__ == "__main__":
    main()
