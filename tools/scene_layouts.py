#!/usr/bin/env python3
"""Writes the scene layouts (content/Scenes/*.json): the refuge hub on its rooftop and the seven
battle scenes (S1, Gas, S3, S4, S5, Repairs, Dock). The format is in content/Scenes/README.md;
the meshes are generator calls and mesh parts that the game builds at load.

Run from the repository root: python3 tools/scene_layouts.py
"""
import json
import math
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Scenes")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content_json import r4


def part(shape, color, pos=None, rot=None, scale=None, **fields):
    p = {"shape": shape, "color": color}
    if pos is not None:
        p["position"] = list(pos)
    if rot is not None and any(rot):
        p["rotation"] = list(rot)
    if scale is not None:
        p["scale"] = list(scale)
    p.update(fields)
    return p


def box(size, color, pos, rot=None):
    return part("box", color, pos, rot, size=list(size))


def cyl(radius, height, color, pos, rot=None, segments=8, **f):
    return part("cylinder", color, pos, rot, radius=radius, height=height, segments=segments, **f)


def sphere(radius, color, pos, segments=8, rings=6):
    return part("sphere", color, pos, radius=radius, segments=segments, rings=rings)


def write(name, layout):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(r4(layout), f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------------------------------------
# The refuge hub: a fortified room on a rooftop above the town at dusk.

def hub():
    P = {
        "concrete": [0.50, 0.49, 0.47], "concreteDark": [0.38, 0.37, 0.36], "sandbag": [0.60, 0.54, 0.38],
        "sandbagDark": [0.49, 0.44, 0.30], "wood": [0.56, 0.38, 0.22], "woodDark": [0.40, 0.27, 0.16],
        "steel": [0.44, 0.47, 0.50], "steelDark": [0.25, 0.27, 0.30], "rust": [0.55, 0.29, 0.16],
        "gate": [0.32, 0.36, 0.32], "bone": [0.93, 0.91, 0.85], "ink": [0.07, 0.07, 0.08],
        "paper": [0.88, 0.82, 0.66], "mapGreen": [0.47, 0.62, 0.42], "mapBlue": [0.42, 0.58, 0.74],
        "lampRed": [0.88, 0.16, 0.12], "hazard": [0.95, 0.78, 0.15], "radio": [0.30, 0.35, 0.27],
        "town": [0.25, 0.25, 0.31], "townRoof": [0.33, 0.29, 0.31], "windowLit": [1.00, 0.78, 0.45],
        "tarp": [0.30, 0.42, 0.52], "barrelOrangeDim": [0.85, 0.42, 0.12],
    }
    nodes = []

    # Floor, seams, parapets, the gate's pillars with hazard stripes.
    f = [box((18, 0.4, 15), "concrete", (0, -0.2, 1.5))]
    f += [box((0.05, 0.02, 15), "concreteDark", (i * 2.0, 0.005, 1.5)) for i in range(-4, 5)]
    f += [box((18, 0.02, 0.05), "concreteDark", (0, 0.005, j * 2.0)) for j in range(-3, 5)]
    f += [box((0.4, 1.1, 15), "concreteDark", (-8.8, 0.55, 1.5)), box((0.4, 1.1, 15), "concreteDark", (8.8, 0.55, 1.5)),
          box((18, 1.1, 0.4), "concreteDark", (0, 0.55, -5.8)), box((7.0, 3.4, 0.5), "concrete", (-5.3, 1.7, 8.2)),
          box((7.0, 3.4, 0.5), "concrete", (5.3, 1.7, 8.2)),
          box((0.7, 4.2, 0.8), "concreteDark", (-1.95, 2.1, 8.2)), box((0.7, 4.2, 0.8), "concreteDark", (1.95, 2.1, 8.2)),
          box((4.6, 0.6, 0.9), "concreteDark", (0, 4.3, 8.2))]
    for k in range(4):
        f.append(box((0.72, 0.16, 0.82), "hazard", (-1.95, 0.4 + k * 0.45, 8.2), (0, 0, 25)))
        f.append(box((0.72, 0.16, 0.82), "hazard", (1.95, 0.4 + k * 0.45, 8.2), (0, 0, -25)))
    nodes.append({"name": "Floor", "parts": f})
    walls = [((-8.3, 0, -5.3), (8.3, 0, -5.3), 3), ((-8.3, 0, -5.0), (-8.3, 0, 7.6), 3), ((8.3, 0, -5.0), (8.3, 0, 7.6), 3),
             ((-8.5, 0, 7.6), (-2.5, 0, 7.6), 4), ((2.5, 0, 7.6), (8.5, 0, 7.6), 4)]
    nodes.append({"name": "Sandbags", "collide": False,
                  "gen": [{"kind": "sandbagWall", "from": list(a), "to": list(b), "rows": r} for a, b, r in walls]})

    # The gate: one heavy steel leaf hinged at its left edge, a bone-white skull painted on it.
    leaf = [box((3.2, 3.9, 0.18), "gate", (1.6, 1.95, 0))]
    leaf += [box((3.3, 0.22, 0.28), "steelDark", (1.6, 0.5 + k * 1.45, -0.02)) for k in range(3)]
    leaf += [box((0.2, 3.9, 0.26), "steelDark", (0.1, 1.95, -0.02)), box((0.2, 3.9, 0.26), "steelDark", (3.1, 1.95, -0.02))]
    leaf += [box((0.12, 0.5, 0.04), "rust", (0.4 + k * 0.5, 0.25, -0.1)) for k in range(6)]
    c = (1.6, 2.15, -0.13)

    def at(dx, dy, dz):
        return (c[0] + dx, c[1] + dy, c[2] + dz)
    skull = [cyl(0.62, 0.04, "bone", at(0, 0.12, 0), (90, 0, 0), 16), box((0.7, 0.42, 0.04), "bone", at(0, -0.45, 0)),
             cyl(0.17, 0.05, "ink", at(-0.24, 0.05, -0.02), (90, 0, 0), 10), cyl(0.17, 0.05, "ink", at(0.24, 0.05, -0.02), (90, 0, 0), 10)]
    nose = [at(0, -0.12, -0.05), at(0.08, -0.3, -0.05), at(-0.08, -0.3, -0.05)]
    # The nose: a thin triangle prism facing the room.
    skull.append(part("extrude", "ink", (0, 0, nose[0][2]), points=[[p[0], p[1]] for p in nose], depth=0.002))
    skull += [box((0.03, 0.22, 0.05), "ink", at(t * 0.12, -0.5, -0.02)) for t in range(-2, 3)]
    skull += [box((2.1, 0.16, 0.03), "bone", at(0, -0.2, 0.03), (0, 0, 32)), box((2.1, 0.16, 0.03), "bone", at(0, -0.2, 0.03), (0, 0, -32))]
    nodes.append({"name": "Gate", "position": [-1.6, 0, 8.05], "children": [
        {"name": "GateLeaf", "parts": leaf},
        {"name": "SkullPaint", "parts": skull, "emissive": 0.05, "castShadows": False}]})
    nodes.append({"name": "Skull", "position": [0, 2.0, 8.0]})

    # Lobby: a map board, a radio table and a generator by the gate.
    b = [box((0.1, 2.6, 0.1), "woodDark", (3.0, 1.3, 7.6)), box((0.1, 2.6, 0.1), "woodDark", (5.6, 1.3, 7.6)),
         box((2.8, 1.5, 0.06), "wood", (4.3, 1.9, 7.55)), box((1.3, 0.9, 0.02), "paper", (3.75, 2.0, 7.5), (0, 0, 3)),
         box((0.5, 0.35, 0.02), "mapGreen", (3.6, 2.1, 7.48), (0, 0, 3)), box((0.4, 0.2, 0.02), "mapBlue", (4.0, 1.8, 7.48), (0, 0, 3)),
         box((0.9, 0.7, 0.02), "paper", (4.95, 1.75, 7.5), (0, 0, -4))]
    b += [sphere(0.035, "lampRed", (3.3 + k * 0.38, 2.2 - (k % 2) * 0.35, 7.45), 6, 4) for k in range(5)]
    b.append(box((1.8, 0.08, 0.8), "wood", (-4.4, 0.9, 6.9)))
    b += [box((0.08, 0.9, 0.08), "woodDark", (x, 0.45, z)) for x in (-5.2, -3.6) for z in (6.6, 7.2)]
    b += [box((0.7, 0.42, 0.4), "radio", (-4.7, 1.15, 7.0)), box((0.5, 0.12, 0.02), "ink", (-4.7, 1.22, 6.79))]
    b += [cyl(0.04, 0.05, "steel", (-4.9 + k * 0.2, 1.04, 6.78), (90, 0, 0), 8) for k in range(3)]
    b += [cyl(0.012, 1.3, "steel", (-4.45, 1.95, 7.1), (0, 0, -8), 4), box((0.45, 0.3, 0.3), "steelDark", (-3.9, 1.09, 6.95)),
          box((1.0, 0.7, 0.6), "rust", (-6.9, 0.35, 6.6))]
    b += [box((0.04, 0.5, 0.62), "steelDark", (-7.25 + k * 0.16, 0.38, 6.6)) for k in range(5)]
    nodes.append({"name": "LobbyProps", "parts": b, "collide": False, "gen": [
        {"kind": "barrel", "position": [-7.6, 0, 5.4], "color": "rust"},
        {"kind": "barrel", "position": [7.3, 0, 6.6], "color": "barrelOrangeDim"},
        {"kind": "crate", "position": [6.2, 0, 6.7], "size": 0.8, "yaw": 12}]})
    nodes.append({"name": "GateLamps", "emissive": 0.9, "castShadows": False,
                  "parts": [sphere(0.14, "lampRed", (-1.95, 4.0, 7.75), 8, 5), sphere(0.14, "lampRed", (1.95, 4.0, 7.75), 8, 5)]})
    # The stage number board over the gate (its digits are drawn by the hub's logic).
    nodes.append({"name": "MissionBoard", "position": [0, 4.3, 7.7], "children": [
        {"name": "Plate", "castShadows": False, "parts": [
            box((2.3, 0.76, 0.06), "ink", (0, 0, 0)), box((2.4, 0.07, 0.08), "steel", (0, 0.415, 0)),
            box((2.4, 0.07, 0.08), "steel", (0, -0.415, 0))]}]})

    # Weapon room: a workbench with a pegboard, ammunition crates and a rifle stand.
    w = [box((1.2, 0.08, 2.6), "wood", (6.4, 0.95, 2.0))]
    w += [box((0.08, 0.95, 0.08), "woodDark", (x, 0.475, z)) for x in (5.9, 6.9) for z in (0.9, 3.1)]
    w += [box((0.06, 1.4, 2.8), "woodDark", (7.1, 1.75, 2.0)), box((0.04, 0.5, 0.08), "steel", (7.05, 1.9, 1.0)),
          box((0.04, 0.1, 0.3), "steelDark", (7.05, 2.15, 1.0)), box((0.04, 0.4, 0.06), "lampRed", (7.05, 1.8, 1.5), (30, 0, 0)),
          cyl(0.12, 0.04, "steel", (7.03, 2.05, 2.9), (0, 0, 90), 10),
          box((0.5, 0.05, 0.3), "steelDark", (6.2, 1.01, 2.0)), box((0.05, 0.3, 0.05), "steelDark", (6.2, 1.15, 1.6)),
          box((0.05, 0.3, 0.05), "steelDark", (6.2, 1.15, 2.4))]
    # A blue tarp over a stack of cases.
    w += [box((1.4, 0.6, 1.0), "tarp", (5.9, 0.3, -2.6), (0, 15, 0)), part("wedge", "tarp", (5.9, 0.75, -2.6), (0, 15, 0), size=[1.4, 0.3, 1.0])]
    nodes.append({"name": "Workbench", "parts": w, "collide": False, "gen": [
        {"kind": "crate", "position": [6.4, 0, -0.4], "size": 0.7, "yaw": -8},
        {"kind": "crate", "position": [6.5, 0.7, -0.35], "size": 0.55, "yaw": 20},
        {"kind": "crate", "position": [7.5, 0, 4.2], "size": 0.8, "yaw": 5}]})
    # The equipped gun on show, held up over the bench: near the view and left of the room's attribute panel.
    nodes.append({"name": "WeaponMode", "layer": "RefugeWeapon", "position": [5.45, 1.5, 2.32], "rotation": [0, 90, 0]})

    # Creatures room: a steel cage with a warning sign.
    cc = (-6.0, 0.0, 2.4)

    def cp(dx, dy, dz):
        return (cc[0] + dx, cc[1] + dy, cc[2] + dz)
    g = [box((2.6, 0.1, 2.6), "steelDark", cp(0, 0.05, 0)), box((2.6, 0.1, 2.6), "steelDark", cp(0, 2.6, 0))]
    for k in range(9):
        t = -1.25 + k * (2.5 / 8.0)
        g += [cyl(0.03, 2.5, "steel", cp(t, 1.33, -1.25), None, 6), cyl(0.03, 2.5, "steel", cp(t, 1.33, 1.25), None, 6),
              cyl(0.03, 2.5, "steel", cp(-1.25, 1.33, t), None, 6), cyl(0.03, 2.5, "steel", cp(1.25, 1.33, t), None, 6)]
    for y in (0.7, 1.9):
        g += [box((2.6, 0.06, 0.06), "steelDark", cp(0, y, -1.25)), box((2.6, 0.06, 0.06), "steelDark", cp(0, y, 1.25)),
              box((0.06, 0.06, 2.6), "steelDark", cp(1.25, y, 0)), box((0.06, 0.06, 2.6), "steelDark", cp(-1.25, y, 0))]
    g.append(box((0.05, 0.45, 0.7), "hazard", cp(1.3, 1.4, 0)))
    g += [box((0.06, 0.07, 0.72), "ink", cp(1.31, 1.25 + k * 0.15, 0), (30, 0, 0)) for k in range(3)]
    nodes.append({"name": "Cage", "parts": g, "collide": False, "gen": [
        {"kind": "barrel", "position": [-7.8, 0, -0.4], "color": "steel"},
        {"kind": "crate", "position": [-6.2, 0, -1.3], "size": 0.75, "yaw": 30}]})
    nodes.append({"name": "ZombieRoot", "layer": "RefugeZombie", "position": list(cp(0, 0.1, 0)), "rotation": [0, 118, 0]})

    # String lights over the roof; the town below, lit windows fading into the fog.
    poles = [(-7.8, 3.2, -4.8), (7.8, 3.2, -4.8), (7.8, 3.2, 7.0), (-7.8, 3.2, 7.0)]
    nodes.append({"name": "LightPoles", "parts": [cyl(0.05, 3.2, "steelDark", (p[0], 1.6, p[2]), None, 6) for p in poles]})
    bulbs = []
    for side in range(4):
        a, e = poles[side], poles[(side + 1) % 4]
        for k in range(13):
            t = k / 12.0
            p = [a[i] + (e[i] - a[i]) * t for i in range(3)]
            p[1] -= math.sin(t * 3.14159) * 0.45  # the wire sags between poles
            bulbs.append(sphere(0.07, "amber", p, 6, 4))
    nodes.append({"name": "Bulbs", "parts": bulbs, "emissive": 1.0, "castShadows": False})
    nodes.append({"name": "Town", "castShadows": False, "glow": 0.85,
                  # All around the front and the sides, below the parapets, lit faces towards the roof:
                  # what the player sees looking out over the sandbags and through the open gate.
                  "gen": [{"kind": "skyline", "count": 72, "center": [0, -14, 1], "angle": [-115, 115], "distance": [30, 92],
                           "width": [6, 14], "depth": [6, 12], "height": [6, 18], "lit": 0.5, "faceCenter": True}]})

    # Standing places (eye height) and what each room looks at.
    for name, pos in [("PosRefuges", (0, 1.75, -1.2)), ("LookRefuges", (0, 2.2, 8)), ("PosLobby", (0, 1.75, 0.2)),
                      ("LookLobby", (0.6, 2.1, 8)), ("PosWeapon", (3.8, 1.7, 1.6)), ("LookWeapon", (6.2, 1.2, 2.0)),
                      ("PosCreatures", (-3.6, 1.75, 1.2)), ("LookCreatures", (-6.0, 1.3, 2.4))]:
        nodes.append({"name": name, "position": list(pos)})

    # The hub's lights: a warm key light with shadows and a lamp over the gate.
    nodes.append({"name": "HubLight", "rotation": [42, 150, 0], "components": [
        {"type": "DirectionalLight", "color": [1.0, 0.8, 0.62], "intensity": 0.9, "shadows": True}, {"type": "GameLight"}]})
    nodes.append({"name": "Lamp", "position": [0, 3.2, 5.5], "components": [
        {"type": "PointLight", "color": [1.0, 0.72, 0.38], "intensity": 0.7, "range": 9}]})

    write("Refuge", {"scene": "Refuge", "seed": 4242, "layer": "Refuges", "palette": P, "nodes": nodes})


def main():
    hub()
    import scene_battles
    scene_battles.main(write)


if __name__ == "__main__":
    main()
