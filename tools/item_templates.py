#!/usr/bin/env python3
"""Writes the templates of the stage items and scene items (content/Prefabs/Item): the explosive
barrel and its fragment set, the gas tank, the alarm, the safe-house door with its trigger and
warning siren, the zombie spawn point (scene item 1) and the props of scene items 2-9.

Stage items sit on the StageItem layer with the tag "SceneObj" on the node that carries their
collider and behaviour, so bullets, rockets and blasts find them; fragments carry "FragmentObj"
and a rigid body so blasts can throw them. Props sit on the SceneNear layer and carry the
surface tag bullets read for their impact effect. Colours: barrels orange with a hazard
stripe, alarms red, safe houses green.

Run from the repository root: python3 tools/item_templates.py (the templates are committed).
"""
import json
import os

from content_json import r4

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Prefabs", "Item")

STAGE_ITEM = 20   # EGameLayer::StageItem
SCENE_NEAR = 18   # EGameLayer::SceneNear

# The fragment set puts its pieces back when it returns to its pool; each piece clatters when
# it strikes something hard.
FRAGMENT_ROOT = "ExplosiveBarrelPiece"
DEBRIS = "ExplosionDebris"


def part(shape, color, pos=(0, 0, 0), rot=None, **fields):
    p = {"shape": shape, "color": color, "position": list(pos)}
    if rot:
        p["rotation"] = list(rot)
    p.update(fields)
    return p


def box(size, color, pos, rot=None):
    return part("box", color, pos, rot, size=list(size))


def cyl(radius, height, color, pos, rot=None, segments=10, **f):
    return part("cylinder", color, pos, rot, radius=radius, height=height, segments=segments, **f)


def mesh(parts):
    return {"type": "MeshRenderer", "mesh": {"parts": parts}}


def node(name, components=(), children=(), layer=None, tag=None, position=None, rotation=None, active=None):
    n = {"name": name}
    if layer is not None:
        n["layer"] = layer
    if tag:
        n["tag"] = tag
    if position is not None:
        n["position"] = list(position)
    if rotation is not None:
        n["rotation"] = list(rotation)
    if active is not None:
        n["active"] = active
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def head_anchor(top):
    # Where the item's head panel floats (half a unit over this point): the top of the item.
    return node("HeadPanel", layer=STAGE_ITEM, position=(0, top, 0))


def write(key, tree):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, key + ".json"), "w") as f:
        json.dump(r4(tree), f, indent=1)
        f.write("\n")


ORANGE = "#e66a12"
ORANGE_DARK = "#a84a0c"
HAZARD_YELLOW = "#f2c018"
HAZARD_BLACK = "#1c1a18"
ALARM_RED = "#d81e1e"
ALARM_RED_DARK = "#8a1010"
SAFE_GREEN = "#2f9e44"
SAFE_GREEN_DARK = "#1d6a2c"
STEEL = "#6c7278"
STEEL_DARK = "#3a3e44"
CONCRETE = "#8c8882"
WOOD = "#8a5a30"
WOOD_DARK = "#5e3c1e"
SAND = "#a89468"
SAND_DARK = "#857248"
RUST = "#8a4a26"


def hazard_band(radius, y, height, segments=10):
    """A band of yellow and black stripes round a drum: alternating slanted blocks."""
    import math
    parts = [cyl(radius, height, HAZARD_YELLOW, (0, y, 0), segments=segments)]
    n = 8
    for i in range(n):
        a = 360.0 * i / n
        x = math.sin(math.radians(a)) * (radius + 0.005)
        z = math.cos(math.radians(a)) * (radius + 0.005)
        parts.append(box((0.12, height * 1.02, 0.02), HAZARD_BLACK, (x, y, z), rot=(0, a, 28)))
    return parts


# --- Explosive barrel ------------------------------------------------------------------------

def barrel_parts():
    parts = [cyl(0.42, 1.2, ORANGE, (0, 0.6, 0), segments=12),
             cyl(0.44, 0.05, ORANGE_DARK, (0, 0.3, 0), segments=12),
             cyl(0.44, 0.05, ORANGE_DARK, (0, 0.9, 0), segments=12),
             cyl(0.40, 0.03, ORANGE_DARK, (0, 1.215, 0), segments=12),
             cyl(0.05, 0.05, STEEL_DARK, (0.22, 1.24, 0.05), segments=6)]
    parts += hazard_band(0.425, 0.6, 0.2, segments=12)
    return parts


write("pkObj_ExplosiveBarrel", node(
    "pkObj_ExplosiveBarrel", layer=STAGE_ITEM, tag="SceneObj",
    components=[{"type": "ExplosionBarrel"},
                {"type": "CapsuleCollider", "radius": 0.45, "height": 1.25, "center": [0, 0.62, 0]},
                mesh(barrel_parts())],
    children=[head_anchor(1.25)]))

# The fragment set a barrel leaves: curved shards of the drum, the lid and a hoop, each a rigid
# body the blast throws. Laid out where they sat on the drum, so the set reads as the barrel
# bursting outwards.
def shard(i, n, y, color, size):
    import math
    a = 360.0 * i / n
    x = math.sin(math.radians(a)) * 0.4
    z = math.cos(math.radians(a)) * 0.4
    return node("Shard%d" % len(SHARDS), layer=STAGE_ITEM, tag="FragmentObj", position=(x, y, z), rotation=(0, a, 0),
                components=[{"type": "BoxCollider", "size": list(size)},
                            {"type": "RigidBody", "mass": 2, "drag": 0.1, "angularDrag": 0.2},
                            {"type": DEBRIS},
                            mesh([box(size, color, (0, 0, 0))])])


SHARDS = []
for i in range(6):
    SHARDS.append(shard(i, 6, 0.35, ORANGE if i % 2 else ORANGE_DARK, (0.42, 0.55, 0.05)))
for i in range(4):
    SHARDS.append(shard(i + 0.5, 4, 0.9, HAZARD_YELLOW if i % 2 else ORANGE, (0.5, 0.45, 0.05)))
SHARDS.append(node("Lid", layer=STAGE_ITEM, tag="FragmentObj", position=(0, 1.2, 0),
                   components=[{"type": "BoxCollider", "size": [0.6, 0.05, 0.6]},
                               {"type": "RigidBody", "mass": 1.5, "drag": 0.1, "angularDrag": 0.2},
                               {"type": DEBRIS},
                               mesh([cyl(0.38, 0.04, ORANGE_DARK, (0, 0, 0), segments=10)])]))

write("pkObj_ExplosiveBarrelFragment", node("pkObj_ExplosiveBarrelFragment", layer=STAGE_ITEM,
                                             components=[{"type": FRAGMENT_ROOT}], children=SHARDS))

# --- Gas tank: a long horizontal propane tank on two cradles, a bigger blast -----------------

def gas_tank_parts():
    parts = [cyl(0.6, 2.6, ORANGE, (0, 0.95, 0), rot=(90, 0, 0), segments=14),
             part("sphere", ORANGE, (0, 0.95, 1.3), radius=0.6, segments=14, rings=6),
             part("sphere", ORANGE, (0, 0.95, -1.3), radius=0.6, segments=14, rings=6),
             box((1.0, 0.35, 0.25), CONCRETE, (0, 0.175, 0.8)),
             box((1.0, 0.35, 0.25), CONCRETE, (0, 0.175, -0.8)),
             cyl(0.08, 0.25, STEEL, (0, 1.6, 0.3), segments=6),
             box((0.25, 0.08, 0.12), ALARM_RED, (0, 1.74, 0.3))]
    # A hazard band round the middle of the tank.
    parts.append(cyl(0.61, 0.35, HAZARD_YELLOW, (0, 0.95, 0), rot=(90, 0, 0), segments=14))
    import math
    for i in range(10):
        a = 360.0 * i / 10
        y = 0.95 + math.cos(math.radians(a)) * 0.615
        x = math.sin(math.radians(a)) * 0.615
        parts.append(box((0.12, 0.02, 0.36), HAZARD_BLACK, (x, y, 0), rot=(0, 25, -a)))
    return parts


write("pkObj_GasTank", node(
    "pkObj_GasTank", layer=STAGE_ITEM, tag="SceneObj",
    components=[{"type": "ExplosionBarrel"},
                {"type": "CapsuleCollider", "radius": 0.62, "height": 3.8, "direction": 2, "center": [0, 0.95, 0]},
                mesh(gas_tank_parts())],
    children=[head_anchor(1.8)]))

# --- Alarm: a red siren box on a post, a horn and a beacon --------------------------------

write("pkObj_Alarm", node(
    "pkObj_Alarm", layer=STAGE_ITEM, tag="SceneObj",
    components=[{"type": "StageItemAlarmBase"},
                {"type": "BoxCollider", "size": [0.9, 0.8, 0.6], "center": [0, 2.3, 0]},
                {"type": "BoxCollider", "size": [0.2, 1.9, 0.2], "center": [0, 0.95, 0]},
                mesh([cyl(0.07, 2.0, STEEL_DARK, (0, 1.0, 0), segments=6),
                      box((0.4, 0.06, 0.4), STEEL_DARK, (0, 0.03, 0)),
                      box((0.8, 0.55, 0.45), ALARM_RED, (0, 2.25, 0)),
                      box((0.82, 0.06, 0.47), ALARM_RED_DARK, (0, 2.0, 0)),
                      part("cone", ALARM_RED_DARK, (0.0, 2.25, 0.32), rot=(-90, 0, 0), radius=0.2, height=0.3, segments=8),
                      cyl(0.13, 0.18, "#ff4a3a", (0, 2.62, 0), segments=8),
                      box((0.5, 0.1, 0.02), "#f4f0e8", (0, 2.36, 0.23))])],
    children=[head_anchor(2.75)]))

# --- Safe house: a green barricaded doorway, its trigger and its warning siren ---------------
# The item stands at the door's foot on the facade, facing +Z (out into the street). Zombies
# and refugees walking to the exit point below the door step into the trigger in front of it.

write("pkObj_SafeHouse", node(
    "pkObj_SafeHouse", layer=STAGE_ITEM, tag="SceneObj",
    components=[{"type": "ExitDoor"},
                {"type": "BoxCollider", "size": [2.6, 3.0, 0.4], "center": [0, 1.5, -0.1]},
                mesh([box((1.8, 2.4, 0.12), SAFE_GREEN, (0, 1.2, 0.02)),
                      box((2.3, 0.2, 0.3), SAFE_GREEN_DARK, (0, 2.5, 0)),
                      box((0.25, 2.5, 0.3), SAFE_GREEN_DARK, (-1.02, 1.25, 0)),
                      box((0.25, 2.5, 0.3), SAFE_GREEN_DARK, (1.02, 1.25, 0)),
                      box((1.9, 0.18, 0.06), WOOD, (0, 0.8, 0.11), rot=(0, 0, 12)),
                      box((1.9, 0.18, 0.06), WOOD, (0, 1.6, 0.11), rot=(0, 0, -12)),
                      box((0.7, 0.35, 0.04), "#f4f0e8", (0, 2.05, 0.1)),
                      box((0.5, 0.08, 0.05), SAFE_GREEN, (0, 2.05, 0.12)),
                      box((0.08, 0.28, 0.05), SAFE_GREEN, (0, 2.05, 0.125)),
                      cyl(0.12, 0.14, "#6cff7a", (0, 2.72, 0.08), segments=8)])],
    children=[
        node("Trigger", layer=STAGE_ITEM, position=(0, 0, 0.9),
             components=[{"type": "BoxCollider", "size": [3.2, 2.6, 2.6], "center": [0, 1.3, 0], "isTrigger": True}]),
        node("Siren", layer=STAGE_ITEM, position=(1.4, 2.6, 0.1),
             components=[{"type": "WarningSound", "strSound": "pksWarningSiren", "radius": 14},
                         mesh([box((0.3, 0.3, 0.2), STEEL_DARK, (0, 0, 0)),
                               cyl(0.12, 0.16, "#ffb01a", (0, 0.23, 0), segments=8)])]),
        head_anchor(2.85),
    ]))

# --- Scene items -----------------------------------------------------------------------------

# 1: the zombie spawn point, an open manhole with its cover pushed aside. It blocks nothing.
write("pkSceneItem1", node(
    "pkSceneItem1", layer=SCENE_NEAR,
    components=[{"type": "ZombieSpawn"},
                mesh([cyl(0.55, 0.03, "#121212", (0, 0.015, 0), segments=12),
                      cyl(0.62, 0.02, STEEL_DARK, (0, 0.01, 0), segments=12),
                      cyl(0.55, 0.04, STEEL, (0.95, 0.02, 0.35), segments=12),
                      box((0.5, 0.05, 0.5), "#3a2a22", (-0.7, 0.025, -0.4), rot=(0, 30, 0))])]))


def prop(number, name, surface, collider, parts):
    size, center = collider
    write("pkSceneItem%d" % number, node(
        "pkSceneItem%d" % number, layer=SCENE_NEAR, tag=surface,
        components=[{"type": "PrefabObj"}, {"type": "BoxCollider", "size": list(size), "center": list(center)}, mesh(parts)]))


# 2 Barricade: crossed planks on trestles.
prop(2, "Barricade", "Tree", ((3.0, 1.3, 0.6), (0, 0.65, 0)),
     [box((0.12, 1.1, 0.5), WOOD_DARK, (-1.3, 0.55, 0)), box((0.12, 1.1, 0.5), WOOD_DARK, (1.3, 0.55, 0)),
      box((3.0, 0.22, 0.06), WOOD, (0, 0.9, 0.1), rot=(0, 0, 8)), box((3.0, 0.22, 0.06), WOOD, (0, 0.55, 0.1), rot=(0, 0, -10)),
      box((3.0, 0.22, 0.06), WOOD, (0, 0.3, -0.1), rot=(0, 0, 4)),
      box((0.6, 0.2, 0.07), HAZARD_YELLOW, (-0.6, 0.92, 0.14), rot=(0, 0, 8)), box((0.6, 0.2, 0.07), HAZARD_YELLOW, (0.6, 0.96, 0.14), rot=(0, 0, 8))])
# 3 Crate stack.
prop(3, "Crate Stack", "Tree", ((2.0, 1.9, 1.0), (0, 0.95, 0)),
     [box((1.0, 1.0, 1.0), WOOD, (-0.5, 0.5, 0)), box((1.0, 1.0, 1.0), WOOD_DARK, (0.52, 0.5, 0.02), rot=(0, 8, 0)),
      box((0.9, 0.9, 0.9), WOOD, (0, 1.45, 0), rot=(0, -12, 0)), box((1.02, 0.1, 1.02), WOOD_DARK, (-0.5, 0.5, 0))])
# 4 Wrecked car: a burnt-out body with a wedge windscreen, on its rims.
prop(4, "Wrecked Car", "Metal", ((2.0, 1.4, 4.2), (0, 0.7, 0)),
     [box((1.9, 0.7, 4.1), RUST, (0, 0.55, 0)), part("wedge", "#4a3a30", (0, 1.15, -0.2), size=[1.7, 0.55, 1.0]),
      box((1.7, 0.5, 1.6), "#3a2e28", (0, 1.15, 0.9)), box((1.5, 0.02, 1.4), "#202428", (0, 1.41, 0.9)),
      cyl(0.32, 0.2, "#1a1a1a", (-0.95, 0.3, 1.3), rot=(0, 0, 90)), cyl(0.32, 0.2, "#1a1a1a", (0.95, 0.3, 1.3), rot=(0, 0, 90)),
      cyl(0.32, 0.2, "#1a1a1a", (-0.95, 0.25, -1.3), rot=(0, 0, 90)), cyl(0.32, 0.2, "#1a1a1a", (0.95, 0.3, -1.3), rot=(0, 0, 90))])
# 5 Chain fence: posts and a grey mesh panel.
prop(5, "Chain Fence", "Metal", ((4.0, 2.0, 0.2), (0, 1.0, 0)),
     [cyl(0.05, 2.0, STEEL, (-2.0, 1.0, 0), segments=6), cyl(0.05, 2.0, STEEL, (0, 1.0, 0), segments=6),
      cyl(0.05, 2.0, STEEL, (2.0, 1.0, 0), segments=6), box((4.0, 1.8, 0.02), "#8a9096", (0, 1.05, 0)),
      box((4.0, 0.05, 0.05), STEEL_DARK, (0, 1.95, 0))])
# 6 Sandbags: a curved low wall.
bags = []
for row in range(3):
    for i in range(5 - row % 2):
        x = -1.2 + i * 0.6 + (0.3 if row % 2 else 0)
        bags.append(box((0.58, 0.28, 0.4), SAND if (i + row) % 2 else SAND_DARK, (x, 0.14 + row * 0.28, 0.02 * i), rot=(0, 4 * (i - 2), 0)))
prop(6, "Sandbags", "Dirt", ((3.0, 0.9, 0.6), (0, 0.45, 0)), bags)
# 7 Street lamp: a bent pole with its lamp head.
prop(7, "Street Lamp", "Metal", ((0.3, 4.5, 0.3), (0, 2.25, 0)),
     [cyl(0.09, 4.4, STEEL_DARK, (0, 2.2, 0), segments=6), box((0.12, 0.12, 1.0), STEEL_DARK, (0, 4.4, 0.45)),
      box((0.35, 0.14, 0.5), STEEL, (0, 4.35, 0.95)), box((0.3, 0.03, 0.42), "#ffe0a0", (0, 4.27, 0.95)),
      cyl(0.2, 0.3, CONCRETE, (0, 0.15, 0), segments=8)])
# 8 Shipping container.
ribs = [box((0.05, 2.5, 6.0), "#1f4f7a", (x, 1.3, 0)) for x in (-1.23, 1.23)]
ribs += [box((0.06, 2.5, 0.06), "#163a5a", (1.25, 1.3, z)) for z in (-2.4, -1.2, 0, 1.2, 2.4)]
ribs += [box((0.06, 2.5, 0.06), "#163a5a", (-1.25, 1.3, z)) for z in (-2.4, -1.2, 0, 1.2, 2.4)]
prop(8, "Shipping Container", "Metal", ((2.5, 2.6, 6.1), (0, 1.3, 0)),
     [box((2.44, 2.6, 6.1), "#2a6496", (0, 1.3, 0))] + ribs + [box((2.3, 0.3, 0.05), "#f4f0e8", (0, 2.1, 3.06))])
# 9 Rubble pile: broken concrete slabs and a bent bar.
prop(9, "Rubble Pile", "Concrete", ((2.6, 0.9, 2.2), (0, 0.45, 0)),
     [box((1.4, 0.35, 1.0), CONCRETE, (-0.4, 0.17, 0.1), rot=(8, 20, 5)), box((1.0, 0.3, 0.9), "#76726c", (0.55, 0.2, -0.3), rot=(-10, -35, 12)),
      box((0.8, 0.4, 0.7), "#9a958e", (0.1, 0.5, 0.2), rot=(15, 60, -8)), box((0.5, 0.25, 0.4), "#6a665f", (0.9, 0.12, 0.6), rot=(0, 10, 0)),
      cyl(0.03, 1.4, RUST, (-0.2, 0.6, -0.4), rot=(60, 30, 0), segments=5)])

print("ok")
