#!/usr/bin/env python3
"""The seven battle scenes (content/Scenes/<tag>.json), called by tools/scene_layouts.py.

Every scene is a town district seen from a raised firing position ("Player", a rooftop post, a
water tower, a crane cab) looking along +Z over its streets; targets stand 30 to 200 units away.
Each scene has its own palette and mood, landmarks a player knows at a glance, and the anchors
stages are written against (see content/Scenes/README.md).
"""
import math
import random

NEAR = "SceneNear"
FAR = "SceneFar"


def hexc(h):
    return h


class Scene:
    def __init__(self, tag, seed, palette, env, player, look, limits, low, low_look):
        self.tag = tag
        self.seed = seed
        self.rng = random.Random(seed)
        self.palette = palette
        self.env = env
        self.nodes = []
        self.anchors = []
        self.cells = {}
        self.count = 0
        self.player = player
        self.anchor("Player", "Player", player, [look[0], look[1], 0], limits=limits)
        self.anchor("PlayerLow", "PlayerLow", low, [low_look[0], low_look[1], 0], limits=limits_around(low_look[1]))
        # The assault rifle's markers: 4 units from the low post, across its view.
        for k, dyaw in enumerate((-30, -10, 10, 30)):
            a = math.radians(low_look[1] + dyaw)
            self.anchor("Attack%d" % (k + 1), "Attack", [low[0] + 4 * math.sin(a), 0.0, low[2] + 4 * math.cos(a)])

    # --- anchors ---
    def anchor(self, name, kind, pos, rot=None, **extra):
        a = {"name": name, "kind": kind, "position": [float(v) for v in pos]}
        if rot:
            a["rotation"] = list(rot)
        a.update(extra)
        self.anchors.append(a)

    def points(self, kind, pts, y=0.0):
        n = sum(1 for a in self.anchors if a["kind"] == kind)
        for i, p in enumerate(pts):
            self.anchor("%s%d" % (kind, n + i + 1), kind, [p[0], y if len(p) < 3 else p[1], p[-1]])

    def exit(self, door, out_yaw, h=0.0):
        """A safe-house exit at a door on a facade; the ground point 1.8 units out of it."""
        n = sum(1 for a in self.anchors if a["kind"] == "Exit") + 1
        a = math.radians(out_yaw)
        ground = [door[0] + 1.8 * math.sin(a), h, door[2] + 1.8 * math.cos(a)]
        self.anchor("Exit%d" % n, "Exit", ground, [0, out_yaw, 0], door=[door[0], h + 1.2, door[2]])

    # --- geometry ---
    def layer_of(self, pos):
        d = math.hypot(pos[0] - self.player[0], pos[2] - self.player[2])
        return NEAR if d < 130 else FAR

    def node(self, name, gen=None, pos=(0, 0, 0), yaw=0.0, layer=None, **kw):
        self.count += 1
        n = {"name": "%s%d" % (name, self.count)}
        if any(pos):
            n["position"] = [float(v) for v in pos]
        if yaw:
            n["rotation"] = [0, yaw, 0]
        n["layer"] = layer or self.layer_of(pos)
        if gen is not None:
            n["gen"] = gen
        n.update(kw)
        self.nodes.append(n)
        return n

    def prop(self, kind, pos, yaw=0.0, **params):
        """Small things share one node per 40-unit cell of the district (one draw each)."""
        key = (int(math.floor(pos[0] / 40.0)), int(math.floor(pos[2] / 40.0)))
        if key not in self.cells:
            self.cells[key] = self.node("Props", [], layer=self.layer_of((key[0] * 40 + 20, 0, key[1] * 40 + 20)))
        call = {"kind": kind, "position": [float(v) for v in pos]}
        if yaw:
            call["yaw"] = yaw
        call.update(params)
        self.cells[key]["gen"].append(call)

    def building(self, pos, yaw, size, **params):
        g = {"kind": "building", "size": list(size)}
        g.update(params)
        return self.node("Building", [g], pos, yaw)

    def ground(self, pos, size, **params):
        g = {"kind": "ground", "size": list(size)}
        g.update(params)
        return self.node("Ground", [g], pos)

    def road(self, pos, length, yaw=0.0, **params):
        g = {"kind": "road", "length": length}
        g.update(params)
        return self.node("Street", [g], pos, yaw)

    def row(self, x0, x1, z, facing, depth=(8, 12), height=(6, 12), gap=(0.5, 2.5), styles=None, skip=()):
        """Buildings side by side along X from x0 to x1, fronts on the line z facing +Z
        (facing=1) or -Z (facing=-1)."""
        x = x0
        out = []
        while x < x1 - 4:
            w = min(self.rng.uniform(7, 13), x1 - x)
            d = self.rng.uniform(*depth)
            h = self.rng.uniform(*height)
            cx = x + w / 2
            if not any(a <= cx <= b for a, b in skip):
                style = dict(self.rng.choice(styles)) if styles else {}
                yaw = 180.0 if facing > 0 else 0.0
                out.append(self.building((cx, 0, z + facing * (-d / 2)), yaw, (w, h, d), **style))
            x += w + self.rng.uniform(*gap)
        return out

    def column(self, z0, z1, x, facing, depth=(8, 12), height=(6, 12), gap=(0.5, 2.5), styles=None, skip=()):
        """Buildings along Z from z0 to z1, fronts on the line x facing +X (facing=1) or -X."""
        z = z0
        out = []
        while z < z1 - 4:
            w = min(self.rng.uniform(7, 13), z1 - z)
            d = self.rng.uniform(*depth)
            h = self.rng.uniform(*height)
            cz = z + w / 2
            if not any(a <= cz <= b for a, b in skip):
                style = dict(self.rng.choice(styles)) if styles else {}
                yaw = -90.0 if facing > 0 else 90.0
                out.append(self.building((x - facing * d / 2, 0, cz), yaw, (w, h, d), **style))
            z += w + self.rng.uniform(*gap)
        return out

    def backdrop(self, count=40, dist=(190, 300), height=(10, 35), angle=(-75, 75), lit=0.1):
        """The far town beyond the play area, fading into the fog."""
        self.node("Skyline", [{"kind": "skyline", "count": count, "center": [self.player[0], 0, self.player[2]],
                               "angle": list(angle), "distance": list(dist), "width": [12, 30], "depth": [12, 24],
                               "height": list(height), "lit": lit, "color": "far", "roof": "farRoof",
                               "window": "windowLit"}], layer=FAR, castShadows=False, glow=0.6)

    def post(self, pos, yaw, rows=2):
        """Sandbags round the firing position (floor at pos[1])."""
        y = pos[1]
        a = math.radians(yaw)
        fx, fz = math.sin(a), math.cos(a)
        rx, rz = math.cos(a), -math.sin(a)
        c = (pos[0] + fx * 1.4, y, pos[2] + fz * 1.4)
        l = [c[0] - rx * 2.2, y, c[2] - rz * 2.2]
        r = [c[0] + rx * 2.2, y, c[2] + rz * 2.2]
        bl = [l[0] - fx * 2.4, y, l[2] - fz * 2.4]
        br = [r[0] - fx * 2.4, y, r[2] - fz * 2.4]
        self.node("Post", [{"kind": "sandbagWall", "from": l, "to": r, "rows": rows},
                           {"kind": "sandbagWall", "from": bl, "to": l, "rows": rows - 1},
                           {"kind": "sandbagWall", "from": r, "to": br, "rows": rows - 1},
                           {"kind": "crate", "position": [bl[0] + fx * 0.6 + rx * 0.6, y, bl[2] + fz * 0.6 + rz * 0.6], "size": 0.7}],
                  layer=NEAR, collide=False)

    def lights(self, sun_rot, sun_color, sun_int, fill_rot, fill_color, fill_int, lamps=(), storm=False, flicker=()):
        comps = [{"type": "DirectionalLight", "color": sun_color, "intensity": sun_int, "shadows": True}, {"type": "GameLight"}]
        self.nodes.append({"name": "CommonLight", "rotation": list(sun_rot), "components": comps})
        self.nodes.append({"name": "TargetLight", "rotation": list(fill_rot), "components": [
            {"type": "DirectionalLight", "color": fill_color, "intensity": fill_int, "shadows": False}]})
        for i, (p, col, inten, rng) in enumerate(lamps):
            n = {"name": "Lamp%d" % (i + 1), "position": list(p), "components": [
                {"type": "PointLight", "color": col, "intensity": inten, "range": rng}]}
            if i in flicker:
                n["components"].append({"type": "LightMovementScript"})
            self.nodes.append(n)

    def finish(self, extra_env_components=()):
        env = {"name": "Environment", "components": [
            {"type": "GameEnvironment", "commonLight": "CommonLight", "targetLight": "TargetLight"}] + list(extra_env_components)}
        self.nodes.append(env)
        self.nodes.append({"name": "Clouds", "position": [self.player[0], 70, self.player[2]], "layer": FAR,
                           "components": [{"type": "ObjRotation", "rotationType": "Cloud"}],
                           "children": [cloud_layer(self.rng, self.palette.get("cloud", "#8a8a90"))]})
        return {"scene": self.tag, "seed": self.seed, "layer": NEAR, "palette": self.palette, "environment": self.env,
                "anchors": self.anchors, "nodes": self.nodes}


def limits_around(yaw, half=70, up=-25, down=45):
    return {"Left": yaw - half, "Right": yaw + half, "Up": up, "Down": down}


def cloud_layer(rng, color):
    parts = []
    for _ in range(26):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(60, 260)
        w = rng.uniform(25, 60)
        parts.append({"shape": "box", "color": color, "position": [math.sin(a) * d, rng.uniform(-4, 8), math.cos(a) * d],
                      "rotation": [0, rng.uniform(0, 180), 0], "size": [w, rng.uniform(2, 5), w * rng.uniform(0.4, 0.8)]})
    return {"name": "CloudLayer", "parts": parts, "castShadows": False, "receiveShadows": False, "emissive": 0.35}


def env(sun_color, sun_angle, sun_int, fill_color, fill_angle, fill_int, ambient, fog, fog_start, fog_end, sky):
    return {"NormalLightInfo": {"Color": sun_color + [1], "Angle": sun_angle, "Intensity": sun_int},
            "TargetLightInfo": {"Color": fill_color + [1], "Angle": fill_angle, "Intensity": fill_int},
            "SceneFogInfo": {"SceneColor": ambient + [1], "FogColor": fog + [1], "FogStart": fog_start, "FogEnd": fog_end},
            "SceneCameraInfo": {"Color": sky + [1]}}


def streets_props(s, z0, z1, xs, step=14, lamp=True, cars=(), kinds=("bin", "cone", "crate", "rubble")):
    """Lamp posts on the pavements of a street along Z, parked cars, clutter."""
    for z in range(int(z0), int(z1), step):
        for x, yaw in xs:
            if lamp:
                s.prop("lampPost", (x, 0.15, z), yaw)
    for (x, z, yaw, color) in cars:
        s.prop("car", (x, 0, z), yaw, color=color, wreck=s.rng.random() < 0.3)
    for _ in range(int((z1 - z0) / 10)):
        x = s.rng.choice([xs[0][0] + 0.8, xs[-1][0] - 0.8]) if xs else 0
        z = s.rng.uniform(z0, z1)
        k = s.rng.choice(kinds)
        if k == "rubble":
            s.prop("rubble", (s.rng.uniform(-3, 3), 0, z), count=10, radius=1.6)
        else:
            s.prop(k, (x, 0.15, z), s.rng.uniform(0, 360))


# ---------------------------------------------------------------------------------------------

def s1():
    """Suburban main street with houses and a small square; late afternoon, warm, light fog."""
    P = {"ground": "#6f7a4e", "patch": "#5f6a42", "asphalt": "#4a4c52", "sidewalk": "#a59f93", "kerb": "#8d887e",
         "marking": "#e8e2d0", "wall": "#b98f6a", "trim": "#e6dcc8", "roof": "#7a3b2e", "glass": "#2a3642",
         "windowLit": "#ffcf80", "door": "#5b3a26", "leaves": "#5a7a3a", "trunk": "#5b4030", "fence": "#d8d0c0",
         "far": "#8c7e74", "farRoof": "#7a6a60", "cloud": "#e8c8a0", "carRed": "#a8322c", "carBlue": "#3d5f8a",
         "stone": "#b0a898", "sandbag": "#9a8a60", "sandbagDark": "#7d704d", "wood": "#8f613a", "woodDark": "#664429"}
    E = env([1.0, 0.82, 0.6], [28, 205, 0], 1.05, [0.55, 0.6, 0.75], [40, 20, 0], 0.3,
            [0.5, 0.45, 0.42], [0.84, 0.72, 0.6], 60, 260, [0.86, 0.74, 0.62])
    player = (0.0, 12.8, -26.6)
    s = Scene("S1", 101, P, E, player, (12, 0), {"Left": -65, "Right": 65, "Up": -20, "Down": 50}, (10.0, 1.75, -10.0), (6, 0))
    # The post: a flat-roofed corner shop at the head of the street.
    s.building((0, 0, -30), 180, (12, 11, 10), roof="flat", tank=True, wall="#9a7a5a", roofColor="#6a6258", shop=True,
               sign="#3a5a7a", lit=0.1)
    s.post((0, 11.12, -26.6), 0)
    s.ground((0, -0.03, 60), (240, 260), surface="Dirt", patches=40)
    s.road((0, 0, 60), 200, gaps=[[2.5, 17.5]])
    s.road((0, 0.01, 70), 150, 90, crossing=True, gaps=[[-7.5, 7.5]])
    # Houses with gardens down both sides, gable roofs in a few colours.
    houses = [{"roof": "gable", "wall": w, "roofColor": r, "lit": 0.12} for w, r in
              [("#b98f6a", "#7a3b2e"), ("#c9b79a", "#4c4f58"), ("#8f9aa3", "#6a3a30"), ("#d0c0a0", "#5a4a40"), ("#a8a078", "#3e4a5a")]]
    s.column(-10, 62, 13.5, -1, depth=(8, 10), height=(5, 7), gap=(5, 8), styles=houses)
    s.column(-10, 62, -13.5, 1, depth=(8, 10), height=(5, 7), gap=(5, 8), styles=houses)
    # The square beyond the crossing: shops round a paved square with a statue.
    s.ground((0, 0.02, 100), (30, 26), color="#a8a090", surface="Concrete", tiles=2.5)
    s.prop("fountain", (0, 0.02, 100), radius=3.5)
    shops = [{"shop": True, "sign": c, "awning": a, "wall": w, "lit": 0.2, "tank": t} for c, a, w, t in
             [("#a8322c", "#a8322c", "#c8b090", False), ("#3d5f8a", "#3d7a4a", "#b0a090", True), ("#d8a628", "#c87a2a", "#a09080", False)]]
    square = s.row(-40, 40, 116, -1, depth=(10, 14), height=(9, 16), gap=(0.3, 1.0), styles=shops)
    s.column(80, 114, 18, -1, depth=(10, 12), height=(8, 12), styles=shops)
    s.column(80, 114, -18, 1, depth=(10, 12), height=(8, 12), styles=shops)
    s.column(78, 140, 40, -1, depth=(10, 12), height=(8, 14), styles=houses)
    # Side street houses.
    s.row(20, 80, 80, 1, depth=(8, 10), height=(5, 7), gap=(4, 6), styles=houses)
    s.row(-80, -20, 80, 1, depth=(8, 10), height=(5, 7), gap=(4, 6), styles=houses)
    s.row(20, 80, 60, -1, depth=(8, 10), height=(5, 7), gap=(4, 6), styles=houses)
    s.row(-80, -20, 60, -1, depth=(8, 10), height=(5, 7), gap=(4, 6), styles=houses)
    # Garden fences, trees, parked cars, lamps.
    for side in (-1, 1):
        for z in range(-6, 60, 12):
            s.prop("fence", (side * 8.9, 0, z), **{"from": [0, 0, -4], "to": [0, 0, 4]}, style="wood", height=1.0)
            s.prop("tree", (side * 11.0, 0, z + 6), style="round")
    streets_props(s, -8, 64, [(-6.2, 0), (6.2, 180)], step=16,
                  cars=[(3.0, 10, 0, "carRed"), (-3.0, 28, 180, "carBlue"), (3.0, 46, 10, "#d8d0c0"), (-3.2, 88, 160, "carRed"),
                        (25, 71.5, 90, "#6a7a4a"), (-30, 68.5, -90, "carBlue")])
    s.prop("bus", (-48, 0, 70), 90, color="#c8a030")
    for x in (-60, -36, 36, 60):
        s.prop("lampPost", (x, 0.15, 65.7), 0)
    for x, z in [(-10, 92), (10, 92), (-8, 108), (8, 108)]:
        s.prop("bench", (x, 0.02, z), 0 if z < 100 else 180)
        s.prop("tree", (x * 1.3, 0.02, z), style="round", scale=0.8)
    s.prop("billboard", (-30, 0, 50), 150, color="#d8c8a0", accent="#a8322c")
    s.backdrop(40, (170, 260), (8, 22), lit=0.08)
    # Anchors.
    s.points("Birth", [(2, 35), (-4, 52), (4, 70), (-30, 70), (30, 70), (0, 92), (-9, 104), (9, 104), (-55, 70), (55, 70),
                       (-1.5, 20), (12, 100), (-12, 100), (0, 145)])
    s.points("Patrol", [(0, 40), (0, 60), (-20, 70), (20, 70), (0, 88), (-10, 110), (10, 110), (0, 125)])
    s.points("Refugee", [(-4, 58), (4, 62), (-6, 94), (6, 94), (-40, 71), (40, 69)])
    s.points("Item", [(3.2, 40), (-3.2, 48), (-12, 70), (12, 70), (-5, 110), (5, 88), (24, 68.5), (-24, 72)])
    s.points("Spawn", [(0, 150), (-85, 70), (85, 70), (0, 8)])
    # Exits: doors of the square's shops.
    exits_on(s, square, 3)
    s.lights((28, 205, 0), [1.0, 0.82, 0.6], 1.05, (40, 20, 0), [0.55, 0.6, 0.75], 0.3,
             lamps=[((0, 13, -29), [1.0, 0.75, 0.45], 0.5, 10)])
    return s


def exits_on(s, buildings, count):
    """Exits at the doors of the given buildings (front faces -Z local)."""
    for b in buildings[:count]:
        x, y, z = b.get("position", [0, 0, 0])
        size = b["gen"][0]["size"]
        yaw = b.get("rotation", [0, 0, 0])[1]
        a = math.radians(yaw)
        # The front is local -Z: world direction (-sin, -cos) of the yaw.
        fx, fz = -math.sin(a), -math.cos(a)
        door = [x + fx * (size[2] / 2 + 0.1), 0, z + fz * (size[2] / 2 + 0.1)]
        out_yaw = math.degrees(math.atan2(fx, fz))
        s.exit(door, out_yaw)


SCENES = {"S1": s1}


def main(write):
    for tag, fn in SCENES.items():
        s = fn()
        write(tag, s.finish())
