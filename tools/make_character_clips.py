#!/usr/bin/env python3
"""Writes the joint-rotation clips of the zombie and refugee figures (content/Animators/Clips/).

Angles are Euler degrees (pitch x, yaw y, roll z) on top of each kind's standing posture; a
negative pitch swings a limb forward. Walks and runs are built from one gait function whose
stride matches the ground speed the animator scales them to (walk: 1 unit/s, run: 3.5 units/s,
refugee walk 1.6), so feet do not slide; idles sway the weight from foot to foot.
"""
import json
import math
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Animators", "Clips")


def keys(fn, duration, n):
    return [[round(duration * i / n, 4)] + [round(v, 2) for v in fn(i / n)] for i in range(n)]


def clip(name, duration, loop, joints, pelvis=None, n=12, posture=1.0):
    out = {"duration": duration, "loop": loop, "joints": {}}
    if posture != 1.0:
        out["posture"] = posture
    for j, fn in joints.items():
        out["joints"][j] = keys(fn, duration, n) if loop else keys(fn, duration, n) + [[duration] + [round(v, 2) for v in fn(1.0)]]
    if pelvis:
        out["pelvis"] = keys(pelvis, duration, n) if loop else keys(pelvis, duration, n) + [[duration] + [round(v, 3) for v in pelvis(1.0)]]
    with open(os.path.join(OUT, name + ".json"), "w", newline="\n") as f:
        json.dump(out, f, separators=(",", ":"))
        f.write("\n")


S = lambda p: math.sin(2 * math.pi * p)
C = lambda p: math.cos(2 * math.pi * p)


def gait(swing, knee, arm, bob, lean=0.0, armBend=10, drag=0.0, sway=3.0, headTurn=0.0, limp=0.0):
    """A walk cycle: phase 0 left leg forward. drag > 0 makes the right foot scuff (shamble)."""
    def leg(side):
        ph = 0.0 if side == "L" else 0.5
        a = swing * (1 - (limp if side == "R" else 0))
        up = lambda p: (-a * S(p + ph), 0, 0)
        lo = lambda p: (knee * max(0.0, S(p + ph + 0.2)) + 4 + (drag * max(0.0, -S(p + ph)) if side == "R" else 0), 0, 0)
        return up, lo
    luL, llL = leg("L")
    luR, llR = leg("R")
    joints = {
        "LegUpperL": luL, "LegLowerL": llL, "LegUpperR": luR, "LegLowerR": llR,
        "ArmUpperL": lambda p: (arm * S(p + 0.5), 0, -3), "ArmUpperR": lambda p: (arm * S(p), 0, 3),
        "ArmLowerL": lambda p: (-armBend - 6 * max(0.0, S(p)), 0, 0), "ArmLowerR": lambda p: (-armBend - 6 * max(0.0, S(p + 0.5)), 0, 0),
        "Spine": lambda p: (lean + 2 * S(2 * p), 6 * S(p), sway * S(p)),
        "Neck": lambda p: (0, headTurn * S(p * 0.5), -sway * 0.6 * S(p)),
        "Head": lambda p: (-2 * S(2 * p), headTurn * 0.5 * S(p * 0.5), 0),
        "Pelvis": lambda p: (0, -8 * S(p), sway * 0.8 * S(p)),
    }
    pelvis = lambda p: (0.02 * sway / 3 * S(p), -bob * abs(C(p)), 0)
    return joints, pelvis


def zombies():
    # Four walk styles: a slow shamble, a dragging foot, a lurching stagger, a stiff march.
    styles = [
        dict(swing=22, knee=30, arm=8, bob=0.04, lean=4, armBend=10, drag=10, sway=4),
        dict(swing=20, knee=26, arm=4, bob=0.05, lean=8, armBend=20, drag=18, sway=6, limp=0.5),
        dict(swing=26, knee=34, arm=14, bob=0.06, lean=2, armBend=6, sway=8, headTurn=20),
        dict(swing=24, knee=22, arm=18, bob=0.03, lean=-2, armBend=4, sway=2),
    ]
    for i, st in enumerate(styles):
        j, p = gait(**st)
        clip("zombie_walk%d" % i, 1.4, True, j, p)
    j, p = gait(swing=46, knee=70, arm=36, bob=0.09, lean=16, armBend=40, sway=6)
    clip("zombie_run", 0.72, True, j, p)
    # Idle: weight shifting from foot to foot, head rolling, arms hanging and twitching.
    clip("zombie_idle", 3.0, True, {
        "Pelvis": lambda p: (0, 4 * S(p), 4 * S(p)),
        "Spine": lambda p: (3 + 3 * S(2 * p), 3 * S(p), -3 * S(p)),
        "Neck": lambda p: (0, 14 * S(p + 0.2), 6 * S(p)),
        "Head": lambda p: (4 * S(2 * p), 8 * S(p + 0.3), 8 * S(p + 0.1)),
        "ArmUpperL": lambda p: (6 * S(p + 0.3), 0, -4 - 3 * S(p)),
        "ArmUpperR": lambda p: (6 * S(p), 0, 4 + 3 * S(p)),
        "ArmLowerL": lambda p: (-10 - 6 * S(2 * p), 0, 0), "ArmLowerR": lambda p: (-8 - 6 * S(2 * p + 0.3), 0, 0),
        "LegUpperL": lambda p: (-3 * S(p), 0, -2 * S(p)), "LegUpperR": lambda p: (3 * S(p), 0, -2 * S(p)),
        "LegLowerL": lambda p: (6 + 4 * max(0.0, S(p)), 0, 0), "LegLowerR": lambda p: (6 + 4 * max(0.0, -S(p)), 0, 0),
    }, lambda p: (0.03 * S(p), -0.01 * abs(S(p)), 0))

    # Attack: both arms swing up over the head and club down at 0.55 s (the blow).
    def raise_(p):
        return -150 * math.sin(math.pi * min(1.0, p / 0.4)) if p < 0.4 else -150 + 190 * min(1.0, (p - 0.4) / 0.12) if p < 0.62 else 40 * (1 - (p - 0.62) / 0.38)
    def lean(p):
        return -8 if p < 0.4 else -8 + 38 * min(1.0, (p - 0.4) / 0.12) if p < 0.62 else 30 * (1 - (p - 0.62) / 0.38)
    clip("zombie_attack", 1.1, False, {
        "ArmUpperL": lambda p: (max(-160, raise_(p) if p >= 0.4 else -150 * min(1.0, p / 0.4)), 0, -10),
        "ArmUpperR": lambda p: (max(-160, raise_(p) if p >= 0.4 else -150 * min(1.0, p / 0.4)), 0, 10),
        "ArmLowerL": lambda p: (-30, 0, 0), "ArmLowerR": lambda p: (-30, 0, 0),
        "Spine": lambda p: (lean(p), 0, 0), "Head": lambda p: (-10, 0, 0),
        "LegUpperL": lambda p: (-18, 0, 0), "LegUpperR": lambda p: (12, 0, 0), "LegLowerL": lambda p: (16, 0, 0), "LegLowerR": lambda p: (8, 0, 0),
    }, lambda p: (0, -0.05 * math.sin(math.pi * p), 0.04 * math.sin(math.pi * p)), n=22)
    clip("zombie_attackend", 2.0, True, {
        "Spine": lambda p: (10 + 4 * S(p), 0, 0), "Head": lambda p: (-6, 10 * S(p), 0),
        "ArmUpperL": lambda p: (10 + 5 * S(p), 0, -6), "ArmUpperR": lambda p: (10 - 5 * S(p), 0, 6),
        "ArmLowerL": lambda p: (-20, 0, 0), "ArmLowerR": lambda p: (-20, 0, 0),
        "LegUpperL": lambda p: (-10, 0, 0), "LegUpperR": lambda p: (8, 0, 0), "LegLowerL": lambda p: (10, 0, 0),
    })
    # Hit: a flinch backwards, head snapping.
    f = lambda p: math.sin(math.pi * min(1.0, p * 1.6)) * (1 - p)
    clip("zombie_hit", 0.5, False, {
        "Spine": lambda p: (-28 * f(p), 0, 8 * f(p)), "Head": lambda p: (-30 * f(p), 0, 14 * f(p)), "Neck": lambda p: (-10 * f(p), 0, 0),
        "ArmUpperL": lambda p: (30 * f(p), 0, -30 * f(p)), "ArmUpperR": lambda p: (24 * f(p), 0, 34 * f(p)),
        "LegUpperL": lambda p: (-10 * f(p), 0, 0), "LegLowerL": lambda p: (16 * f(p), 0, 0),
    }, lambda p: (0, -0.04 * f(p), -0.08 * f(p)))
    # Growl: chest out, head thrown back, arms spread.
    g = lambda p: math.sin(math.pi * p)
    clip("zombie_growl", 1.6, False, {
        "Spine": lambda p: (-16 * g(p), 0, 0), "Neck": lambda p: (-16 * g(p), 0, 0), "Head": lambda p: (-24 * g(p), 10 * S(3 * p) * g(p), 0),
        "ArmUpperL": lambda p: (-30 * g(p), 0, -50 * g(p)), "ArmUpperR": lambda p: (-30 * g(p), 0, 50 * g(p)),
        "ArmLowerL": lambda p: (-40 * g(p), 0, 0), "ArmLowerR": lambda p: (-40 * g(p), 0, 0),
        "LegUpperL": lambda p: (-8 * g(p), 0, -6 * g(p)), "LegUpperR": lambda p: (8 * g(p), 0, 6 * g(p)),
    })
    clip("zombie_wingrowl", 2.4, True, {
        "Spine": lambda p: (-12 - 6 * S(p), 0, 0), "Neck": lambda p: (-10, 0, 0), "Head": lambda p: (-20 - 8 * S(2 * p), 12 * S(p), 0),
        "ArmUpperL": lambda p: (-90 - 40 * S(p), 0, -30), "ArmUpperR": lambda p: (-90 + 40 * S(p), 0, 30),
        "ArmLowerL": lambda p: (-30, 0, 0), "ArmLowerR": lambda p: (-30, 0, 0),
        "Pelvis": lambda p: (0, 0, 3 * S(p)),
    }, lambda p: (0, 0.03 * abs(S(p)), 0))
    # Deaths: 0 (body) folds and falls forward onto the face; 1 (head) snaps back and falls backward.
    e = lambda p: min(1.0, p / 0.8) ** 1.6
    clip("zombie_death0", 1.4, False, {
        "Pelvis": lambda p: (86 * e(p), 0, 6 * e(p)), "Spine": lambda p: (10 * e(p), 0, 0), "Head": lambda p: (-30 * e(p), 20 * e(p), 0),
        "ArmUpperL": lambda p: (-172 * e(p), 0, -20 * e(p)), "ArmUpperR": lambda p: (-160 * e(p), 0, 30 * e(p)),
        "LegUpperL": lambda p: (-10 * e(p), 0, -4 * e(p)), "LegUpperR": lambda p: (4 * e(p), 0, 4 * e(p)),
        "LegLowerL": lambda p: (20 * e(p), 0, 0), "LegLowerR": lambda p: (6 * e(p), 0, 0),
    }, lambda p: (0, -0.75 * e(p), 0.55 * e(p)), n=16, posture=0.15)
    clip("zombie_death1", 1.4, False, {
        "Pelvis": lambda p: (-84 * e(p), 0, -5 * e(p)), "Spine": lambda p: (-10 * e(p), 0, 0), "Head": lambda p: (-40 * min(1.0, p * 4), 30 * e(p), 0),
        "ArmUpperL": lambda p: (-160 * e(p), 0, -30 * e(p)), "ArmUpperR": lambda p: (-140 * e(p), 0, 40 * e(p)),
        "LegUpperL": lambda p: (-20 * e(p), 0, -6 * e(p)), "LegUpperR": lambda p: (-4 * e(p), 0, 6 * e(p)),
        "LegLowerL": lambda p: (40 * e(p), 0, 0), "LegLowerR": lambda p: (10 * e(p), 0, 0),
    }, lambda p: (0, -0.75 * e(p), -0.5 * e(p)), n=16, posture=0.15)


def refugees():
    j, p = gait(swing=28, knee=36, arm=24, bob=0.04, lean=2, armBend=14, sway=2)
    clip("refugee_walk", 1.1, True, j, p)
    j, p = gait(swing=48, knee=76, arm=44, bob=0.08, lean=12, armBend=70, sway=3)
    clip("refugee_run", 0.7, True, j, p)
    clip("refugee_idle", 3.2, True, {
        "Pelvis": lambda p: (0, 3 * S(p), 3 * S(p)), "Spine": lambda p: (1 + 2 * S(2 * p), 2 * S(p), -2 * S(p)),
        "Head": lambda p: (2 * S(2 * p), 12 * S(p + 0.25), 0),
        "ArmUpperL": lambda p: (3 * S(p), 0, -6), "ArmUpperR": lambda p: (3 * S(p + 0.5), 0, 6),
        "ArmLowerL": lambda p: (-12, 0, 0), "ArmLowerR": lambda p: (-12, 0, 0),
        "LegUpperL": lambda p: (-2 * S(p), 0, -2 * S(p)), "LegUpperR": lambda p: (2 * S(p), 0, -2 * S(p)),
        "LegLowerL": lambda p: (3 + 4 * max(0.0, S(p)), 0, 0), "LegLowerR": lambda p: (3 + 4 * max(0.0, -S(p)), 0, 0),
    }, lambda p: (0.025 * S(p), 0, 0))
    clip("refugee_lookaround", 4.0, True, {
        "Spine": lambda p: (0, 22 * S(p), 0), "Neck": lambda p: (0, 20 * S(p), 0), "Head": lambda p: (-6 * S(2 * p), 30 * S(p), 0),
        "ArmUpperL": lambda p: (-10, 0, -8), "ArmUpperR": lambda p: (-10, 0, 8), "ArmLowerL": lambda p: (-40, 0, 0), "ArmLowerR": lambda p: (-40, 0, 0),
        "Pelvis": lambda p: (0, 8 * S(p), 2 * S(p)), "LegLowerL": lambda p: (5, 0, 0), "LegLowerR": lambda p: (5, 0, 0),
    })
    # Terrified: crouched, hands up before the face, trembling.
    tr = lambda p: 2 * S(8 * p)
    clip("refugee_terrified", 1.0, True, {
        "Pelvis": lambda p: (-12, 0, tr(p) * 0.5), "Spine": lambda p: (22 + tr(p), 0, 0), "Head": lambda p: (-26, tr(p), 0),
        "ArmUpperL": lambda p: (-120 + tr(p), 0, -24), "ArmUpperR": lambda p: (-120 - tr(p), 0, 24),
        "ArmLowerL": lambda p: (-80, 0, 0), "ArmLowerR": lambda p: (-80, 0, 0),
        "LegUpperL": lambda p: (-40, 0, -6), "LegUpperR": lambda p: (-36, 0, 6), "LegLowerL": lambda p: (60, 0, 0), "LegLowerR": lambda p: (56, 0, 0),
    }, lambda p: (0, -0.22, -0.06), n=16)
    f = lambda p: math.sin(math.pi * min(1.0, p * 1.5)) * (1 - p)
    clip("refugee_hit", 0.6, False, {
        "Spine": lambda p: (-20 * f(p), 0, 10 * f(p)), "Head": lambda p: (-24 * f(p), 0, 0),
        "ArmUpperL": lambda p: (-60 * f(p), 0, -30 * f(p)), "ArmUpperR": lambda p: (-70 * f(p), 0, 30 * f(p)),
        "ArmLowerL": lambda p: (-60 * f(p), 0, 0), "ArmLowerR": lambda p: (-60 * f(p), 0, 0),
    }, lambda p: (0, -0.05 * f(p), -0.1 * f(p)))
    e = lambda p: min(1.0, p / 0.8) ** 1.6
    clip("refugee_death", 1.5, False, {
        "Pelvis": lambda p: (-84 * e(p), 0, 0), "Spine": lambda p: (-8 * e(p), 0, 0), "Head": lambda p: (-20 * e(p), 30 * e(p), 0),
        "ArmUpperL": lambda p: (-150 * e(p), 0, -40 * e(p)), "ArmUpperR": lambda p: (-110 * e(p), 0, 50 * e(p)),
        "LegUpperL": lambda p: (-24 * e(p), 0, -6 * e(p)), "LegUpperR": lambda p: (-4 * e(p), 0, 6 * e(p)), "LegLowerL": lambda p: (40 * e(p), 0, 0),
    }, lambda p: (0, -0.78 * e(p), -0.5 * e(p)), n=16, posture=0.15)
    # Five celebrations: both arms up and jumping, waving, fist pumps, clapping, a hop and a spin.
    w = [
        {"ArmUpperL": lambda p: (-170, 0, -20 - 10 * S(2 * p)), "ArmUpperR": lambda p: (-170, 0, 20 + 10 * S(2 * p)), "LegLowerL": lambda p: (20 * max(0.0, S(2 * p)), 0, 0), "LegLowerR": lambda p: (20 * max(0.0, S(2 * p)), 0, 0)},
        {"ArmUpperR": lambda p: (-160, 0, 30 * S(3 * p) + 10), "ArmLowerR": lambda p: (-20 + 20 * S(3 * p), 0, 0), "Head": lambda p: (-6, 10 * S(p), 0)},
        {"ArmUpperL": lambda p: (-60 - 90 * max(0.0, S(2 * p)), 0, -10), "ArmLowerL": lambda p: (-100, 0, 0), "ArmUpperR": lambda p: (-60 - 90 * max(0.0, -S(2 * p)), 0, 10), "ArmLowerR": lambda p: (-100, 0, 0), "Spine": lambda p: (-6, 8 * S(2 * p), 0)},
        {"ArmUpperL": lambda p: (-70, 0, -10 + 20 * S(4 * p)), "ArmUpperR": lambda p: (-70, 0, 10 - 20 * S(4 * p)), "ArmLowerL": lambda p: (-60, 0, 0), "ArmLowerR": lambda p: (-60, 0, 0), "Head": lambda p: (-4 * S(4 * p), 0, 0)},
        {"Pelvis": lambda p: (0, 360 * p if p < 0.5 else 180, 0), "ArmUpperL": lambda p: (-140, 0, -40), "ArmUpperR": lambda p: (-140, 0, 40)},
    ]
    hop = [lambda p: (0, 0.12 * max(0.0, S(2 * p)), 0), None, None, None, lambda p: (0, 0.15 * math.sin(math.pi * min(1.0, p * 2)), 0)]
    for i, joints in enumerate(w):
        clip("refugee_win%d" % i, 2.4, False, joints, hop[i], n=24)
    clip("refugee_winlookat", 2.0, True, {
        "ArmUpperR": lambda p: (-150, 0, 20 + 20 * S(2 * p)), "ArmLowerR": lambda p: (-20, 0, 0), "Head": lambda p: (-8, 6 * S(p), 0),
        "ArmUpperL": lambda p: (4, 0, -6), "Spine": lambda p: (-4, 0, 2 * S(p)),
    }, lambda p: (0.02 * S(p), 0, 0))


def main():
    os.makedirs(OUT, exist_ok=True)
    zombies()
    refugees()
    return 0


if __name__ == "__main__":
    sys.exit(main())
