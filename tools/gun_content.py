#!/usr/bin/env python3
"""Writes the held guns: their templates (content/Prefabs/Item/pkGun<id>.json), their animation
state machines (content/Animators/Gun<id>.json, the sixteen weapon states with their
triggers, exit times and clip events) and their clips (content/Animators/GunClips/*.json:
per part, keys [time, px, py, pz, rx, ry, rz] as offsets from the part's authored pose),
the sniper round (content/Prefabs/Item/pkBullet_Prefab.json) and the launcher's flying rocket
(content/Prefabs/Item/pkObj_RocketProjectile.json).

Guns sit on layer 8, which only the gun camera draws. The weapon's root is at the eye; the
model hangs lower right in front of it and comes to the centre when aiming, so the scope's
eyepiece meets the eye.

Run from the repository root: python3 tools/gun_content.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
GUN_LAYER = 8
STATES = ["EnterBegin", "EnterTakeOut", "Idle", "IdleInspect", "AimIn", "AimOut", "AimPose", "AimFire", "AimFireEnd",
          "ReloadRocketNull", "ReloadOpen", "ReloadClose", "ReloadOutOf", "ReloadRocket", "ExitSwitchWeaponHolster",
          "ExitLookAt"]

REST = (0.15, -0.16, 0.5)   # the model's place out of the scope
AIM = (0.0, -0.15, 0.28)    # raised to the cheek, below the line of sight (the scope picture takes over)


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# --- meshes -----------------------------------------------------------------------------

def box(size, pos=(0, 0, 0), color="#2b2d30", rot=(0, 0, 0)):
    return {"shape": "box", "size": list(size), "position": list(pos), "rotation": list(rot), "color": color}


def tube(radius, length, pos=(0, 0, 0), color="#2b2d30", top=None, segments=10):
    # A cylinder along +Z (cylinders are built along Y).
    p = {"shape": "cylinder", "radius": radius, "height": length, "position": list(pos), "rotation": [90, 0, 0],
         "color": color, "segments": segments}
    if top is not None:
        p["radiusTop"] = top
    return p


def wedge(size, pos, color, rot=(0, 0, 0)):
    return {"shape": "wedge", "size": list(size), "position": list(pos), "rotation": list(rot), "color": color}


def mesh_node(name, parts, children=None, active=True, pos=(0, 0, 0), rot=(0, 0, 0)):
    n = {"name": name, "layer": GUN_LAYER, "position": list(pos), "rotation": list(rot),
         "components": [{"type": "MeshRenderer", "mesh": {"parts": parts}, "castShadows": False}]}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def empty(name, pos=(0, 0, 0), children=None, rot=(0, 0, 0)):
    n = {"name": name, "layer": GUN_LAYER, "position": list(pos), "rotation": list(rot)}
    if children:
        n["children"] = children
    return n


def scope(length, radius, color, lens="#7fb8d8", z=0.0, y=0.075):
    parts = [tube(radius, length, (0, y, z), color, segments=12),
             tube(radius * 1.35, 0.07, (0, y, z + length * 0.5 - 0.035), color, segments=12),
             tube(radius * 1.2, 0.06, (0, y, z - length * 0.5 + 0.03), color, segments=12),
             tube(radius * 0.9, 0.004, (0, y, z + length * 0.5 + 0.002), lens, segments=12),
             box((0.02, 0.035, 0.03), (0, y - radius - 0.012, z - 0.06), color),
             box((0.02, 0.035, 0.03), (0, y - radius - 0.012, z + 0.07), color),
             tube(0.012, 0.03, (0.0, y + radius + 0.012, z), color, segments=8)]
    return parts


def silencers(z, radius, color):
    # Three silencer models, one per level: longer and thicker with each level.
    out = []
    for i, (length, r) in enumerate([(0.12, radius * 1.6), (0.17, radius * 1.9), (0.22, radius * 2.2)]):
        out.append(mesh_node("Silencer%d" % (i + 1), [tube(r, length, (0, 0, length * 0.5), color, segments=12),
                                                       tube(r * 1.08, 0.015, (0, 0, length - 0.008), "#1a1b1d", segments=12)],
                             active=False, pos=(0, 0.0, z)))
    return out


def rifle_101():
    wood, metal, dark = "#6e4a2c", "#3a3d42", "#1e2023"
    body = [box((0.05, 0.07, 0.34), (0, -0.035, -0.2), wood),          # stock
            wedge((0.05, 0.06, 0.16), (0, -0.095, -0.3), wood, (180, 0, 0)),
            box((0.055, 0.02, 0.12), (0, -0.05, -0.4), "#2c2118"),      # butt pad
            box((0.045, 0.05, 0.32), (0, -0.005, 0.12), wood),         # fore-end
            box((0.04, 0.045, 0.2), (0, 0.02, -0.02), metal),          # receiver
            tube(0.011, 0.55, (0, 0.028, 0.42), metal),               # barrel
            box((0.012, 0.04, 0.04), (0, -0.045, -0.02), dark),        # trigger guard
            box((0.03, 0.03, 0.05), (0, -0.035, 0.0), dark)]
    return dict(id=101, body=body, scope=scope(0.3, 0.02, dark), muzzle_z=0.7, barrel_r=0.011, silencer_color=dark,
                bolt=[tube(0.009, 0.07, (0, 0, 0), metal), box((0.05, 0.008, 0.008), (0.028, 0, -0.02), metal),
                      {"shape": "sphere", "radius": 0.012, "position": [0.055, 0, -0.02], "color": dark}],
                bolt_pos=(0.0, 0.035, -0.06),
                mag=None, round_obj=True)


def rifle_102():
    black, grey, tan = "#202225", "#3b3f45", "#55504a"
    body = [box((0.045, 0.075, 0.2), (0, -0.03, -0.26), black),
            box((0.05, 0.02, 0.06), (0, 0.01, -0.3), grey),            # cheek rest
            box((0.05, 0.055, 0.24), (0, 0.0, -0.04), grey),           # receiver
            box((0.05, 0.05, 0.3), (0, 0.0, 0.22), black),             # handguard
            tube(0.012, 0.5, (0, 0.012, 0.5), grey),
            box((0.03, 0.07, 0.035), (0, -0.06, -0.1), black, (-15, 0, 0)),  # grip
            box((0.01, 0.012, 0.05), (0.028, 0.0, 0.2), tan),          # rail
            box((0.006, 0.08, 0.006), (-0.015, -0.06, 0.33), grey, (30, 0, 0)),  # bipod legs
            box((0.006, 0.08, 0.006), (0.015, -0.06, 0.33), grey, (30, 0, 0))]
    return dict(id=102, body=body, scope=scope(0.32, 0.022, black, z=0.0), muzzle_z=0.75, barrel_r=0.012, silencer_color=black,
                bolt=[box((0.02, 0.02, 0.05), (0, 0, 0), grey), box((0.04, 0.01, 0.01), (0.03, 0, 0), grey)],
                bolt_pos=(0.0, 0.03, -0.02),
                mag=[box((0.035, 0.09, 0.07), (0, 0, 0), black)], mag_pos=(0, -0.07, 0.02), round_obj=False)


def rifle_103():
    tan, dark, grey = "#8a7a5a", "#24262a", "#4a4d52"
    body = [box((0.06, 0.09, 0.22), (0, -0.03, -0.3), tan),
            box((0.065, 0.07, 0.3), (0, 0.0, -0.05), tan),
            box((0.06, 0.06, 0.28), (0, 0.0, 0.22), dark),
            tube(0.017, 0.6, (0, 0.01, 0.55), grey),
            box((0.06, 0.03, 0.07), (0, 0.01, 0.86), dark),            # muzzle brake
            box((0.035, 0.08, 0.04), (0, -0.07, -0.12), dark, (-15, 0, 0)),
            box((0.07, 0.025, 0.09), (0, -0.055, -0.42), dark)]
    return dict(id=103, body=body, scope=scope(0.36, 0.026, dark, z=-0.02, y=0.085), muzzle_z=0.9, barrel_r=0.017,
                silencer_color=grey,
                bolt=[box((0.025, 0.025, 0.06), (0, 0, 0), grey), {"shape": "sphere", "radius": 0.016, "position": [0.045, 0, 0], "color": dark}],
                bolt_pos=(0.0, 0.035, -0.05),
                mag=[box((0.045, 0.1, 0.09), (0, 0, 0), dark)], mag_pos=(0, -0.075, 0.03), round_obj=False)


def rocket_201():
    olive, dark, red = "#4c5a36", "#262a22", "#9a3a28"
    body = [tube(0.05, 0.9, (0, 0.0, 0.05), olive, segments=12),
            tube(0.058, 0.06, (0, 0.0, 0.48), dark, segments=12),
            tube(0.056, 0.08, (0, 0.0, -0.38), dark, top=0.07, segments=12),
            box((0.03, 0.09, 0.04), (0, -0.08, -0.05), dark, (-10, 0, 0)),
            box((0.03, 0.08, 0.04), (0, -0.075, 0.17), dark),
            box((0.02, 0.05, 0.06), (-0.06, 0.05, 0.05), dark),        # sight
            box((0.012, 0.006, 0.9), (0, 0.05, 0.05), "#c9a227")]     # hazard stripe
    rocket = [tube(0.04, 0.12, (0, 0, 0.06), olive, top=0.045, segments=10),
              {"shape": "cone", "radius": 0.045, "height": 0.13, "position": [0, 0, 0.185], "rotation": [90, 0, 0], "color": red, "segments": 10}]
    return dict(id=201, body=body, scope=[box((0.03, 0.04, 0.09), (-0.062, 0.06, -0.02), dark),
                                         tube(0.016, 0.1, (-0.062, 0.09, -0.02), dark)],
                muzzle_z=0.5, barrel_r=0.05, silencer_color=None, bolt=None, mag=None, round_obj=False, rocket=rocket)


def ar_301():
    black, grey = "#1f2124", "#3c4046"
    body = [box((0.045, 0.06, 0.22), (0, -0.02, -0.28), black),
            box((0.05, 0.06, 0.22), (0, 0.0, -0.05), grey),
            box((0.05, 0.05, 0.26), (0, 0.0, 0.19), black),
            tube(0.01, 0.22, (0, 0.01, 0.42), grey),
            box((0.02, 0.03, 0.03), (0, 0.045, 0.3), black),           # front post
            box((0.03, 0.07, 0.035), (0, -0.06, -0.12), black, (-15, 0, 0)),
            box((0.012, 0.04, 0.12), (0, 0.05, -0.05), grey)]          # carry handle
    return dict(id=301, body=body, scope=[box((0.03, 0.03, 0.06), (0, 0.07, -0.06), black),
                                         tube(0.012, 0.06, (0, 0.085, -0.06), black)],
                muzzle_z=0.54, barrel_r=0.01, silencer_color=None,
                bolt=[box((0.02, 0.015, 0.03), (0, 0, 0), grey)], bolt_pos=(0.028, 0.01, -0.05),
                mag=[box((0.035, 0.12, 0.06), (0, -0.02, 0.0), black, (12, 0, 0))], mag_pos=(0, -0.08, 0.04), round_obj=False)


CONTROLLER = {101: "WeaponControllerSniper1", 102: "WeaponControllerSniper2", 103: "WeaponControllerSniper3",
              201: "WeaponControllerRocket", 301: "AssaultRifle"}


def gun_template(g):
    gid = g["id"]
    children = [mesh_node("Body", g["body"]), mesh_node("Scope", g["scope"]), empty("Muzzle", (0, 0.01, g["muzzle_z"]))]
    if g.get("bolt"):
        children.append(mesh_node("Bolt", g["bolt"], pos=g["bolt_pos"]))
    if g.get("mag"):
        children.append(mesh_node("Mag", g["mag"], pos=g["mag_pos"]))
    if g.get("round_obj"):
        children.append(mesh_node("Round", [tube(0.006, 0.05, (0, 0, 0), "#c8a04a"), {"shape": "cone", "radius": 0.006, "height": 0.015,
                                                                                   "position": [0, 0, 0.032], "rotation": [90, 0, 0], "color": "#b87333"}],
                                  active=False, pos=(0.03, 0.02, -0.02)))
    if g.get("rocket"):
        children.append(mesh_node("Rocket", g["rocket"], pos=(0, 0, 0.5)))
    if g.get("silencer_color"):
        children.append(empty("Silencers", (0, 0.028 if gid == 101 else 0.012 if gid == 102 else 0.01, g["muzzle_z"]),
                              silencers(0, g["barrel_r"], g["silencer_color"])))
    model = empty("Model", REST, children)
    model["scale"] = [0.78, 0.78, 0.78]
    ctrl = {"type": CONTROLLER[gid], "cameraRoot": "CameraRoot", "tfFireFog": "Model/Muzzle"}
    if g.get("round_obj"):
        ctrl["objBullet"] = "Model/Round"
    if g.get("rocket"):
        ctrl["objBullet"] = "Model/Rocket"
    if g.get("silencer_color"):
        ctrl["Silencers"] = ["Model/Silencers/Silencer1", "Model/Silencers/Silencer2", "Model/Silencers/Silencer3"]
        ctrl["bulletForce"] = {101: 400, 102: 450, 103: 520}[gid]
    tree = {"name": "pkGun%d" % gid, "layer": GUN_LAYER,
            "components": [{"type": "WeaponAnimator", "graph": "Animators/Gun%d.json" % gid}, ctrl,
                           {"type": "WeaponViewAnim", "model": "Model", "hideInStates": ["AimPose", "AimFire", "AimFireEnd"]}],
            "children": [empty("CameraRoot"), model]}
    write("Prefabs/Item/pkGun%d.json" % gid, tree)


# --- clips ------------------------------------------------------------------------------

def k(t, pos=(0, 0, 0), rot=(0, 0, 0)):
    return [t] + list(pos) + list(rot)


AIM_OFF = tuple(a - r for a, r in zip(AIM, REST))
LOW = (0.02, -0.32, -0.1)
LOW_ROT = (45, -10, 10)


def clip(name, duration, loop, parts):
    write("Animators/GunClips/%s.json" % name, {"duration": duration, "loop": loop, "parts": parts})
    return name


def clips_for(gid, kind):
    """kind: 'bolt' (101), 'semi' (102, 103), 'rocket' (201), 'ar' (301)."""
    p = "gun%d_" % gid
    names = {}
    names["EnterBegin"] = clip(p + "enter_begin", 0.1, False, {"Model": [k(0, LOW, LOW_ROT)]})
    names["EnterTakeOut"] = clip(p + "take_out", 0.7, False, {"Model": [k(0, LOW, LOW_ROT), k(0.45, (0, 0.012, 0), (-4, 0, -2)), k(0.7)],
                                                            "Bolt": [k(0), k(0.5), k(0.56, (0, 0, -0.02)), k(0.64)]})
    names["Idle"] = clip(p + "idle", 3.2, True, {"Model": [k(0), k(0.8, (0.002, 0.004, 0), (0.6, 0.3, 0.2)), k(1.6, (0, 0.001, 0), (0.1, -0.2, 0)),
                                                         k(2.4, (-0.002, 0.004, 0), (0.5, -0.4, -0.2)), k(3.2)]})
    inspect = {"Model": [k(0), k(0.35, (-0.05, 0.03, -0.02), (-8, -28, 32)), k(1.3, (-0.05, 0.035, -0.02), (-10, -24, 36)),
                         k(1.7, (0, 0.01, 0), (-2, 4, -4)), k(2.2)]}
    if kind in ("bolt", "semi", "ar"):
        inspect["Bolt"] = [k(0), k(0.55), k(0.7, (0, 0, -0.035), (0, 0, 55 if kind == "bolt" else 0)), k(1.0, (0, 0, -0.035), (0, 0, 55 if kind == "bolt" else 0)), k(1.15)]
    names["IdleInspect"] = clip(p + "inspect", 2.2, False, inspect)
    names["AimIn"] = clip(p + "aim_in", 0.5, False, {"Model": [k(0), k(0.5, AIM_OFF, (0, 0, 0))]})
    names["AimPose"] = clip(p + "aim_pose", 2.6, True, {"Model": [k(0, AIM_OFF), k(1.3, (AIM_OFF[0] + 0.001, AIM_OFF[1] + 0.002, AIM_OFF[2])), k(2.6, AIM_OFF)],
                                                      "CameraRoot": [k(0), k(0.9, (0, 0, 0), (0.04, 0.02, 0)), k(1.7, (0, 0, 0), (-0.02, -0.03, 0)), k(2.6)]})
    heavy = {101: 1.0, 102: 0.8, 103: 1.35, 201: 1.6, 301: 0.35}[gid]
    kick = [k(0, AIM_OFF), k(0.05, (AIM_OFF[0], AIM_OFF[1] + 0.01 * heavy, AIM_OFF[2] - 0.07 * heavy), (-9 * heavy, 0, 2)),
            k(0.3, (AIM_OFF[0], AIM_OFF[1], AIM_OFF[2] - 0.01)), k(0.45, AIM_OFF)]
    cam = [k(0), k(0.05, (0, 0, -0.02 * heavy), (-1.6 * heavy, 0.3, 0)), k(0.35, (0, 0, 0), (-0.2, 0, 0)), k(0.6)]
    fire = {"Model": list(kick), "CameraRoot": cam}
    if kind == "bolt":
        # The bolt cycle after the shot: up, back, forward, down.
        fire["Model"] = kick[:-1] + [k(0.45, (AIM_OFF[0] + 0.02, AIM_OFF[1] - 0.02, AIM_OFF[2]), (0, 0, 10)),
                                     k(0.8, (AIM_OFF[0] + 0.02, AIM_OFF[1] - 0.02, AIM_OFF[2]), (0, 0, 10)), k(0.95, AIM_OFF)]
        fire["Bolt"] = [k(0), k(0.4), k(0.48, (0, 0, 0), (0, 0, 60)), k(0.58, (0, 0, -0.07), (0, 0, 60)), k(0.7, (0, 0, 0), (0, 0, 60)), k(0.78)]
        fire_len = 0.95
    elif kind == "semi":
        fire["Bolt"] = [k(0), k(0.03, (0, 0, -0.05)), k(0.09)]
        fire_len = 0.6
    elif kind == "ar":
        fire["Bolt"] = [k(0), k(0.02, (0, 0, -0.03)), k(0.05)]
        fire_len = 0.12
    else:
        fire_len = 0.7
    names["AimFire"] = clip(p + "fire", fire_len, False, fire)
    names["AimFireEnd"] = clip(p + "fire_end", 0.2, False, {"Model": [k(0, AIM_OFF)]})
    names["AimOut"] = clip(p + "aim_out", 0.35, False, {"Model": [k(0, AIM_OFF), k(0.35)]})
    tilt = (-0.02, 0.02, -0.04)
    tilt_rot = (-6, -18, 28)
    if kind == "bolt":
        names["ReloadOpen"] = clip(p + "reload_insert", 0.75, True, {
            "Model": [k(0, tilt, tilt_rot), k(0.75, tilt, tilt_rot)],
            "Bolt": [k(0, (0, 0, -0.07), (0, 0, 60)), k(0.75, (0, 0, -0.07), (0, 0, 60))],
            "Round": [k(0, (0.09, -0.08, -0.03), (20, 0, 0)), k(0.25, (0.09, -0.08, -0.03), (20, 0, 0)), k(0.45, (0.01, 0.0, 0)), k(0.6, (0, -0.012, 0.03)), k(0.75, (0, -0.012, 0.03))]})
        names["ReloadClose"] = clip(p + "reload_close", 0.55, False, {
            "Model": [k(0, tilt, tilt_rot), k(0.55)],
            "Bolt": [k(0, (0, 0, -0.07), (0, 0, 60)), k(0.15, (0, 0, 0), (0, 0, 60)), k(0.3)]})
    if kind in ("semi", "ar"):
        length = 1.6 if kind == "semi" else 1.4
        reload = {"Model": [k(0), k(0.2, tilt, tilt_rot), k(length - 0.35, tilt, tilt_rot), k(length)],
                  "Mag": [k(0), k(0.3), k(0.5, (0, -0.2, 0.02), (10, 0, 0)), k(0.8, (0, -0.2, 0.02), (10, 0, 0)), k(1.05), k(length)],
                  "Bolt": [k(0), k(1.1), k(1.18, (0, 0, -0.05)), k(1.26), k(length)]}
        names["ReloadOutOf" if kind == "semi" else "ReloadOpen"] = clip(p + "reload", length, False, reload)
    if kind == "rocket":
        names["ReloadRocketNull"] = clip(p + "empty", 0.3, False, {"Model": [k(0), k(0.3, (0, -0.02, 0), (4, 0, 0))]})
        names["ReloadRocket"] = clip(p + "reload", 1.4, False, {
            "Model": [k(0), k(0.3, (-0.04, 0.0, -0.08), (-10, -20, 20)), k(1.1, (-0.04, 0.0, -0.08), (-10, -20, 20)), k(1.4)],
            "Rocket": [k(0, (0.05, -0.25, 0.1)), k(0.3, (0.05, -0.25, 0.1)), k(0.75, (0, 0, 0.12)), k(0.95)]})
    names["ExitSwitchWeaponHolster"] = clip(p + "holster", 0.5, False, {"Model": [k(0), k(0.5, LOW, LOW_ROT)]})
    names["ExitLookAt"] = clip(p + "look_at", 0.6, False, {"Model": [k(0), k(0.6, LOW, LOW_ROT)]})
    return names, fire_len


def graph(gid, kind):
    names, fire_len = clips_for(gid, kind)
    durations = {}
    for s, n in names.items():
        with open(os.path.join(ROOT, "Animators/GunClips/%s.json" % n)) as f:
            durations[s] = json.load(f)["duration"]
    loops = {"Idle", "AimPose"} | ({"ReloadOpen"} if kind == "bolt" else set())
    events = {
        "EnterTakeOut": [{"time": 0.0, "operation": "ShowGunCamera"}],
        "AimFire": [{"time": 0.02, "operation": "AniFireCall"}],
        "ExitLookAt": [{"time": 0.55, "operation": "HideGunCamera"}],
    }
    if kind == "bolt":
        events["ReloadOpen"] = [{"time": 0.25, "operation": "AniSetBulletObj", "int": 1},
                                {"time": 0.55, "operation": "AniReloadCall"},
                                {"time": 0.6, "operation": "AniSetBulletObj", "int": 0}]
    elif kind == "semi":
        events["ReloadOutOf"] = [{"time": 1.05, "operation": "AniReloadCall"}]
    elif kind == "ar":
        events["ReloadOpen"] = [{"time": 1.05, "operation": "AniReloadCall"}]
    else:
        events["ReloadRocketNull"] = [{"time": 0.0, "operation": "AniSetBulletObj", "int": 0}]
        events["ReloadRocket"] = [{"time": 0.3, "operation": "AniSetBulletObj", "int": 1}, {"time": 0.95, "operation": "AniReloadCall"}]
    states = []
    for s in STATES:
        st = {"name": s, "duration": durations.get(s, 0.3), "loop": s in loops}
        if s in names:
            st["clip"] = names[s]
        if s in events:
            st["events"] = events[s]
        states.append(st)
    params = [{"name": s, "type": "trigger"} for s in STATES] + [{"name": "RunClip", "type": "int"}]
    transitions = [{"from": "Any", "to": s, "conditions": [{"param": s}], "duration": 0.1} for s in STATES if s != "EnterBegin"]
    held = [("EnterTakeOut", "Idle"), ("IdleInspect", "Idle"), ("AimIn", "AimPose"), ("AimOut", "Idle"), ("AimFire", "AimFireEnd"),
            ("ReloadClose", "Idle"), ("ReloadOutOf", "Idle"), ("ReloadRocket", "Idle")]
    if kind != "bolt":
        held.append(("ReloadOpen", "Idle"))
    transitions += [{"from": a, "to": b, "exitTime": 1.0, "duration": 0.1} for a, b in held]
    write("Animators/Gun%d.json" % gid, {"defaultState": "EnterBegin", "parameters": params, "states": states, "transitions": transitions})


def bullet():
    write("Prefabs/Item/pkBullet_Prefab.json", {
        "name": "pkBullet_Prefab", "layer": 31,
        "components": [{"type": "SniperBullet", "destroyAfter": 2.5}],
        "children": [{"name": "Slug", "layer": 31,
                      "components": [{"type": "MeshRenderer", "castShadows": False, "unlit": True, "emissive": 1,
                                      "mesh": {"parts": [{"shape": "capsule", "radius": 0.02, "height": 0.16, "rotation": [90, 0, 0], "color": "#ffe6a0"}]}},
                                     {"type": "TrailRenderer", "time": 0.12, "widthStart": 0.035, "widthEnd": 0.0,
                                      "colorStart": "#fff2c0", "colorEnd": "#ffb04000", "minVertexDistance": 0.5}]}]})


def rocket_projectile():
    # The flying rocket: the round of the tube (nose forward along +Z) with fins and a burning
    # motor, a swept box body without gravity, a smoke trail and a puffing smoke plume.
    olive, dark, red = "#4c5a36", "#262a22", "#9a3a28"
    parts = [tube(0.05, 0.42, (0, 0, 0), olive, segments=10),
             {"shape": "cone", "radius": 0.055, "height": 0.16, "position": [0, 0, 0.29], "rotation": [90, 0, 0], "color": red, "segments": 10},
             tube(0.045, 0.06, (0, 0, -0.23), dark, top=0.05, segments=10)]
    for a in (0, 90):
        parts.append(box((0.24 if a == 0 else 0.012, 0.012 if a == 0 else 0.24, 0.1), (0, 0, -0.17), dark))
    smoke = {"type": "ParticleSystem", "looping": True, "playOnEnable": True, "duration": 1.0, "rate": 90, "lifetime": [0.5, 1.1],
             "speed": [0.2, 0.8], "size": [0.25, 0.45], "color": "#b8b4acb0", "color2": "#8a8680a0", "drag": 1.5, "gravity": -0.05,
             "shape": "cone", "angle": 12, "texture": "smoke", "sizeOverLife": [[0, 0.6], [1, 3.0]],
             "colorOverLife": [[0, "#ffffffff"], [0.6, "#ffffff90"], [1, "#ffffff00"]], "maxParticles": 140}
    write("Prefabs/Item/pkObj_RocketProjectile.json", {
        "name": "pkObj_RocketProjectile", "layer": 31,
        "components": [{"type": "RocketProjectile", "explodeAfter": 3},
                       {"type": "BoxCollider", "size": [0.14, 0.14, 0.62]},
                       {"type": "RigidBody", "mass": 4, "drag": 0, "angularDrag": 0, "useGravity": False, "continuous": True}],
        "children": [
            {"name": "Body", "layer": 31, "components": [{"type": "MeshRenderer", "castShadows": False, "mesh": {"parts": parts}}]},
            {"name": "Motor", "layer": 31, "position": [0, 0, -0.3],
             "components": [{"type": "MeshRenderer", "castShadows": False, "unlit": True, "emissive": 1,
                             "mesh": {"parts": [{"shape": "sphere", "radius": 0.07, "color": "#ffc860"}]}},
                            {"type": "PointLight", "color": "#ffb050", "intensity": 2.5, "range": 6},
                            {"type": "TrailRenderer", "time": 0.7, "widthStart": 0.16, "widthEnd": 0.9,
                             "colorStart": "#d8d2c8c0", "colorEnd": "#9a969000", "minVertexDistance": 0.6}]},
            {"name": "Smoke", "layer": 31, "position": [0, 0, -0.35], "rotation": [0, 180, 0], "components": [smoke]},
        ]})


def main():
    for g, kind in ((rifle_101(), "bolt"), (rifle_102(), "semi"), (rifle_103(), "semi"), (rocket_201(), "rocket"), (ar_301(), "ar")):
        gun_template(g)
        graph(g["id"], kind)
    bullet()
    rocket_projectile()


if __name__ == "__main__":
    main()
