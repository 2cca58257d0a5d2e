#!/usr/bin/env python3
"""Writes the guns' display models and the upgrade screen's stand (content/Prefabs/Item/):
- pkWeaponUpgrade<id>.json: the gun in profile, muzzle to the viewer's right, on the upgrade
  layer (30), which both the refuge's camera and the upgrade view draw. The refuge hangs it on
  the weapon room's workbench; the upgrade screen puts it on its stand.
- pkObjWeaponUpgrade.json: the stand, far below every stage: where the player is moved for the
  upgrade screen (Pos), what the view turns to (Look) and where the model goes (Root).
The shapes are the held guns' own (tools/gun_content.py).

Run from the repository root: python3 tools/weapon_display.py
"""
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import gun_content as g  # noqa: E402

LAYER = 30  # EGameLayer.WeaponUp
SCALE = 1.25
STOCK_END = -0.46  # where the guns' stocks end, along their length


def on_layer(n):
    n = copy.deepcopy(n)
    n["layer"] = LAYER
    for c in n.get("children", []):
        c.update(on_layer(c))
    return n


def display(gun):
    gid = gun["id"]
    parts = [g.mesh_node("Body", gun["body"]), g.mesh_node("Scope", gun["scope"])]
    if gun.get("bolt"):
        parts.append(g.mesh_node("Bolt", gun["bolt"], pos=gun["bolt_pos"]))
    if gun.get("mag"):
        parts.append(g.mesh_node("Mag", gun["mag"], pos=gun["mag_pos"]))
    if gun.get("rocket"):
        parts.append(g.mesh_node("Rocket", gun["rocket"], pos=(0, 0, 0.5)))
    # The gun is built along +Z; turned a quarter it lies across the view, muzzle to the right,
    # with the middle of its length on the root.
    middle = (STOCK_END + gun["muzzle_z"]) * 0.5 * SCALE
    model = g.empty("Model", (-middle, 0, 0), parts, rot=(0, 90, 0))
    model["scale"] = [SCALE, SCALE, SCALE]
    tree = {"name": "pkWeaponUpgrade%d" % gid, "layer": LAYER, "components": [{"type": "PrefabObj"}], "children": [model]}
    g.write("Prefabs/Item/pkWeaponUpgrade%d.json" % gid, on_layer(tree))


def stand():
    # 400 units under the ground: out of every stage's and the refuge's sight.
    y = -400.0
    tree = {"name": "pkObjWeaponUpgrade", "layer": LAYER,
            "components": [{"type": "ObjWeaponUpgrade", "backgroundColor": [0.13, 0.14, 0.16, 1], "tfLook": "Look", "tfPos": "Pos",
                            "tfRoot": "Root"}],
            "children": [{"name": "Pos", "layer": LAYER, "position": [0, y, 0]},
                         {"name": "Look", "layer": LAYER, "position": [0, y - 0.05, 1.7]},
                         # A little above the line of sight and left of it: between the screen's
                         # part card (left) and its offer cards (right).
                         {"name": "Root", "layer": LAYER, "position": [-0.2, y + 0.05, 1.7]}]}
    g.write("Prefabs/Item/pkObjWeaponUpgrade.json", tree)


def main():
    for gun in (g.rifle_101(), g.rifle_102(), g.rifle_103(), g.rocket_201(), g.ar_301()):
        display(gun)
    stand()


if __name__ == "__main__":
    main()
