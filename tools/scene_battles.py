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
    def __init__(self, tag, seed, palette, env, player, look, limits, low, low_look, low_half=70):
        self.tag = tag
        self.seed = seed
        self.rng = random.Random(seed)
        self.palette = palette
        self.env = env
        self.nodes = []
        self.anchors = []
        self.cells = {}
        self.count = 0
        self.blocks = []  # solid footprints: (cx, cz, hx, hz, yaw)
        self.walk = []    # walkable ground: (cx, cz, hx, hz, yaw)
        self.player = player
        self.anchor("Player", "Player", player, [look[0], look[1], 0], limits=limits)
        self.anchor("PlayerLow", "PlayerLow", low, [low_look[0], low_look[1], 0], limits=limits_around(low_look[1], low_half))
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
        """Anchors on free walkable ground: a point inside a footprint moves to the nearest free
        spot within a few units (the scene tests check the result on the real mesh)."""
        n = sum(1 for a in self.anchors if a["kind"] == kind)
        for p in pts:
            x, z = self.free_spot(p[0], p[-1])
            if x is None:
                print("%s: no free ground near %s %s" % (self.tag, kind, p))
                continue
            n += 1
            self.anchor("%s%d" % (kind, n), kind, [x, y, z])

    # --- footprints ---
    @staticmethod
    def inside(r, x, z, margin=0.0):
        cx, cz, hx, hz, yaw = r
        a = math.radians(yaw)
        dx, dz = x - cx, z - cz
        lx = dx * math.cos(a) - dz * math.sin(a)
        lz = dx * math.sin(a) + dz * math.cos(a)
        return abs(lx) <= hx + margin and abs(lz) <= hz + margin

    def is_free(self, x, z, margin=1.2):
        if not any(self.inside(r, x, z, -1.0) for r in self.walk):
            return False
        return not any(self.inside(r, x, z, margin) for r in self.blocks)

    def free_spot(self, x, z):
        if self.is_free(x, z):
            return x, z
        for rad in (1, 2, 3, 4, 5, 6, 8):
            for k in range(16):
                a = k * math.pi / 8
                nx, nz = x + rad * math.sin(a), z + rad * math.cos(a)
                if self.is_free(nx, nz):
                    return round(nx, 2), round(nz, 2)
        return None, None

    def block(self, cx, cz, hx, hz, yaw=0.0):
        self.blocks.append((cx, cz, hx, hz, yaw))

    def block_local(self, pos, yaw, lx, lz, hx, hz, lyaw=0.0):
        a = math.radians(yaw)
        cx = pos[0] + lx * math.cos(a) + lz * math.sin(a)
        cz = pos[2] - lx * math.sin(a) + lz * math.cos(a)
        self.block(cx, cz, hx, hz, yaw + lyaw)

    def line_block(self, pos, yaw, frm, to, half=0.3):
        a = math.radians(yaw)
        def w(p):
            return (pos[0] + p[0] * math.cos(a) + p[2] * math.sin(a), pos[2] - p[0] * math.sin(a) + p[2] * math.cos(a))
        (x0, z0), (x1, z1) = w(frm), w(to)
        L = math.hypot(x1 - x0, z1 - z0)
        if L < 0.1:
            return
        self.block((x0 + x1) / 2, (z0 + z1) / 2, half, L / 2, math.degrees(math.atan2(x1 - x0, z1 - z0)))

    def footprint(self, kind, g, pos, yaw):
        """Registers what a generator call makes solid (positions in the scene)."""
        px, py, pz = pos
        if "position" in g:
            a = math.radians(yaw)
            gx, gz = g["position"][0], g["position"][2]
            px, pz = px + gx * math.cos(a) + gz * math.sin(a), pz - gx * math.sin(a) + gz * math.cos(a)
        yaw = yaw + g.get("yaw", 0.0)
        P = (px, 0, pz)
        size = g.get("size")
        if kind in ("building", "hangar"):
            sz = size or ([10, 8, 9] if kind == "building" else [24, 10, 18])
            self.block_local(P, yaw, 0, 0, sz[0] / 2, sz[2] / 2)
        elif kind == "car":
            self.block_local(P, yaw, 0, 0, 0.9, g.get("length", 4.3) / 2)
        elif kind == "truck":
            self.block_local(P, yaw, 0, 0, 1.25, g.get("length", 9) / 2)
        elif kind == "bus":
            self.block_local(P, yaw, 0, 0, 1.6, 5.5)
        elif kind == "container":
            sz = size or [6.1, 2.6, 2.44]
            self.block_local(P, yaw, 0, 0, sz[0] / 2, sz[2] / 2)
        elif kind == "crate":
            h = g.get("size", 0.8) / 2
            self.block_local(P, yaw, 0, 0, h, h)
        elif kind in ("barrel",):
            self.block(px, pz, 0.32, 0.32)
        elif kind == "bin":
            if g.get("style", "dumpster") == "dumpster":
                self.block_local(P, yaw, 0, 0, 0.9, 0.55)
            else:
                self.block(px, pz, 0.3, 0.3)
        elif kind == "tree":
            self.block(px, pz, 0.3, 0.3)
        elif kind in ("lampPost", "poleSign"):
            self.block(px, pz, 0.2, 0.2)
        elif kind == "stall":
            self.block_local(P, yaw, 0, 0, 1.5, 0.8)
        elif kind == "pump":
            self.block_local(P, yaw, 0, 0, 0.4, 1.1)
        elif kind == "canopy":
            sz = size or [16, 5.5, 10]
            for sx in (-1, 1):
                self.block_local(P, yaw, sx * sz[0] * 0.3, 0, 0.25, 0.25)
        elif kind == "fountain":
            r = g.get("radius", 4) * 0.8
            self.block(px, pz, r, r)
        elif kind == "bandstand":
            r = g.get("radius", 4.5) * 0.75
            self.block(px, pz, r, r)
        elif kind == "crane":
            self.block(px, pz, 1.0, 1.0)
        elif kind == "waterTower":
            self.block(px, pz, 2.15, 2.15)
        elif kind == "ship":
            self.block_local(P, yaw, 0, 0, g.get("beam", 12) / 2, g.get("length", 60) / 2)
        elif kind == "busStop":
            self.block_local(P, yaw, 0, 0.6, 1.6, 0.1)
        elif kind in ("fence", "wall", "sandbagWall"):
            self.line_block(P, yaw, g.get("from", [0, 0, 0]), g.get("to", [4, 0, 0]))
        elif kind == "ground" and g.get("walkable", True):
            sz = size or [20, 20]
            self.walk.append((px, pz, sz[0] / 2, sz[1] / 2, yaw))
        elif kind == "road":
            self.walk.append((px, pz, g.get("width", 9) / 2 + g.get("sidewalk", 3), g.get("length", 60) / 2, yaw))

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
            for g in gen:
                self.footprint(g["kind"], g, pos, yaw)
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
        self.footprint(kind, call, (0, 0, 0), 0.0)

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

    def along(self, a0, a1, place, depth, height, gap, styles, skip):
        """Buildings side by side from a0 to a1 along one axis, each 7 to 13 units wide;
        place(c, d) gives the position and yaw of one centred at c along the axis, d deep."""
        a = a0
        out = []
        while a < a1 - 4:
            w = min(self.rng.uniform(7, 13), a1 - a)
            d = self.rng.uniform(*depth)
            h = self.rng.uniform(*height)
            c = a + w / 2
            if not any(lo <= c <= hi for lo, hi in skip):
                style = dict(self.rng.choice(styles)) if styles else {}
                pos, yaw = place(c, d)
                out.append(self.building(pos, yaw, (w, h, d), **style))
            a += w + self.rng.uniform(*gap)
        return out

    def row(self, x0, x1, z, facing, depth=(8, 12), height=(6, 12), gap=(0.5, 2.5), styles=None, skip=()):
        """Buildings side by side along X from x0 to x1, fronts on the line z facing +Z
        (facing=1) or -Z (facing=-1)."""
        yaw = 180.0 if facing > 0 else 0.0
        return self.along(x0, x1, lambda c, d: ((c, 0, z + facing * (-d / 2)), yaw), depth, height, gap, styles, skip)

    def column(self, z0, z1, x, facing, depth=(8, 12), height=(6, 12), gap=(0.5, 2.5), styles=None, skip=()):
        """Buildings along Z from z0 to z1, fronts on the line x facing +X (facing=1) or -X."""
        yaw = -90.0 if facing > 0 else 90.0
        return self.along(z0, z1, lambda c, d: ((x - facing * d / 2, 0, c), yaw), depth, height, gap, styles, skip)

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
        c = (pos[0] + fx * 0.9, y, pos[2] + fz * 0.9)
        l = [c[0] - rx * 2.2, y, c[2] - rz * 2.2]
        r = [c[0] + rx * 2.2, y, c[2] + rz * 2.2]
        bl = [l[0] - fx * 2.4, y, l[2] - fz * 2.4]
        br = [r[0] - fx * 2.4, y, r[2] - fz * 2.4]
        self.node("Post", [{"kind": "sandbagWall", "from": l, "to": r, "rows": rows},
                           {"kind": "sandbagWall", "from": bl, "to": l, "rows": rows - 1},
                           {"kind": "sandbagWall", "from": r, "to": br, "rows": rows - 1},
                           {"kind": "crate", "position": [bl[0] + fx * 0.6 + rx * 0.6, y, bl[2] + fz * 0.6 + rz * 0.6], "size": 0.7}],
                  layer=NEAR, collide=False)

    def corner_post(self, y, corner, inward, length=4.4, rows=2):
        """Sandbags along the two parapets of a roof corner (the parapets' inner corner at
        `corner`, `inward` the signs of x and z into the roof), so the player at the corner
        leans over the parapets and sees the street below."""
        cx, cz = corner[0] + inward[0] * 0.35, corner[1] + inward[1] * 0.35
        ix, iz = inward
        self.node("Post", [{"kind": "sandbagWall", "from": [cx + ix * length, y, cz], "to": [cx, y, cz], "rows": rows},
                           {"kind": "sandbagWall", "from": [cx, y, cz], "to": [cx, y, cz + iz * length], "rows": rows},
                           {"kind": "crate", "position": [cx + ix * 2.6, y, cz + iz * 2.2], "size": 0.7}],
                  layer=NEAR, collide=False)

    def lights(self, lamps=(), flicker=()):
        """The sun and the fill light as the scene's environment sets them, then the lamps
        (position, colour, intensity, range); the lamps numbered in flicker flicker."""
        sun, fill = self.env["NormalLightInfo"], self.env["TargetLightInfo"]
        comps = [{"type": "DirectionalLight", "color": sun["Color"][:3], "intensity": sun["Intensity"], "shadows": True},
                 {"type": "GameLight"}]
        self.nodes.append({"name": "CommonLight", "rotation": list(sun["Angle"]), "components": comps})
        self.nodes.append({"name": "TargetLight", "rotation": list(fill["Angle"]), "components": [
            {"type": "DirectionalLight", "color": fill["Color"][:3], "intensity": fill["Intensity"], "shadows": False}]})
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
    player = (0.0, 12.8, -26.1)
    s = Scene("S1", 101, P, E, player, (12, 0), {"Left": -65, "Right": 65, "Up": -20, "Down": 50}, (10.0, 1.75, -10.0), (6, 0))
    # The post: a flat-roofed corner shop at the head of the street.
    s.building((0, 0, -30), 180, (12, 11, 10), roof="flat", tank=True, wall="#9a7a5a", roofColor="#6a6258", shop=True,
               sign="#3a5a7a", lit=0.1)
    s.post((0, 11.12, -26.1), 0)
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
    s.row(22, 80, 78.5, -1, depth=(8, 10), height=(5, 7), gap=(4, 6), styles=houses)
    s.row(-80, -22, 78.5, -1, depth=(8, 10), height=(5, 7), gap=(4, 6), styles=houses)
    s.row(22, 80, 61.5, 1, depth=(8, 10), height=(5, 7), gap=(4, 6), styles=houses)
    s.row(-80, -22, 61.5, 1, depth=(8, 10), height=(5, 7), gap=(4, 6), styles=houses)
    # Garden fences, trees, parked cars, lamps.
    for side in (-1, 1):
        for z in range(-6, 60, 12):
            s.prop("fence", (side * 8.9, 0, z), **{"from": [0, 0, -4], "to": [0, 0, 4]}, style="wood", height=1.0)
            s.prop("tree", (side * 11.0, 0, z + 6), style="round")
    streets_props(s, -8, 64, [(-6.2, 90), (6.2, -90)], step=16,
                  cars=[(3.0, 10, 0, "carRed"), (-3.0, 28, 180, "carBlue"), (3.0, 46, 10, "#d8d0c0"), (-3.2, 88, 160, "carRed"),
                        (25, 71.5, 90, "#6a7a4a"), (-30, 68.5, -90, "carBlue")])
    s.prop("bus", (-48, 0, 70), 90, color="#c8a030")
    for x in (-60, -36, 36, 60):
        s.prop("lampPost", (x, 0.15, 65.7), 0)  # arms over the side street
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
    s.points("Spawn", [(-65, 10), (110, 20), (5, 65), (60, 10), (90, 60)])
    # Exits: doors of the square's shops.
    exits_on(s, square, 3)
    s.lights(lamps=[((0, 13, -29), [1.0, 0.75, 0.45], 0.5, 10)])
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


def gas():
    """Roadside gas station: pumps under a canopy, a diner, parked trucks; dusk, orange sky."""
    P = {"ground": "#8a6a4a", "patch": "#7a5a3e", "asphalt": "#3e3a3a", "sidewalk": "#9a8a78", "kerb": "#7a6e62",
         "marking": "#e8c860", "wall": "#b08060", "trim": "#e8d8c0", "roof": "#5a3a2a", "glass": "#2a2a34",
         "windowLit": "#ffc870", "door": "#4a2a1a", "leaves": "#5a6a30", "trunk": "#4a3020", "fence": "#8a6a48",
         "far": "#8a5a48", "farRoof": "#6a4030", "cloud": "#e89060", "pumpRed": "#b82a22", "carRed": "#9a2a24",
         "carBlue": "#2e4a6a", "concrete": "#a89888", "tank": "#b0a8a0", "sandbag": "#9a8a60", "sandbagDark": "#7d704d",
         "wood": "#8f613a", "woodDark": "#664429", "billboard": "#e8d0a0"}
    E = env([1.0, 0.62, 0.32], [11, 160, 0], 1.15, [0.45, 0.35, 0.55], [35, -20, 0], 0.3,
            [0.52, 0.38, 0.36], [0.86, 0.52, 0.36], 55, 250, [0.93, 0.56, 0.34])
    player = (-14.0, 15.95, -22.0)
    s = Scene("Gas", 202, P, E, player, (14, 20), {"Left": -40, "Right": 75, "Up": -20, "Down": 50}, (8.0, 1.75, -8.0), (4, 10))
    # A water tower at the roadside: the post is its catwalk.
    s.node("Tower", [{"kind": "waterTower", "height": 14.1, "color": "#b0a8a0"}], (-14, 0, -24))
    s.post((-14, 14.3, -22.0), 20)
    s.ground((0, -0.03, 80), (260, 280), surface="Dirt", patches=60)
    s.road((0, 0, 80), 230, width=12, sidewalk=2.5, gaps=[[-36, -4]])
    # The station's apron, canopy and pumps on the right of the highway.
    s.ground((24, 0.01, 60), (28, 34), color="#a89888", surface="Concrete", tiles=4)
    s.node("Canopy", [{"kind": "canopy", "size": [18, 5.5, 12]}], (24, 0.01, 58))
    for z in (53, 63):
        for x in (19, 29):
            s.prop("pump", (x, 0.01, z), 0)
    s.prop("poleSign", (11, 0, 40), -20, height=10, color="pumpRed")
    diner = s.building((28, 0, 86), 180, (20, 5, 10), shop=True, sign="#c83a2a", signGlow=True, awning="#c83a2a",
                       wall="#d8c8b0", lit=0.7, roofColor="#5a4a40")
    shop = s.building((44, 0, 60), -90, (10, 4.5, 8), shop=True, sign="#2e6a4a", signGlow=True, wall="#c0b090", lit=0.6)
    # Motel on the left, a garage further up, houses far off.
    motel = s.row(-60, -10, 50, 1, depth=(10, 10), height=(6, 6), gap=(0.2, 0.5),
                  styles=[{"wall": "#c89878", "lit": 0.35, "roofColor": "#6a3a2a", "awning": "#2e4a6a"}])
    s.building((-24, 0, 110), 90, (16, 7, 14), wall="#8a8a80", shop=True, sign="#d8a628", lit=0.3)
    houses = s.row(-70, 70, 150, -1, depth=(8, 12), height=(5, 9), gap=(4, 9),
                   styles=[{"roof": "gable", "wall": "#b89070", "roofColor": "#5a3a2a", "lit": 0.3}, {"wall": "#a08068", "lit": 0.25}])
    for x, z, yaw in [(8.5, 20, 0), (-8.5, 45, 180), (8.8, 100, 5)]:
        s.prop("truck", (x, 0, z), yaw, color=s.rng.choice(["carBlue", "#6a2a20", "#d8d0c0"]), stripe="pumpRed")
    for x, z, yaw, c in [(20, 74, 90, "carRed"), (30, 74, 95, "#d8d0c0"), (-30, 60, 180, "carBlue"), (-45, 60, 175, "#6a7a4a"),
                         (3.2, 70, 8, "carRed"), (-2.8, 120, 170, "#3a3a3a")]:
        s.prop("car", (x, 0, z), yaw, color=c, wreck=s.rng.random() < 0.4)
    for z in range(-6, 200, 18):
        s.prop("lampPost", (-7.3, 0.15, z), 90, height=7)
    for x, z in [(40, 30), (-40, 30), (50, 110), (-50, 120), (60, 90), (-60, 95)]:
        s.prop("tree", (x, 0, z), style="dead")
    s.prop("billboard", (-30, 0, 20), 30, size=[10, 4], height=6, color="billboard", accent="pumpRed")
    s.prop("billboard", (36, 0, 120), -30, size=[10, 4], height=6, color="#a8c0d0", accent="#2e4a6a")
    for k in range(6):
        s.prop("barrel", (40 + k * 0.8, 0.01, 44 + (k % 2) * 0.8), color="barrelOrange")
    for z in (30, 90, 140):
        s.prop("rubble", (s.rng.uniform(-4, 4), 0, z), count=12, radius=2)
    s.prop("fence", (50, 0, 70), **{"from": [0, 0, -20], "to": [0, 0, 20]}, style="chain", height=2)
    s.backdrop(34, (200, 300), (6, 16), lit=0.15)
    s.points("Birth", [(2, 40), (-3, 60), (3, 85), (-2, 110), (16, 48), (32, 48), (16, 70), (34, 70), (-20, 60), (-40, 62),
                       (0, 140), (20, 100), (-15, 90), (4, 170)])
    s.points("Patrol", [(0, 50), (24, 50), (24, 72), (0, 95), (-30, 62), (0, 130), (18, 110)])
    s.points("Refugee", [(22, 66), (26, 66), (-35, 63), (38, 74), (0, 78), (-12, 100)])
    s.points("Item", [(21, 56), (27, 61), (12, 48), (-20, 64), (3, 100), (-3, 30), (36, 52), (10, 120)])
    s.points("Spawn", [(110, 20), (5, 65), (90, 60), (-15, 105), (120, 60)])
    # The houses at the top of the highway face the post, their doors in sight for a siege;
    # the diner, the shop and the motel turn theirs from it.
    exits_on(s, sorted(houses, key=lambda b: abs(b["position"][0]))[:2], 2)
    exits_on(s, [diner, shop] + motel[1:2], 3)
    s.lights(lamps=[((24, 5, 58), [1.0, 0.85, 0.6], 0.8, 16), ((28, 4, 80), [1.0, 0.7, 0.4], 0.6, 12)], flicker=(1,))
    return s


def s3():
    """Downtown crossroads: tall shops, a bus stop, an overturned bus; overcast, grey-blue fog."""
    P = {"ground": "#6a6e72", "patch": "#5a5e62", "asphalt": "#45484e", "sidewalk": "#9a9ca0", "kerb": "#7e8084",
         "marking": "#e0e0d8", "wall": "#8a8c90", "trim": "#c8ccd0", "roof": "#4a4e56", "glass": "#28323e",
         "windowLit": "#f0e0b0", "door": "#3a3a40", "leaves": "#4a6040", "trunk": "#4a3a30", "far": "#7a8490",
         "farRoof": "#6a7480", "cloud": "#a8b0b8", "carRed": "#8a2a2a", "carBlue": "#2a4a6a", "busYellow": "#c8a030",
         "sandbag": "#8a8260", "sandbagDark": "#6d684d", "wood": "#7f5a3a", "woodDark": "#5a4029", "glassPale": "#7a8a98",
         "billboard": "#d0c8b0"}
    E = env([0.86, 0.9, 0.96], [55, 140, 0], 0.7, [0.6, 0.66, 0.75], [30, -40, 0], 0.35,
            [0.56, 0.6, 0.66], [0.6, 0.66, 0.74], 45, 220, [0.64, 0.7, 0.78])
    # The post at the roof's corner, over the parapets, so the avenue below is in view.
    player = (-16.2, 19.3, -6.2)
    # The low post turns far to its left: the zombies come round the corner of the block west
    # of it and strike from there.
    s = Scene("S3", 303, P, E, player, (16, 35), {"Left": -58, "Right": 90, "Up": -20, "Down": 55}, (-4.0, 1.75, 30.0), (0, 20),
              low_half=90)
    s.building((-22, 0, -12), 0, (14, 17.5, 14), wall="#7a7c80", roofColor="#4a4e56", lit=0.1, shop=True, sign="#a83a3a")
    s.corner_post(17.62, (-15.1, -5.1), (-1, -1))
    s.ground((0, -0.03, 40), (280, 280), color="#6a6e72", surface="Concrete", patches=30)
    s.road((0, 0, 40), 200, width=12, gaps=[[-14, 14]])
    s.road((0, 0.01, 40), 200, 90, width=12, gaps=[[-14, 14]], crossing=True)
    tall = [{"shop": True, "sign": c, "wall": w, "lit": 0.2, "awning": a, "floors": f} for c, w, a, f in
            [("#a83a3a", "#8a8c90", "#a83a3a", 6), ("#2a6a8a", "#9a8a78", "#2a6a8a", 8), ("#d8a628", "#7a7468", "#3a7a4a", 5),
             ("#3a3a3a", "#a09a90", "#8a3a6a", 7)]]
    fronts = []
    s.row(14, 100, 30.5, 1, depth=(12, 16), height=(16, 30), gap=(0.3, 1), styles=tall)
    s.row(-100, -14, 30.5, 1, depth=(12, 16), height=(16, 30), gap=(0.3, 1), styles=tall)
    fronts += s.row(14, 100, 49.5, -1, depth=(12, 16), height=(16, 34), gap=(0.3, 1), styles=tall)
    fronts += s.row(-100, -14, 49.5, -1, depth=(12, 16), height=(16, 34), gap=(0.3, 1), styles=tall)
    s.column(-40, 14, 14, -1, depth=(12, 16), height=(14, 26), styles=tall)
    avenue = s.column(68, 140, 14, -1, depth=(12, 16), height=(16, 32), styles=tall)
    s.column(68, 140, -14, 1, depth=(12, 16), height=(16, 32), styles=tall)
    s.prop("bus", (3, 0, 44), 70, overturned=True)
    s.prop("busStop", (-10.5, 0.15, 20), 90)
    s.prop("busStop", (10.5, 0.15, 62), -90)
    for x, z, yaw, c in [(-3, 10, 5, "carRed"), (4, 30, 190, "carBlue"), (-20, 37, 95, "#d8d0c0"), (25, 43, 270, "carRed"),
                         (-40, 43, 80, "#3a3a3a"), (3, 78, 0, "#d8d0c0"), (-3.5, 100, 175, "carBlue"), (45, 37, 92, "#6a6a40")]:
        s.prop("car", (x, 0, z), yaw, color=c, wreck=s.rng.random() < 0.5)
    for k in range(10):
        s.prop("rubble", (s.rng.uniform(-20, 20), 0, s.rng.uniform(30, 55)), count=10, radius=1.8)
    for x in (-10, 10):
        for z in range(-30, 120, 16):
            if 24 < z < 56:
                continue
            s.prop("lampPost", (x * 0.77, 0.15, z), 90 if x < 0 else -90)
    for x in range(-90, 100, 18):
        if abs(x) > 16:
            s.prop("lampPost", (x, 0.15, 33.3), 0)
            s.prop("tree", (x + 6, 0.15, 47.5), style="round", scale=0.8)
    for k in range(8):
        s.prop(s.rng.choice(["cone", "bin", "crate"]), (s.rng.uniform(-6, 6), 0, s.rng.uniform(30, 50)), s.rng.uniform(0, 360))
    s.prop("billboard", (-24, 17.62, -10), 20, size=[9, 4], height=2, color="billboard", accent="carBlue")
    s.backdrop(46, (190, 300), (20, 60), lit=0.05)
    s.points("Birth", [(2, 35), (-5, 50), (6, 60), (-25, 40), (25, 40), (45, 40), (-45, 40), (0, 80), (-4, 100), (4, 120),
                       (70, 40), (-70, 40), (-8, 28), (8, 52)])
    s.points("Patrol", [(0, 40), (30, 40), (-30, 40), (0, 70), (0, 110), (60, 40), (-60, 40),
                        # The crossing and the avenue below it, in the post's full view.
                        (-9, 15), (4, 18), (-12, 42), (14, 36), (-2, 44)])
    s.points("Refugee", [(-9, 22), (9, 60), (-20, 44), (20, 36), (-3, 90), (60, 44)])
    s.points("Item", [(-6, 34), (6, 46), (-15, 36), (15, 44), (0, 65), (-35, 44), (35, 36), (0, 95)])
    s.points("Spawn", [(0, 115), (0, 75), (5, 150), (110, -5), (35, 45)])
    exits_on(s, fronts[1:2] + fronts[-2:], 3)
    # The tall fronts along the crossing hide the cross street's doors but by the corner; the
    # avenue's shops face the post, their doors in plain sight for a siege.
    exits_on(s, avenue[1:3], 2)
    s.lights()
    return s


def s4():
    """Market street at night: stalls and awnings, narrow alleys, cold moonlight, street lamps."""
    P = {"ground": "#2a2c30", "patch": "#222428", "asphalt": "#34363c", "sidewalk": "#5a5a5e", "kerb": "#4a4a50",
         "marking": "#8a8a80", "wall": "#5a5460", "trim": "#8a8490", "roof": "#3a3440", "glass": "#1a1e28",
         "windowLit": "#ffc060", "door": "#2a2028", "leaves": "#2a3a30", "trunk": "#2a2420", "far": "#2a3040",
         "farRoof": "#222838", "cloud": "#303848", "awning": "#8a2a3a", "goodsA": "#b86a2a", "goodsB": "#5a8a3a",
         "goodsC": "#c8a838", "lampLight": "#ffd080", "sandbag": "#6a6450", "sandbagDark": "#54503e", "wood": "#5f452e",
         "woodDark": "#44301e", "lampPost": "#2a2c30", "carRed": "#6a2424", "carBlue": "#24344a"}
    E = env([0.55, 0.65, 0.95], [50, 220, 0], 0.55, [0.9, 0.7, 0.45], [30, 20, 0], 0.25,
            [0.26, 0.28, 0.38], [0.1, 0.13, 0.2], 30, 170, [0.07, 0.09, 0.15])
    player = (0.0, 11.07, -21.0)
    s = Scene("S4", 404, P, E, player, (14, 0), {"Left": -55, "Right": 55, "Up": -20, "Down": 55}, (0.0, 1.75, -6.0), (6, 0))
    s.building((0, 0, -24), 180, (14, 9.3, 8), wall="#4a4450", lit=0.3, roofColor="#3a3440")
    s.post((0, 9.42, -21.0), 0)
    s.ground((0, -0.03, 60), (220, 240), color="#2a2c30", surface="Concrete", patches=20)
    s.road((0, 0, 55), 130, width=7, sidewalk=2.5, markings=False, gaps=[[-24.5, -19.5], [10.5, 15.5]])
    styles = [{"shop": True, "awning": a, "sign": sg, "signGlow": True, "lit": 0.55, "wall": w, "floors": f}
              for a, sg, w, f in [("#8a2a3a", "#2a4a6a", "#5a5460", 3), ("#2a6a5a", "#8a3a2a", "#625a50", 2),
                                  ("#8a6a2a", "#3a2a5a", "#4e4a58", 3), ("#3a3a7a", "#7a5a2a", "#5a5050", 2)]]
    front = []
    for z0, z1 in ((-16, 30.5), (35.5, 65.5), (70.5, 120)):
        front += s.column(z0, z1, 8.5, -1, depth=(9, 12), height=(7, 12), gap=(0.2, 0.6), styles=styles)
        front += s.column(z0, z1, -8.5, 1, depth=(9, 12), height=(7, 12), gap=(0.2, 0.6), styles=styles)
    # Alleys across the market at z = 33 and z = 68.
    for z in (33, 68):
        s.ground((0, 0, z), (120, 5), color="#3a3a3e", surface="Concrete")
    for x0, x1 in ((-80, -22), (22, 80)):
        s.row(x0, x1, 35.5, -1, depth=(10, 12), height=(8, 14), styles=styles)
        s.row(x0, x1, 65.5, 1, depth=(10, 12), height=(8, 14), styles=styles)
    end = s.row(-80, 80, 120, -1, depth=(10, 14), height=(10, 18), gap=(0.2, 0.5), styles=styles)
    for z in range(-4, 100, 7):
        if 28 < z < 38 or 63 < z < 73:
            continue
        for x, yaw in ((-2.2, 90), (2.2, -90)):
            if s.rng.random() < 0.8:
                color, lamp = s.rng.choice(["awning", "#2a6a5a", "#8a6a2a", "#3a3a7a"]), s.rng.random() < 0.5
                # The first twenty units in front of the low post stay open: a zombie coming
                # down the pavement behind the stalls is seen before it is at the post.
                if z > 20:
                    s.prop("stall", (x, 0, z), yaw, color=color, lamp=lamp)
    for z in range(0, 110, 12):
        s.prop("lampPost", (-5.3, 0.15, z), 90, height=4.5)
        s.prop("lampPost", (5.3, 0.15, z + 6), -90, height=4.5)
    for k in range(14):
        s.prop(s.rng.choice(["crate", "bin", "crate", "barrel"]), (s.rng.choice([-5.8, 5.8]), 0.15, s.rng.uniform(-5, 100)),
               s.rng.uniform(0, 360), **({"color": "#3a5a3a"} if False else {}))
    for x in (-30, -20, 20, 30):
        s.prop("crate", (x, 0, 33.5), 15, size=0.9)
    s.prop("car", (-40, 0, 68), 90, color="carRed", wreck=True)
    s.prop("car", (35, 0, 67.5), -85, color="carBlue")
    s.backdrop(40, (150, 250), (12, 30), lit=0.35)
    s.points("Birth", [(0, 20), (0, 40), (1, 55), (-1, 80), (0, 100), (-20, 33), (20, 33), (-40, 33), (40, 33), (-25, 68),
                       (25, 68), (0, 112), (-50, 68), (50, 68)])
    s.points("Patrol", [(0, 30), (0, 50), (0, 75), (-30, 33), (30, 33), (-30, 68), (30, 68), (0, 105),
                        # The market street itself, the one long view from the post.
                        (0, 58), (0, 93), (0, 116), (0, 35), (0, 66)])
    s.points("Refugee", [(0, 45), (0, 62), (-15, 68), (15, 33), (0, 88), (-10, 33), (3, 52), (-3, 75), (3, 100)])
    s.points("Item", [(0, 28), (-12, 33), (12, 68), (0, 70), (-35, 33), (35, 68), (0, 92), (0, 12)])
    s.points("Spawn", [(85, 40), (65, 15), (45, 68), (0, 100), (-5, 55)])
    exits_on(s, front[2:3] + front[len(front) // 2 + 3:len(front) // 2 + 5], 3)
    # The stalls hide the shop doors along the street; the shops across its end face the post.
    exits_on(s, sorted(end, key=lambda b: abs(b["position"][0]))[:2], 2)
    lamps = [((-4.2, 4.1, z), [1.0, 0.78, 0.45], 0.9, 9) for z in (12, 36, 60)] + \
            [((4.2, 4.1, z), [1.0, 0.78, 0.45], 0.9, 9) for z in (18, 54, 90)]
    s.lights(lamps=lamps, flicker=(1, 4))
    return s


def s5():
    """Hillside park: a fountain, trees, benches, a bandstand; dawn, pale pink fog."""
    P = {"ground": "#7a8a5a", "patch": "#6a7a4c", "asphalt": "#5a5658", "sidewalk": "#c0b0a8", "kerb": "#a09088",
         "marking": "#e8e0d8", "wall": "#c8b0a8", "trim": "#f0e4dc", "roof": "#6a4a52", "glass": "#3a3448",
         "windowLit": "#ffd8a0", "door": "#5a3a3a", "leaves": "#6a8a4a", "trunk": "#5a4030", "fence": "#3a3a3a",
         "far": "#b898a0", "farRoof": "#a08890", "cloud": "#f0c8c8", "stone": "#c8bcb4", "water": "#7aa0b8",
         "sandbag": "#a09070", "sandbagDark": "#857558", "wood": "#8f613a", "woodDark": "#664429", "path": "#c8b8a8"}
    E = env([1.0, 0.78, 0.72], [14, 110, 0], 0.95, [0.6, 0.62, 0.85], [40, -60, 0], 0.3,
            [0.6, 0.52, 0.56], [0.9, 0.74, 0.76], 50, 240, [0.95, 0.8, 0.82])
    player = (0.0, 14.77, -33.0)
    s = Scene("S5", 505, P, E, player, (12, 0), {"Left": -60, "Right": 60, "Up": -20, "Down": 50}, (0.0, 1.75, -14.0), (6, 0))
    museum = s.building((0, 0, -38), 180, (20, 13, 12), wall="#d8c8c0", roofColor="#8a7a78", lit=0.05, tank=False)
    s.post((0, 13.12, -33.0), 0)
    s.ground((0, -0.03, 60), (260, 280), color="ground", surface="Dirt", patches=80)
    # Paths: a main walk up the hill and a ring round the fountain.
    s.ground((0, 0.0, 30), (6, 88), color="path", surface="Concrete", tiles=3)
    s.ground((0, 0.0, 60), (90, 6), color="path", surface="Concrete", tiles=3)
    s.ground((0, 0.005, 60), (26, 26), color="path", surface="Concrete", tiles=3)
    s.prop("fountain", (0, 0.01, 60), radius=5)
    s.node("Bandstand", [{"kind": "bandstand", "radius": 5}], (-30, 0, 95))
    s.ground((-30, 0.0, 78), (5, 30), color="path", surface="Concrete", tiles=3)
    s.ground((30, 0.0, 90), (5, 60), color="path", surface="Concrete", tiles=3)
    for k in range(70):
        x, z = s.rng.uniform(-100, 100), s.rng.uniform(-10, 150)
        if abs(x) < 6 or (abs(z - 60) < 16 and abs(x) < 50) or (abs(x + 30) < 9 and 70 < z < 104) or (abs(x - 30) < 5 and z > 58):
            continue
        s.prop("tree", (x, 0, z), style=s.rng.choice(["round", "round", "pine"]), scale=s.rng.uniform(0.9, 1.5))
    for z in range(0, 56, 10):
        s.prop("bench", (-4.2, 0, z), 90)
        s.prop("lampPost", (4.2, 0, z + 5), -90, height=4.5, on=False)
    for x in (-20, -10, 10, 20):
        s.prop("bench", (x, 0, 64.2), 180)
    # Hedges along the walk up the hill, flower beds round the fountain.
    for side in (-1, 1):
        for z0, z1 in ((-8, 20), (24, 44)):
            s.node("Hedge", [{"kind": "wall", "from": [side * 6.2, 0, z0], "to": [side * 6.2, 0, z1], "height": 0.9,
                              "thickness": 0.9, "color": "#4a6a38", "surface": "Tree"}])
    beds = []
    for k in range(10):
        a = k * math.pi / 5 + 0.3
        x, z = math.sin(a) * 17, 60 + math.cos(a) * 17
        if abs(x) < 5 or abs(z - 60) < 5:
            continue
        beds.append({"shape": "cylinder", "color": "#5a4a38", "position": [x, 0.1, z], "radius": 1.8, "height": 0.2, "segments": 10})
        for j in range(5):
            beds.append({"shape": "sphere", "color": ["#e87a9a", "#f0d060", "#f4f1ea"][(k + j) % 3],
                         "position": [x + math.sin(j * 1.3) * 1.1, 0.3, z + math.cos(j * 1.3) * 1.1], "radius": 0.35,
                         "segments": 6, "rings": 4})
    s.nodes.append({"name": "FlowerBeds", "layer": NEAR, "parts": beds})
    s.prop("fence", (0, 0, 0), **{"from": [-100, 0, -12], "to": [-6, 0, -12]}, style="wood", height=1.2, color="#3a3a3a")
    s.prop("fence", (0, 0, 0), **{"from": [6, 0, -12], "to": [100, 0, -12]}, style="wood", height=1.2, color="#3a3a3a")
    houses = [{"roof": "gable", "wall": w, "roofColor": r, "lit": 0.2} for w, r in
              [("#d8b8b0", "#6a4a52"), ("#c8c0b0", "#5a5060"), ("#e0d0c0", "#7a5040")]]
    s.row(-110, 110, 160, -1, depth=(8, 10), height=(6, 9), gap=(3, 6), styles=houses)
    gate = s.column(20, 150, 112, -1, depth=(8, 10), height=(6, 9), gap=(3, 6), styles=houses)
    gate += s.column(20, 150, -112, 1, depth=(8, 10), height=(6, 9), gap=(3, 6), styles=houses)
    s.backdrop(34, (200, 300), (8, 20), lit=0.12)
    s.points("Birth", [(2, 20), (-2, 40), (12, 60), (-12, 60), (0, 75), (-30, 80), (30, 70), (30, 100), (-40, 60), (40, 60),
                       (0, 120), (-60, 100), (60, 110), (20, 30)])
    s.points("Patrol", [(0, 30), (0, 50), (-20, 60), (20, 60), (-30, 86), (30, 85), (0, 90)])
    s.points("Refugee", [(-3, 45), (8, 66), (-8, 66), (-26, 88), (30, 95), (-45, 60)])
    s.points("Item", [(2.2, 25), (-2.2, 48), (14, 55), (-14, 55), (-30, 72), (30, 78), (0, 100), (-50, 62)])
    s.points("Spawn", [(90, 60), (-15, 105), (-105, 50), (80, 95), (75, 35)])
    exits_on(s, gate[1:2] + gate[-2:-1] + [museum], 2)
    s.lights()
    return s


def bolts(s, count=3):
    """The lightning's bolt shapes: jagged glowing strokes, hidden until a flash."""
    out = []
    for b in range(count):
        parts, x, y = [], 0.0, 0.0
        for k in range(7):
            nx, ny = x + s.rng.uniform(-4, 4), y - s.rng.uniform(5, 9)
            L = math.hypot(nx - x, ny - y)
            ang = math.degrees(math.atan2(nx - x, ny - y))
            parts.append({"shape": "box", "color": "#e8f0ff", "position": [(x + nx) / 2, (y + ny) / 2, 0],
                          "rotation": [0, 0, -ang], "size": [0.8, L + 0.4, 0.3]})
            x, y = nx, ny
        out.append({"name": "Bolt%d" % (b + 1), "active": False, "layer": FAR, "glowParts": parts, "glow": 1.0,
                    "castShadows": False, "components": [{"type": "LookAtCamera"}]})
    return out


def repairs():
    """Repair yard: hangar, cranes, containers, scrap cars; storm with lightning, dark green-grey."""
    P = {"ground": "#4a524a", "patch": "#3e463e", "asphalt": "#3a3e3c", "sidewalk": "#5e645e", "kerb": "#4e544e",
         "marking": "#c8c060", "wall": "#5a6460", "trim": "#7a847e", "roof": "#3a423e", "glass": "#1e2624",
         "windowLit": "#e8e0a0", "door": "#2e3432", "leaves": "#3a4a38", "trunk": "#3a3028", "far": "#3a4440",
         "farRoof": "#2e3834", "cloud": "#3a4440", "containerRed": "#7a3a2c", "containerBlue": "#2c4a6a",
         "craneYellow": "#c8a030", "concrete": "#6a706a", "carRed": "#6a2a24", "carBlue": "#2a3a4a",
         "sandbag": "#6a6650", "sandbagDark": "#54523e", "wood": "#6f523a", "woodDark": "#503a29", "rust": "#6a3a24"}
    E = env([0.62, 0.72, 0.68], [48, 160, 0], 0.55, [0.5, 0.58, 0.62], [30, -30, 0], 0.3,
            [0.32, 0.37, 0.35], [0.2, 0.25, 0.23], 35, 190, [0.17, 0.21, 0.2])
    player = (-18.0, 21.85, -17.6)
    # The low post stands by the shop's east corner. West of the shop, where it stood, the
    # zombies' ways all ran round the shop's far side: out of sight on their last forty units,
    # they came out at the post together a dozen units off.
    s = Scene("Repairs", 606, P, E, player, (18, 25), {"Left": -30, "Right": 80, "Up": -20, "Down": 55}, (20.0, 1.75, 2.0), (6, 20))
    # The post is the cab of the yard's tower crane.
    s.node("Crane", [{"kind": "crane", "height": 20.5, "jib": 28, "hook": 22, "drop": 12}], (-18, 0, -17.6), -70)
    s.ground((0, -0.03, 60), (260, 280), color="ground", surface="Dirt", patches=50)
    s.ground((10, 0, 50), (90, 110), color="concrete", surface="Concrete", tiles=6)
    hangar = s.node("Hangar", [{"kind": "hangar", "size": [30, 11, 22], "sign": "#c8a030"}], (30, 0, 80), 180)
    hangar2 = s.node("Hangar", [{"kind": "hangar", "size": [24, 9, 18], "wall": "#4a5a58"}], (-35, 0, 70), -90)
    colors = ["containerRed", "containerBlue", "#3a6a3a", "#8a6a2a", "#5a5a5a"]
    for row, z in enumerate((28, 40, 110, 122)):
        for k in range(5):
            x = -20 + k * 7.5 + s.rng.uniform(-0.4, 0.4)
            if s.rng.random() < 0.25:
                continue
            s.prop("container", (x, 0, z), 90 + s.rng.uniform(-4, 4), color=s.rng.choice(colors))
            if s.rng.random() < 0.4:
                s.prop("container", (x, 2.6, z), 90 + s.rng.uniform(-8, 8), color=s.rng.choice(colors))
    for k in range(9):
        s.prop("car", (s.rng.uniform(-10, 45), 0, s.rng.uniform(50, 65)), s.rng.uniform(0, 360),
               color=s.rng.choice(["carRed", "carBlue", "#5a5a40", "#4a4a4a"]), wreck=True)
    for k in range(14):
        s.prop("barrel", (s.rng.uniform(-25, 50), 0, s.rng.uniform(10, 100)), color=s.rng.choice(["rust", "#3a5a3a", "barrelOrange"]))
        s.prop("rubble", (s.rng.uniform(-25, 50), 0, s.rng.uniform(10, 100)), count=8, radius=1.5, color="#5a5a50", color2="#6a4a30")
    s.prop("truck", (40, 0, 40), 80, color="#3a4a3a", cargo="#6a706a")
    # Scrap piles: wrecks stacked two high, tyres, drums, a workshop shed and its lit windows.
    for x, z in [(-2, 75), (4, 78), (48, 85), (-20, 100)]:
        s.prop("car", (x, 0, z), s.rng.uniform(0, 360), color=s.rng.choice(["carRed", "carBlue", "#5a5a40"]), wreck=True)
        s.prop("car", (x + 0.3, 1.7, z + 0.2), s.rng.uniform(0, 360), color=s.rng.choice(["carRed", "carBlue", "#5a5a40"]), wreck=True)
    s.building((10, 0, 8), 180, (14, 5, 8), wall="#5a6460", lit=0.6, shop=True, sign="#c8a030", roofColor="#3a423e")
    s.building((-28, 0, 30), 90, (10, 6, 8), wall="#4e5854", lit=0.5, roofColor="#3a423e")
    for k in range(12):
        s.prop("crate", (s.rng.uniform(-20, 50), 0, s.rng.uniform(15, 110)), s.rng.uniform(0, 90), size=s.rng.uniform(0.7, 1.2))
    for k in range(8):
        s.prop("cone", (s.rng.uniform(-15, 40), 0, s.rng.uniform(20, 60)))
    s.node("Crane", [{"kind": "crane", "height": 24, "jib": 30, "hook": 18, "drop": 16}], (45, 0, 115), -150)
    s.prop("fence", (0, 0, 0), **{"from": [-35, 0, 130], "to": [55, 0, 130]}, style="chain", height=2.5)
    # The side fence meets the back one: no gap at the corner for a zombie to wander into and
    # stand behind the hangar.
    s.prop("fence", (0, 0, 0), **{"from": [55, 0, 0], "to": [55, 0, 130]}, style="chain", height=2.5)
    for z in range(0, 130, 22):
        s.prop("lampPost", (-28, 0, z), 90, height=8)
    s.row(-90, 90, 160, -1, depth=(14, 20), height=(8, 14), gap=(2, 5), styles=[{"wall": "#4e5854", "lit": 0.08}])
    s.backdrop(36, (190, 290), (10, 24), lit=0.04)
    # Every birth point is inside the fences (one beyond them sent wanderers to the corner).
    s.points("Birth", [(-10, 20), (0, 50), (10, 70), (-20, 90), (25, 35), (-5, 100), (20, 100), (40, 55), (-15, 60), (20, 127),
                       (45, 20), (0, 118), (30, 125), (-25, 118)])
    s.points("Patrol", [(0, 35), (20, 50), (-10, 80), (10, 100), (35, 95), (0, 125), (-25, 40)])
    # Refugees stand in the open: between the container rows the zombies at them were hidden.
    s.points("Refugee", [(-12, 48), (15, 92), (-22, 95), (40, 30), (7, 97), (-3, 68)])
    s.points("Item", [(0, 46), (-8, 34), (12, 34), (18, 66), (-15, 88), (5, 104), (35, 60), (-20, 116)])
    s.points("Spawn", [(-15, 105), (35, 65), (5, 55), (-60, 50), (-5, 125)])
    exits_on(s, [hangar, hangar2], 2)
    s.lights(lamps=[((-26.9, 7.4, z), [0.9, 0.95, 0.8], 0.7, 12) for z in (22, 66)], flicker=(0, 1))
    # Lightning: a cold flash light and the bolts, 75 units out over the yard.
    sky = {"name": "Lightning", "position": [player[0], 0, player[2]], "rotation": [0, 25, 0], "layer": FAR,
           "children": bolts(s) + [{"name": "Flash", "rotation": [60, 200, 0],
                                     "components": [{"type": "DirectionalLight", "color": [0.8, 0.86, 1.0], "intensity": 2, "shadows": False}]}],
           "components": [{"type": "LightningScript", "light": "Lightning/Flash", "bolts": ["Lightning/Bolt1", "Lightning/Bolt2", "Lightning/Bolt3"],
                           "lightningBackgroundColor": [0.62, 0.68, 0.72, 1], "minSize": 0.8, "maxSize": 1.6}]}
    s.nodes.append(sky)
    return s


def dock():
    """Harbour quay at night: warehouses, containers, cranes, a moored ship; fog under sodium lamps."""
    P = {"ground": "#3a3632", "patch": "#302c28", "asphalt": "#36322e", "sidewalk": "#56504a", "kerb": "#48423c",
         "marking": "#c8a040", "wall": "#5a4e44", "trim": "#7a6a5a", "roof": "#3a322c", "glass": "#1e1a18",
         "windowLit": "#ffb050", "door": "#2a2420", "far": "#3a2e26", "farRoof": "#30261e", "cloud": "#4a3a2e",
         "containerRed": "#7a3424", "containerBlue": "#24445e", "craneYellow": "#b88a28", "concrete": "#5a544c",
         "water": "#141c20", "ripple": "#2a2a22", "hull": "#2a3038", "hullRed": "#6a2420", "lampLight": "#ffa040",
         "lampPost": "#2a2622", "carRed": "#5a2420", "carBlue": "#20303e", "sandbag": "#6a6048", "sandbagDark": "#544a38",
         "wood": "#5f452e", "woodDark": "#44301e"}
    E = env([1.0, 0.7, 0.4], [40, 200, 0], 0.45, [0.4, 0.45, 0.6], [50, 40, 0], 0.25,
            [0.34, 0.28, 0.24], [0.24, 0.18, 0.13], 25, 160, [0.16, 0.12, 0.09])
    player = (-10.6, 15.47, -20.4)
    s = Scene("Dock", 707, P, E, player, (14, 25), {"Left": -25, "Right": 80, "Up": -20, "Down": 55}, (-6.0, 1.75, 0.0), (6, 30))
    s.building((-16, 0, -24), 180, (14, 13.7, 10), wall="#4a4038", lit=0.2, roofColor="#3a322c")
    s.post((-10.6, 13.82, -20.4), 25)
    # The quay: concrete along Z, the water to the right (+X), the ship moored alongside.
    # The quay walks up to the warehouses' backs and no farther: the yard strip behind them is
    # paved but no way (a zombie that wandered round there walked two minutes out of sight).
    s.ground((-3.5, -0.03, 60), (67, 240), color="concrete", surface="Concrete", tiles=5, patches=30)
    s.ground((-43.5, -0.03, 60), (13, 240), color="concrete", surface="Concrete", tiles=1, patches=4, walkable=False)
    s.node("Harbour", [{"kind": "water", "size": [300, 300]}], (180, -1.5, 60), layer=FAR, castShadows=False)
    s.node("QuayEdge", [{"kind": "wall", "from": [30, -1.6, -60], "to": [30, -1.6, 180], "height": 1.6, "thickness": 0.6, "color": "#4a443c"}])
    s.node("Ship", [{"kind": "ship", "length": 90, "beam": 16}], (44, -1.5, 70), layer=NEAR)
    warehouses = s.column(-30, 170, -22, 1, depth=(16, 20), height=(9, 13), gap=(1, 3),
                          styles=[{"wall": "#5a4e44", "lit": 0.25, "sign": "#6a4a2a", "signGlow": True},
                                  {"wall": "#4a4440", "lit": 0.2, "shop": True}])
    colors = ["containerRed", "containerBlue", "#3a5a3a", "#7a6a2a"]
    for z0 in (20, 50, 95, 125):
        for k in range(3):
            for j in range(2):
                if s.rng.random() < 0.2:
                    continue
                x = -4 + j * 8.0
                s.prop("container", (x, 0, z0 + k * 2.6), 0, color=s.rng.choice(colors))
                if s.rng.random() < 0.5:
                    s.prop("container", (x, 2.6, z0 + k * 2.6), s.rng.uniform(-3, 3), color=s.rng.choice(colors))
    for z in (15, 60, 110, 150):
        s.node("Crane", [{"kind": "crane", "height": 26, "jib": 34, "hook": 26, "drop": 20, "color": "craneYellow"}], (24, 0, z), 90)
    for z in range(-10, 180, 8):
        s.prop("bin", (28.5, 0, z), 0, style="can", color="#2a2622")  # bollards
    for z in range(-6, 180, 14):
        s.prop("lampPost", (26, 0, z), -90, height=7, light="lampLight")
        s.prop("lampPost", (-13, 0, z + 7), 90, height=7, light="lampLight")
    for k in range(10):
        s.prop(s.rng.choice(["crate", "barrel", "crate"]), (s.rng.uniform(-12, 26), 0, s.rng.uniform(5, 170)), s.rng.uniform(0, 360),
               **({"color": "rust"} if False else {}))
    s.prop("truck", (10, 0, 80), 5, color="#3a3028", cargo="containerBlue")
    s.prop("car", (-8, 0, 40), 10, color="carRed")
    s.prop("car", (14, 0, 140), 190, color="carBlue", wreck=True)
    s.backdrop(30, (170, 260), (10, 26), lit=0.3, angle=(-75, 20))
    s.points("Birth", [(0, 30), (12, 40), (-8, 60), (16, 75), (4, 90), (-8, 110), (16, 120), (0, 140), (-10, 160), (20, 25),
                       (20, 100), (-10, 85), (8, 165), (20, 150)])
    s.points("Patrol", [(0, 40), (15, 60), (-8, 80), (15, 110), (0, 135), (18, 160),
                        # The open quay by the warehouses and by the water, where a pacing zombie stays in view.
                        (-16, 50), (22, 88)])
    s.points("Refugee", [(5, 45), (18, 90), (-9, 100), (10, 130), (-9, 35), (20, 140)])
    s.points("Item", [(10, 20), (-9, 50), (18, 55), (5, 105), (-9, 130), (18, 135), (0, 70), (10, 155)])
    # The last two are for the refugees' stages: out in the open quay in front of the post and
    # halfway up the warehouses' street, far from the refugee spots and seen from the post.
    s.points("Spawn", [(-10, 85), (-20, 120), (10, 70), (-10, 60), (20, 120), (20, -5), (-12, 90)])
    exits_on(s, warehouses[2:3] + warehouses[5:7], 3)
    lamps = [((24.9, 6.4, z), [1.0, 0.6, 0.25], 1.0, 14) for z in (22, 64, 106)]
    s.lights(lamps=lamps, flicker=(2,))
    return s


SCENES = {"S1": s1, "Gas": gas, "S3": s3, "S4": s4, "S5": s5, "Repairs": repairs, "Dock": dock}


def main(write):
    for tag, fn in SCENES.items():
        s = fn()
        write(tag, s.finish())
