#!/usr/bin/env python3
"""Writes the templates of the battle's result screens (content/Prefabs/Ui/*.json): the win page,
the loss page and the coin fly-in. Same layout conventions as ui_layouts.py (1280x720 reference,
y up, anchors and pivots 0..1 from the bottom-left).

Run from the repository root: python3 tools/result_ui_layouts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui_layouts import AMBER, MUTED, TEXT, button, clicks, img, label, node, rect, refuge_button, sliced_img, text, write  # noqa: E402

ANI = "Panel/Ani/"


def star(i, x, y, size):
    return node("Star%d" % i, [rect((0.5, 1.0), (size, size), (x, y)), img("star", color="#ffffff")], [
        # The lit star's glow behind it, on while the star counts.
        node("Fx", [rect((0.5, 0.5), (size * 1.5, size * 1.5), (0, 0)), img("circle", color="#ffd25a55")]),
    ])


def reward_line(name, y, caption, item):
    return node(name, [rect((0.5, 1.0), (460, 50), (0, y), pivot=(0.5, 1.0)), sliced_img("button_dark", raycast=False),
                       {"type": "UiGameWinItem", "itemType": item, "coin": ANI + "Rewards/" + name + "/Coin"}], [
        label("Caption", caption, (0.0, 0.5), (240, 40), (24, 0), font=22, color=MUTED, bold=True, align="MiddleLeft",
              pivot=(0.0, 0.5)),
        node("Icon", [rect((1.0, 0.5), (34, 34), (-34, 0)), img("coin")]),
        label("Coin", "0", (1.0, 0.5), (160, 40), (-60, 0), font=28, color=AMBER, bold=True, align="MiddleRight",
              pivot=(1.0, 0.5)),
    ])


def game_win():
    stars = [star(0, -130, -215, 96), star(1, 0, -200, 120), star(2, 130, -215, 96)]
    rewards = [reward_line("Kills", -10, "KILLS", "Mission"), reward_line("HeadShots", -66, "HEAD SHOTS", "HeadShot"),
               reward_line("Total", -122, "TOTAL", "Total")]
    write("pkUiGameWin", node("pkUiGameWin", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiGameWin", "aniRoot": "Panel/Ani", "tfNext": "Panel/BtNext",
         "starIcon": [ANI + "Stars/Star0", ANI + "Stars/Star1", ANI + "Stars/Star2"],
         "starFx": [ANI + "Stars/Star0/Fx", ANI + "Stars/Star1/Fx", ANI + "Stars/Star2/Fx"],
         "uiGameWinItems": [ANI + "Rewards/Kills", ANI + "Rewards/HeadShots", ANI + "Rewards/Total"],
         "tMission": "Panel/TitleBk/Title", "tMissionBk": "Panel/TitleBk", "btRefuges": "Panel/BtRefuges",
         "objBossMission": "Panel/Boss", "btRv": "Panel/BtRv", "btNoThanks": "Panel/NoThanks/BtNoThanks",
         "btNext": "Panel/BtNext", "cgNoThanks": "Panel/NoThanks"},
    ], [
        node("Dim", [rect(stretch=True), img("vignette", color="#000000b0", raycast=True)]),
        node("Panel", [rect((0.5, 0.5), (640, 640), (0, -10)), sliced_img("panel")], [
            # The title's dark copy sits under it, a few pixels down: a drop shadow.
            node("TitleBk", [rect((0.5, 1.0), (560, 70), (0, -52)), text("MISSION", 50, "#000000", True)], [
                node("Title", [rect((0.5, 0.5), (560, 70), (-3, 4)), text("MISSION", 50, AMBER, True)]),
            ]),
            label("Cleared", "MISSION COMPLETE", (0.5, 1.0), (500, 30), (0, -100), font=20, color=MUTED, bold=True),
            node("Boss", [rect((0.5, 1.0), (220, 44), (0, 6)), sliced_img("button_red", raycast=False)], [
                label("Caption", "BOSS DEFEATED", (0.5, 0.5), (220, 40), (0, 0), font=20, color="#ffffff", bold=True),
            ], active=False),
            node("Ani", [rect(stretch=True)], [
                node("Stars", [rect(stretch=True)], stars),
                node("Rewards", [rect((0.5, 0.5), (460, 200), (0, -10), pivot=(0.5, 1.0))], rewards),
            ]),
            # The two pulse (x1.08): a clear gap between them even at their largest.
            button("BtRv", (0.5, 0.0), (280, 70), (-160, 70), "button_dark", [
                node("Icon", [rect((0.0, 0.5), (38, 38), (38, 0)), img("coin")]),
                label("Caption", "+500  WATCH AD", (0.5, 0.5), (210, 40), (20, 0), font=20, color=AMBER, bold=True),
            ]),
            button("BtNext", (0.5, 0.0), (260, 70), (160, 70), "button_amber", [
                label("Caption", "NEXT", (0.5, 0.5), (220, 50), (0, 0), font=34, color="#2a1a08", bold=True),
            ]),
            node("NoThanks", [rect((0.5, 0.0), (260, 44), (160, 14)), {"type": "FadeGroup"}], [
                node("BtNoThanks", [rect(stretch=True), img("white", color="#00000000", raycast=True), *clicks()], [
                    label("Caption", "NO, THANKS", (0.5, 0.5), (260, 40), (0, 0), font=20, color=MUTED, bold=True),
                ]),
            ]),
            refuge_button(button("BtRefuges", (0.0, 1.0), (120, 56), (80, -40), "button_dark", [
                label("Caption", "REFUGE", (0.5, 0.5), (120, 40), (0, 0), font=18, color=TEXT, bold=True),
            ]), "Panel/BtRefuges"),
        ]),
    ]))


def game_failed():
    write("pkUiGameFailed", node("pkUiGameFailed", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiGameFailed", "txtInfo": "Panel/Info", "btRestart": "Panel/BtRestart", "btRefuges": "Panel/BtRefuges"},
    ], [
        node("Dim", [rect(stretch=True), img("vignette", color="#400000c0", raycast=True)]),
        node("Panel", [rect((0.5, 0.5), (560, 420), (-120, -10)), sliced_img("panel")], [
            node("Skull", [rect((0.5, 1.0), (120, 120), (0, -90)), img("icon_skull", color="#d8c8a8")]),
            label("Info", "GAME OVER", (0.5, 0.5), (500, 80), (0, 10), font=60, color="#ff4a3a", bold=True),
            label("Hint", "THE LINE HAS FALLEN", (0.5, 0.5), (500, 30), (0, -40), font=20, color=MUTED, bold=True),
            button("BtRestart", (0.5, 0.0), (260, 74), (0, 102), "button_amber", [
                label("Caption", "RESTART", (0.5, 0.5), (240, 50), (0, 0), font=32, color="#2a1a08", bold=True),
            ]),
            refuge_button(button("BtRefuges", (0.5, 0.0), (200, 48), (0, 34), "button_dark", [
                label("Caption", "BACK TO REFUGE", (0.5, 0.5), (200, 40), (0, 0), font=18, color=TEXT, bold=True),
            ]), "Panel/BtRefuges"),
        ]),
    ]))


def coin_cell():
    coins = [node("Coin%d" % i, [rect((0.5, 0.5), (44, 44), (0, 0)), img("coin")]) for i in range(10)]
    write("pkUiCoinCell", node("pkUiCoinCell", [
        rect(stretch=True), {"type": "FadeGroup", "blocksRaycasts": False}, {"type": "UiCoinCell", "target": [560, 320]},
    ], coins))


def guide():
    write("pkUiGuide", node("pkUiGuide", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiGuide", "topText": "Card/Top", "nameText": "Card/Name", "describeText": "Card/Describe", "icon": "Card/Icon",
         "button": "Dim"},
    ], [
        # The whole page is the button: a tap anywhere closes the card.
        node("Dim", [rect(stretch=True), img("white", color="#00000066", raycast=True), *clicks(transition="None")]),
        node("Card", [rect((0.5, 0.0), (760, 210), (0, 140), pivot=(0.5, 0.0)), sliced_img("panel", raycast=False)], [
            node("Icon", [rect((0.0, 0.5), (120, 120), (90, 0)), img(None)]),
            label("Top", "", (0.5, 1.0), (520, 40), (70, -34), font=30, color=AMBER, bold=True, align="MiddleLeft"),
            label("Name", "", (0.5, 1.0), (520, 30), (70, -74), font=22, color=TEXT, bold=True, align="MiddleLeft"),
            node("Describe", [rect((0.5, 0.0), (520, 90), (70, 56)),
                              dict(text("", 18, MUTED, False, "UpperLeft"), wrap=True)]),
            label("Tap", "TAP TO CONTINUE", (1.0, 0.0), (240, 24), (-130, 18), font=14, color=MUTED, bold=True),
        ]),
    ]))


# The head panel floats over the street, the sky and lit walls: its lines get a dark edge so
# they read on bright ground as on dark.
EDGE = "#08090bd9"


def edged(n, width=1.5):
    for c in n["components"]:
        if c["type"] == "Text":
            c.update({"outline": EDGE, "outlineWidth": width})
    return n


def head_panel():
    describe = [
        node("Profession", [rect((0.5, 0.0), (200, 26), (0, 22)), sliced_img("panel", raycast=False)], [
            edged(label("Text", "", (0.5, 0.5), (190, 24), (0, 0), font=15, color=TEXT, bold=True))]),
        node("Distance", [rect((0.5, 0.0), (120, 24), (0, 50)), sliced_img("panel", raycast=False)], [
            edged(label("Text", "", (0.5, 0.5), (110, 22), (0, 0), font=15, color=AMBER, bold=True))]),
    ]
    write("pkUiCharacterHeadPanel", node("pkUiCharacterHeadPanel", [
        rect((0.5, 0.5), (10, 10), (0, 0), pivot=(0.5, 0.0)), {"type": "FadeGroup", "blocksRaycasts": False},
        {"type": "UiCharacterHeadPanel", "tag": "Tag", "describe": "Describe", "labels": "Labels", "txtName": "Labels/Name",
         "txtTalk": "Labels/Talk", "txtUid": "Labels/Uid", "textDistance": "Describe/Distance/Text",
         "tfDistance": "Describe/Distance", "describeAni": ["Describe/Profession", "Describe/Distance"]},
    ], [
        # The tag: a small downward pointer that bobs over the head.
        node("Tag", [rect((0.5, 0.0), (22, 22), (0, 8)), img("tag_dot", color="#ff0000")]),
        # The written lines fade out together while a nearer character's panel covers them.
        node("Labels", [rect((0.5, 0.0), (10, 10), (0, 0), pivot=(0.5, 0.0)), {"type": "FadeGroup", "blocksRaycasts": False}], [
            edged(label("Name", "", (0.5, 0.0), (200, 20), (0, 28), font=14, color=TEXT, bold=True)),
            edged(label("Talk", "", (0.5, 0.0), (260, 22), (0, 52), font=16, color="#fff3c0", bold=False)),
            edged(label("Uid", "", (0.5, 0.0), (80, 16), (0, -8), font=12, color=MUTED)),
        ]),
        node("Describe", [rect((0.5, 0.0), (10, 10), (0, 56)), {"type": "FadeGroup", "blocksRaycasts": False}], describe),
    ]))


def scene_obj_head_panel():
    # The icon over a stage item: small, on a dark disc, its foot at the point over the item.
    write("pkUiSceneObjHeadPanel", node("pkUiSceneObjHeadPanel", [
        rect((0.5, 0.5), (40, 40), (0, 0), pivot=(0.5, 0.0)), {"type": "FadeGroup", "blocksRaycasts": False},
        {"type": "UiSceneObjHeadPanel", "imgIcon": "Icon"},
    ], [
        node("Back", [rect(stretch=True), img("round_dark")]),
        node("Icon", [rect((0.5, 0.5), (30, 30), (0, 0)), {"type": "Image", "color": "#ffffff", "raycastTarget": False}]),
    ]))


def damage():
    write("pkUiDamage", node("pkUiDamage", [
        rect((0.5, 0.5), (160, 50), (0, 0)), {"type": "UiDamage", "imgIcon": "Critical", "tDamage": "Number"},
    ], [
        node("Critical", [rect((0.5, 0.5), (34, 34), (-52, 0)), img("icon_skull", color="#ff3020")]),
        label("Number", "0", (0.5, 0.5), (140, 50), (0, 0), font=34, color="#ffffff", bold=True),
    ]))


def shoot_head():
    # A pooled cell is put at its parent's centre, so the lift above the crosshair (clear of the
    # victim in the head-shot close-up) belongs to the text, not to the cell.
    write("pkUiShootHeadDeathAni2", node("pkUiShootHeadDeathAni2", [
        rect((0.5, 0.5), (520, 90), (0, 0)), {"type": "FadeGroup", "blocksRaycasts": False},
        {"type": "UiShootHeadDeathAni", "text": "Text"},
    ], [
        node("Text", [rect((0.5, 0.5), (520, 90), (0, 170)), text("KILLS X 1", 58, "#ff3a24", True),
                      {"type": "UICustomTextGradient", "topColor": [1.0, 0.85, 0.3, 1], "bottomColor": [0.9, 0.12, 0.05, 1],
                       "center": 0.5}]),
    ]))


if __name__ == "__main__":
    head_panel()
    scene_obj_head_panel()
    damage()
    shoot_head()
    guide()
    game_win()
    game_failed()
    coin_cell()
