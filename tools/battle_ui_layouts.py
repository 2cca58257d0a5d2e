#!/usr/bin/env python3
"""Writes the battle screen's templates (content/Prefabs/Ui/): the battle screen
"pkUiBattleMain" (touch areas, pause button, aim button with the small sight, mission banner
and kill counter, health), the sniper scope layer "pkUiSightSniper" with its bullet markers
"pkUiBullet" and cancel button, the assault-rifle sight "pkUiSightAssaultRifle", the scope
pictures "pkUi_Aim<weapon>_<sight level>", the hit flash "pkUiPlayerBlood" and the pause page
"pkUiBattlePaused". Canvas units of a 1280x720 reference, y up, anchors 0..1 from the
bottom-left.

Run from the repository root: python3 tools/battle_ui_layouts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui_layouts import AMBER, MUTED, TEXT, button, clicks, img, label, node, rect, refuge_button, sliced_img, text, write  # noqa: E402

INK = "#0d0d0df2"


def scope_img(sprite, color="#ffffff"):
    return {"type": "Image", "sprite": "ScopeArt/" + sprite, "color": color, "raycastTarget": False}


def bar(name, pos, size, color=INK):
    return node(name, [rect((0.5, 0.5), size, pos), img("white", color=color)])


def battle_main():
    write("pkUiBattleMain", node("pkUiBattleMain", [
        rect(stretch=True),
        {"type": "FadeGroup"},
        {"type": "UiBattleMain", "tfPaused": "Top/BtPaused", "tfAimRoot": "AimRoot", "aimCanvasGroup": "AimGroup",
         "imgSmallSight": "AimGroup/BtAim/SmallSight"},
    ], [
        # Everywhere else: drag to look around; a press keeps or restores aiming with a rifle.
        node("TouchBack", [rect(stretch=True), img("white", color="#00000000", raycast=True), {"type": "TouchTrigger"}]),
        node("AimRoot", [rect(stretch=True)]),
        node("Mission", [rect(stretch=True),
                         {"type": "UiMission", "tTitle": "Mission/Banner/Title", "tContents": "Mission/Banner/Contents",
                          "tZombies0": "Mission/Banner/Total", "tZombies": "Mission/Counter/Count",
                          "cgMission": "Mission/Banner", "cgZombies": "Mission/Counter"}], [
            node("Banner", [rect((0.5, 1.0), (560, 150), (0, -110)), {"type": "FadeGroup", "blocksRaycasts": False},
                            sliced_img("panel", raycast=False)], [
                label("Title", "Mission: 1", (0.5, 0.5), (520, 44), (0, 40), font=36, color=AMBER, bold=True),
                label("Contents", "", (0.5, 0.5), (520, 30), (0, -2), font=22, color=TEXT),
                node("Skull", [rect((0.5, 0.5), (34, 34), (-40, -44)), img("icon_skull", color="#d8d0c0")]),
                label("Total", "x0", (0.5, 0.5), (120, 34), (20, -44), font=28, color=TEXT, bold=True, align="MiddleLeft"),
            ]),
            node("Counter", [rect((0.5, 1.0), (360, 64), (0, -44)), {"type": "FadeGroup", "blocksRaycasts": False}], [
                node("Skull", [rect((0.5, 0.5), (40, 40), (-150, 0)), img("icon_skull", color="#e8e0d0")]),
                node("Count", [rect((0.5, 0.5), (300, 64), (20, 0)),
                               dict(text(" [ 0 / 0 ] ", 30, TEXT, True), richText=True)]),
            ]),
        ]),
        node("Hp", [rect((0.0, 1.0), (220, 64), (28, -28), pivot=(0.0, 1.0)),
                    {"type": "UiPlayerHp", "igmHeard": "Hp/Heart/Fill", "tHp": "Hp/Value"}], [
            node("Heart", [rect((0.0, 0.5), (54, 54), (30, 0))], [
                node("Back", [rect(stretch=True), img("circle", color="#3a1414cc")]),
                node("Fill", [rect(stretch=True), {"type": "Image", "sprite": "UiLayout/circle", "color": "#e0403a",
                                                    "raycastTarget": False, "imageType": "Filled", "fillMethod": "Vertical",
                                                    "fillAmount": 1}]),
                node("Cross", [rect((0.5, 0.5), (26, 8), (0, 0)), img("white", color="#ffffff")]),
                node("Cross2", [rect((0.5, 0.5), (8, 26), (0, 0)), img("white", color="#ffffff")]),
            ]),
            label("Value", "100", (0.0, 0.5), (120, 44), (70, 0), font=34, color=TEXT, bold=True, align="MiddleLeft",
                  pivot=(0.0, 0.5)),
        ]),
        node("Top", [rect(stretch=True)], [
            node("BtPaused", [rect((1.0, 1.0), (76, 76), (-64, -64)), img("round_dark", raycast=True), *clicks()], [
                node("BarL", [rect((0.5, 0.5), (10, 30), (-8, 0)), img("white", color=TEXT)]),
                node("BarR", [rect((0.5, 0.5), (10, 30), (8, 0)), img("white", color=TEXT)]),
            ]),
        ]),
        node("AimGroup", [rect(stretch=True), {"type": "FadeGroup"}], [
            # The aim button: press to raise the scope, drag to aim, release to fire.
            node("BtAim", [rect((1.0, 0.0), (190, 190), (-170, 170)), img("circle", color="#141618aa", raycast=True),
                           {"type": "UiDownUp"}], [
                node("Rim", [rect(stretch=True), scope_img("ring", "#ffc04dcc")]),
                node("SmallSight", [rect((0.5, 0.5), (120, 120), (0, 6)), {"type": "Image", "color": "#ffffff", "raycastTarget": False}]),
                label("Caption", "HOLD TO AIM", (0.5, 0.0), (200, 24), (0, -18), font=16, color=MUTED, bold=True),
            ]),
        ]),
    ]))


def sight_sniper():
    write("pkUiSightSniper", node("pkUiSightSniper", [
        rect(stretch=True),
        {"type": "FadeGroup", "blocksRaycasts": False},
        {"type": "UiSightSniper", "tfAim": "Aim", "btCancel": "BtCancel", "tfBullets": "Bullets"},
    ], [
        node("Aim", [rect(stretch=True)]),
        node("Bullets", [rect((0.0, 0.0), (420, 60), (40, 40), pivot=(0.0, 0.0)),
                         {"type": "HorizontalLayout", "spacing": 8, "childAlignment": "MiddleLeft"}]),
        node("BtCancel", [rect((0.0, 0.5), (96, 96), (-166, 0)), {"type": "FadeGroup", "blocksRaycasts": True, "ignoreParentGroups": True},
                          img("round_dark", raycast=True), *clicks()], [
            node("X1", [rect((0.5, 0.5), (46, 8), (0, 6)), img("white", color="#ff6a5a"), ]),
            node("X2", [rect((0.5, 0.5), (8, 46), (0, 6)), img("white", color="#ff6a5a")]),
            label("Caption", "CANCEL", (0.5, 0.0), (120, 22), (0, 16), font=15, color=TEXT, bold=True),
        ]),
    ]))
    # The cancel cross is a rotated plus.
    import json
    path = os.path.join(os.path.dirname(__file__), "..", "content", "Prefabs", "Ui", "pkUiSightSniper.json")
    with open(path) as f:
        tree = json.load(f)
    for child in tree["children"]:
        if child["name"] == "BtCancel":
            for part in child["children"][:2]:
                part["rotation"] = [0, 0, 45]
    with open(path, "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def bullet():
    write("pkUiBullet", node("pkUiBullet", [
        rect((0.0, 0.5), (18, 48), (0, 0)),
        {"type": "UiBullet", "imagIcon": "Icon", "showColor": [1.0, 0.82, 0.42, 1.0], "hideColor": [1.0, 1.0, 1.0, 0.2]},
    ], [node("Icon", [rect(stretch=True), scope_img("bullet")])]))


def sight_ar():
    write("pkUiSightAssaultRifle", node("pkUiSightAssaultRifle", [
        rect(stretch=True),
        {"type": "FadeGroup", "blocksRaycasts": False},
        {"type": "UiSightAssaultRifle", "tBulletNum": "Panel/Count", "slider": "Panel/Bar"},
    ], [
        node("Cross", [rect((0.5, 0.5), (60, 60), (0, 0))], [
            bar("L", (-20, 0), (18, 3), "#f2eee6dd"), bar("R", (20, 0), (18, 3), "#f2eee6dd"),
            bar("U", (0, 20), (3, 18), "#f2eee6dd"), bar("D", (0, -20), (3, 18), "#f2eee6dd"),
            node("Dot", [rect((0.5, 0.5), (5, 5), (0, 0)), scope_img("dot", "#ff5040")]),
        ]),
        node("Panel", [rect((0.0, 0.0), (300, 70), (40, 40), pivot=(0.0, 0.0)), sliced_img("panel", raycast=False)], [
            label("Count", "x0", (0.0, 0.5), (120, 44), (20, 6), font=32, color=AMBER, bold=True, align="MiddleLeft",
                  pivot=(0.0, 0.5)),
            node("Bar", [rect((0.0, 0.5), (150, 14), (130, 0), pivot=(0.0, 0.5)),
                         {"type": "Slider", "interactable": False, "fillRect": "Panel/Bar/Fill", "value": 1}], [
                node("Back", [rect(stretch=True), img("white", color="#ffffff22")]),
                node("Fill", [rect(stretch=True), img("white", color=AMBER)]),
            ]),
        ]),
    ]))


def scope_picture(weapon, level):
    """A round scope: black surround, the lens tint, a thin mil-dot crosshair with heavier
    outer posts; higher sight levels add finer range marks."""
    parts = []
    # Mil dots along both axes, 36 units apart.
    for i in range(1, 9):
        for sx, sy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            parts.append(node("Dot%d%s" % (i, {(1, 0): "R", (-1, 0): "L", (0, 1): "U", (0, -1): "D"}[(sx, sy)]),
                              [rect((0.5, 0.5), (7, 7), (sx * 36 * i, sy * 36 * i)), scope_img("dot", INK)]))
    thin = 2 if level == 0 else 1.6
    parts += [bar("HL", (-176, 0), (330, thin)), bar("HR", (176, 0), (330, thin)),
              bar("VU", (0, 176), (thin, 330)), bar("VD", (0, -176), (thin, 330)),
              bar("PostL", (-300, 0), (120, 7)), bar("PostR", (300, 0), (120, 7)), bar("PostD", (0, -300), (7, 120))]
    if level >= 1:
        for i in range(1, 5):
            parts.append(bar("Tick%d" % i, (0, -36 * i - 18), (14 + 6 * (i % 2), 1.5)))
    if level >= 2:
        parts.append(node("Centre", [rect((0.5, 0.5), (5, 5), (0, 0)), scope_img("dot", "#ff3020")]))
        parts.append(node("Circle", [rect((0.5, 0.5), (96, 96), (0, 0)), scope_img("ring", "#0d0d0d88")]))
    name = "pkUi_Aim%d_%d" % (weapon, level)
    write(name, node(name, [rect(stretch=True), {"type": "UiScopeAim", "crosshair": "Crosshair"}], [
        node("Lens", [rect((0.5, 0.5), (700, 700), (0, 0)), scope_img("lens")]),
        node("Crosshair", [rect((0.5, 0.5), (700, 700), (0, 0))], parts),
        node("Mask", [rect((0.5, 0.5), (720, 720), (0, 0)), scope_img("mask")]),
        node("Ring", [rect((0.5, 0.5), (712, 712), (0, 0)), scope_img("ring", "#26282bee")]),
        node("SideL", [rect((0.5, 0.5), (1200, 2400), (-959, 0)), img("white", color="#000000")]),
        node("SideR", [rect((0.5, 0.5), (1200, 2400), (959, 0)), img("white", color="#000000")]),
        node("SideU", [rect((0.5, 0.5), (800, 1200), (0, 959)), img("white", color="#000000")]),
        node("SideD", [rect((0.5, 0.5), (800, 1200), (0, -959)), img("white", color="#000000")]),
    ]))


def player_blood():
    write("pkUiPlayerBlood", node("pkUiPlayerBlood", [
        rect(stretch=True), {"type": "FadeGroup", "blocksRaycasts": False}, {"type": "UiPlayerBlood"},
    ], [node("Flash", [rect(stretch=True), img("vignette", color="#c01010")])]))


def paused():
    write("pkUiBattlePaused", node("pkUiBattlePaused", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiBattlePaused", "btHome": "Ani/Panel/BtHome", "btResume": "Ani/Panel/BtResume", "btClose": "Ani/BtClose",
         "aniRoot": "Ani"},
    ], [
        node("Shade", [rect(stretch=True), img("white", color="#000000aa", raycast=True)]),
        node("Ani", [rect(stretch=True)], [
            node("Panel", [rect((0.5, 0.5), (520, 360), (0, 0)), sliced_img("panel", raycast=True)], [
                label("Title", "PAUSED", (0.5, 1.0), (480, 60), (0, -58), font=46, color=TEXT, bold=True),
                label("Hint", "The horde waits for no one.", (0.5, 1.0), (480, 30), (0, -104), font=20, color=MUTED),
                button("BtResume", (0.5, 0.5), (300, 76), (0, -10), "button_amber", [
                    label("Caption", "RESUME", (0.5, 0.5), (280, 60), (0, 0), font=32, color="#2a1a08", bold=True)]),
                refuge_button(button("BtHome", (0.5, 0.5), (300, 64), (0, -100), "button_dark", [
                    label("Caption", "BACK TO REFUGE", (0.5, 0.5), (280, 50), (0, 0), font=24, color=TEXT, bold=True)]),
                    "Ani/Panel/BtHome"),
            ]),
            node("BtClose", [rect((0.5, 0.5), (64, 64), (240, 160)), img("round_dark", raycast=True), *clicks()], [
                label("X", "X", (0.5, 0.5), (50, 50), (0, 0), font=30, color=TEXT, bold=True)]),
        ]),
    ]))


if __name__ == "__main__":
    battle_main()
    sight_sniper()
    bullet()
    sight_ar()
    for weapon in (101, 102, 103):
        for level in range(3):
            scope_picture(weapon, level)
    scope_picture(201, 0)
    player_blood()
    paused()
