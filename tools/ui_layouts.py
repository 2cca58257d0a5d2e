#!/usr/bin/env python3
"""Writes the templates of the hub's screens (content/Prefabs/Ui/*.json): the loading cover,
the common tip, the refuge lobby, the settings screen, the quit question and the coin and gem
counters. Layouts are in canvas units of a
1280x720 reference, y up, anchors and pivots 0..1 from the bottom-left.

Run from the repository root: python3 tools/ui_layouts.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "Prefabs", "Ui")

AMBER = "#ffc04d"
TEXT = "#f2eee6"
MUTED = "#a9a59c"
DARK = "#16181bdd"


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5), stretch=False):
    r = {"type": "RectTransform"}
    if stretch:
        r["stretch"] = True
        return r
    r.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot), "size": list(size),
              "anchoredPosition": list(pos)})
    return r


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def img(sprite=None, color="#ffffff", raycast=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = "UiLayout/" + sprite
    return c


def sliced_img(sprite, color="#ffffff", raycast=True):
    # Nine-sliced image: the component type is "Image"; its kind is given by "imageType".
    return {"type": "Image", "sprite": "UiLayout/" + sprite, "color": color, "raycastTarget": raycast, "imageType": "Sliced"}


def text(value, size=26, color=TEXT, bold=False, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold, "alignment": align,
            "raycastTarget": False, "wrap": False}


def label(name, value, anchor, size, pos, font=26, color=TEXT, bold=False, align="MiddleCenter", pivot=(0.5, 0.5)):
    return node(name, [rect(anchor, size, pos, pivot), text(value, font, color, bold, align)])


def clicks(sound="pks_ButtonNormal", **params):
    """The components of a button: the engine's Button (hover, press and click feedback; give
    transition="None" for areas that must not move, like a dim backdrop) and its click sound
    (ButtonSound: pks_ButtonNormal, pksUiOpenWeapon, pksUiBattleEnter or pksUiSwitch). Every
    button carries both; the screens' code plays no click sound itself."""
    b = {"type": "Button"}
    b.update(params)
    return [b, {"type": "ButtonSound", "buttonType": sound}]


def button(name, anchor, size, pos, sprite, children, pivot=(0.5, 0.5), sound="pks_ButtonNormal"):
    return node(name, [rect(anchor, size, pos, pivot), sliced_img(sprite), *clicks(sound)], children)


def refuge_button(btn, path):
    """Gives a back-to-refuge button (at `path` from its template's root) the badge that shows
    while a new creature waits unread in the bestiary: a red dot with a "!" that wiggles."""
    btn["components"].append({"type": "UiBtRefuges", "redState": path + "/Red", "tfRed": path + "/Red"})
    btn.setdefault("children", []).append(node("Red", [rect((1.0, 1.0), (30, 30), (-2, -2)), img("badge", color="#e03a2a")], [
        label("Mark", "!", (0.5, 0.5), (30, 28), (0, 1), font=20, color="#ffffff", bold=True),
    ], active=False))
    return btn


def round_button(name, anchor, pos, icon, caption):
    return node(name, [rect(anchor, (86, 86), pos), img("round_dark", raycast=True), *clicks()], [
        node("Icon", [rect((0.5, 0.5), (52, 52), (0, 4)), img(icon)]),
        label("Caption", caption, (0.5, 0.0), (116, 28), (0, -18), font=20, color=MUTED, bold=True),
    ])


def wide_button(name, pos, icon, caption, sound="pks_ButtonNormal"):
    # Wide enough for "WEAPONS" in bold 20 (114 units) after the icon, with a margin.
    return node(name, [rect((1.0, 0.0), (178, 68), pos), sliced_img("button_dark"), *clicks(sound)], [
        node("Icon", [rect((0.0, 0.5), (38, 38), (30, 0)), img(icon, color=AMBER)]),
        label("Caption", caption, (0.0, 0.5), (120, 30), (53, 0), font=20, color=TEXT, bold=True, align="MiddleLeft",
              pivot=(0.0, 0.5)),
    ])


def creatures_button():
    # The creatures room, over the weapons button; its badge counts the newly discovered kinds.
    b = wide_button("BtCreatures", (-305, 298), "icon_skull", "BESTIARY")
    b["children"].append(node("Red", [rect((1.0, 1.0), (34, 34), (-4, -4)), img("badge", color="#e03a2a"),
                                      {"type": "UiRedState", "text": "Ani/BtCreatures/Red/Count", "image": "Ani/BtCreatures/Red"}], [
        label("Count", "", (0.5, 0.5), (34, 30), (0, 1), font=20, color="#ffffff", bold=True),
    ], active=False))
    return b


def write(name, tree):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def loading():
    write("pkUILoading", node("pkUILoading", [
        rect(stretch=True),
        {"type": "Canvas", "sortingLayer": "UiLayerLoading", "overrideSorting": True},
        {"type": "FadeGroup"},
        {"type": "UILoading", "version": "Version", "info": "Info"},
    ], [
        node("Bg", [rect(stretch=True), img("vignette", raycast=True)]),
        node("Skull", [rect((0.5, 0.5), (150, 150), (0, 110)), img("icon_skull", color="#e8d9b8")]),
        node("Title", [rect((0.5, 0.5), (800, 80), (0, -10)), text("HIGHGROUND", 64, "#ffffff", True),
                       {"type": "UICustomTextGradient", "topColor": [1.0, 0.86, 0.45, 1], "bottomColor": [0.80, 0.36, 0.08, 1],
                        "center": 0.55}]),
        label("Subtitle", "HOLD THE LINE", (0.5, 0.5), (800, 30), (0, -60), font=20, color=MUTED, bold=True),
        node("Spinner", [rect((0.5, 0.5), (64, 64), (0, -150)), img("spinner")]),
        label("Info", "loading......", (0.5, 0.5), (600, 30), (0, -205), font=22, color=TEXT),
        label("Version", "version:", (1.0, 0.0), (300, 26), (-20, 14), font=18, color=MUTED, align="MiddleRight",
              pivot=(1.0, 0.0)),
    ]))


def tips():
    write("pkUiCommonTips", node("pkUiCommonTips", [
        rect((0.5, 0.5), (10, 10), (0, 0)),
        {"type": "FadeGroup", "blocksRaycasts": False},
        {"type": "UiCommonTips", "tfRoot": "Root", "tInfo": "Root/Info", "imgIcon": "Root/Icon"},
    ], [
        node("Root", [rect((0.5, 0.5), (620, 72), (0, 100)), sliced_img("panel", raycast=False)], [
            node("Icon", [rect((0.0, 0.5), (44, 44), (40, 0)), img(None)]),
            label("Info", "", (0.5, 0.5), (560, 60), (0, 0), font=28, color=TEXT, bold=True),
        ]),
    ]))


def lobby():
    write("pkUiRefugeLobby", node("pkUiRefugeLobby", [
        rect(stretch=True),
        {"type": "FadeGroup"},
        {"type": "UiRefugeLobby", "btSetting": "Ani/BtSetting", "btNoAds": "Ani/BtNoAds", "btBatting": "Ani/BtBattle",
         "tfBattle": "Ani/BtBattle/Art", "aniRoot": "Ani", "tMission": "Ani/Card/Mission", "tMode": "Ani/Card/Mode",
         "tWeapon": "Ani/Card/Weapon", "tScene": "Ani/Card/Scene", "imgWeaponIcon": "Ani/Card/WeaponIcon",
         "tfCurrency": "Ani/Currency", "btGuns": "Ani/BtGuns", "btShop": "Ani/BtShop", "btCreatures": "Ani/BtCreatures",
         "creaturesRed": "Ani/BtCreatures/Red"},
    ], [
        # Drags anywhere on the view look around the refuge.
        node("DragArea", [rect(stretch=True), img("white", color="#00000000", raycast=True), {"type": "TouchTrigger"}]),
        node("Ani", [rect(stretch=True)], [
            # The header keeps clear of the banner advert at the top centre (320 wide).
            node("Header", [rect((0.0, 1.0), (440, 86), (24, -24), pivot=(0.0, 1.0)), sliced_img("panel", raycast=False)], [
                node("Emblem", [rect((0.0, 0.5), (58, 58), (44, 0)), img("icon_skull", color=AMBER)]),
                label("Title", "THE REFUGE", (0.0, 0.5), (300, 40), (90, 12), font=34, color=TEXT, bold=True,
                      align="MiddleLeft", pivot=(0.0, 0.5)),
                label("Sub", "Rooftop outpost", (0.0, 0.5), (300, 28), (92, -22), font=20, color=MUTED,
                      align="MiddleLeft", pivot=(0.0, 0.5)),
            ]),
            # The coin and gem counters open under the header.
            node("Currency", [rect((0.0, 1.0), (470, 56), (24, -118), pivot=(0.0, 1.0))]),
            # The next mission: what the player decides on before pressing battle.
            node("Card", [rect((0.0, 0.0), (470, 184), (24, 40), pivot=(0.0, 0.0)), sliced_img("panel", raycast=False)], [
                label("Next", "NEXT MISSION", (0.0, 1.0), (300, 26), (24, -26), font=20, color=MUTED, bold=True,
                      align="MiddleLeft", pivot=(0.0, 0.5)),
                label("Mission", "MISSION 1", (0.0, 1.0), (300, 40), (24, -60), font=34, color=AMBER, bold=True,
                      align="MiddleLeft", pivot=(0.0, 0.5)),
                label("Mode", "", (0.0, 1.0), (420, 28), (24, -98), font=22, color=TEXT, bold=True,
                      align="MiddleLeft", pivot=(0.0, 0.5)),
                label("Scene", "", (0.0, 1.0), (240, 26), (24, -132), font=20, color=MUTED, align="MiddleLeft",
                      pivot=(0.0, 0.5)),
                label("Weapon", "", (0.0, 1.0), (240, 26), (24, -160), font=20, color=MUTED, align="MiddleLeft",
                      pivot=(0.0, 0.5)),
                node("WeaponIcon", [rect((1.0, 0.0), (176, 66), (-108, 50)), {"type": "Image", "color": "#ffffff",
                                                                               "raycastTarget": False,
                                                                               "preserveAspect": True}]),
            ]),
            round_button("BtSetting", (1.0, 1.0), (-70, -70), "icon_gear", "SETTINGS"),
            round_button("BtNoAds", (1.0, 1.0), (-192, -70), "icon_noads", "NO ADS"),
            # The rooms and the shop open with progress (FunctionOpenMission), over the battle button.
            wide_button("BtGuns", (-305, 222), "icon_rifle", "WEAPONS", "pksUiOpenWeapon"),
            wide_button("BtShop", (-124, 222), "icon_cart", "SHOP"),
            creatures_button(),
            node("BtBattle", [rect((1.0, 0.0), (330, 120), (-200, 110)), sliced_img("button_amber"),
                              *clicks("pksUiBattleEnter")], [
                node("Art", [rect((0.0, 0.5), (84, 84), (62, 0))], [
                    node("Icon", [rect((0.5, 0.5), (84, 84), (0, 0)), img("icon_crosshair", color="#2a1a08")]),
                ]),
                label("Caption", "BATTLE", (0.5, 0.5), (200, 60), (40, 6), font=46, color="#2a1a08", bold=True),
                label("Hint", "TO THE GATE", (0.5, 0.5), (200, 28), (40, -34), font=20, color="#5a3a10", bold=True),
            ]),
        ]),
    ]))


ROWS = "Panel/Rows/"  # where the rows sit: template links are paths from the screen's root


def setting_row(name, y, caption, setting):
    return node(name, [rect((0.5, 1.0), (520, 56), (0, y), pivot=(0.5, 1.0)), sliced_img("button_dark", raycast=True),
                       *clicks("pksUiSwitch"),
                       {"type": "UiSettingItem", "settingType": setting, "on": ROWS + name + "/On",
                        "off": ROWS + name + "/Off", "button": ROWS + name}], [
        label("Caption", caption, (0.0, 0.5), (300, 40), (26, 0), font=24, color=TEXT, bold=True, align="MiddleLeft",
              pivot=(0.0, 0.5)),
        node("On", [rect((1.0, 0.5), (84, 42), (-58, 0)), img("toggle_on")]),
        node("Off", [rect((1.0, 0.5), (84, 42), (-58, 0)), img("toggle_off")], active=False),
    ])


def settings():
    rows = [setting_row("Sound", -70, "SOUND", "Sound"), setting_row("Music", -134, "MUSIC", "Music"),
            setting_row("Vibration", -198, "VIBRATION", "Vibration"), setting_row("Shadow", -262, "SHADOWS", "Shadow"),
            setting_row("PowerSaving", -326, "POWER SAVING", "PowerSaving")]
    sens = node("Sensitivity", [rect((0.5, 1.0), (520, 86), (0, -394), pivot=(0.5, 1.0)), sliced_img("button_dark", raycast=False),
                                {"type": "UiSettingAimSensitivity", "lSlider": ROWS + "Sensitivity/Left",
                                 "rSlider": ROWS + "Sensitivity/Right", "cSlider": ROWS + "Sensitivity/Center",
                                 "aimLevel": ROWS + "Sensitivity/Level", "btLeft": ROWS + "Sensitivity/BtLeft",
                                 "btRight": ROWS + "Sensitivity/BtRight"}], [
        label("Caption", "AIM SENSITIVITY", (0.5, 1.0), (340, 28), (0, -18), font=21, color=MUTED, bold=True),
        node("BtLeft", [rect((0.0, 0.5), (46, 46), (34, -10)), img("round_dark", raycast=True), *clicks()], [
            label("Minus", "-", (0.5, 0.5), (46, 46), (0, 2), font=34, color=AMBER, bold=True)]),
        node("BtRight", [rect((1.0, 0.5), (46, 46), (-34, -10)), img("round_dark", raycast=True), *clicks()], [
            label("Plus", "+", (0.5, 0.5), (46, 46), (0, 2), font=34, color=AMBER, bold=True)]),
        # The left half fills towards -5, the right half towards +5.
        node("Left", [rect((0.5, 0.5), (140, 14), (-96, -10)), {"type": "Slider", "minValue": 0, "maxValue": 5,
                                                                "wholeNumbers": True, "direction": "RightToLeft",
                                                                "interactable": False, "fillRect": ROWS + "Sensitivity/Left/Fill"}], [
            node("Bg", [rect(stretch=True), img("bar", color="#3a3d42")]),
            node("Fill", [rect(stretch=True), img("bar", color=AMBER)]),
        ]),
        node("Right", [rect((0.5, 0.5), (140, 14), (96, -10)), {"type": "Slider", "minValue": 0, "maxValue": 5,
                                                               "wholeNumbers": True, "interactable": False,
                                                               "fillRect": ROWS + "Sensitivity/Right/Fill"}], [
            node("Bg", [rect(stretch=True), img("bar", color="#3a3d42")]),
            node("Fill", [rect(stretch=True), img("bar", color=AMBER)]),
        ]),
        # The centre slider carries the value itself; dragging across the bar sets it.
        node("Center", [rect((0.5, 0.5), (350, 30), (0, -10)), img("white", color="#00000000", raycast=True),
                        {"type": "Slider", "minValue": -5, "maxValue": 5, "wholeNumbers": True}]),
        label("Level", "0", (0.5, 0.5), (52, 30), (0, -10), font=22, color=TEXT, bold=True),
    ])
    write("pkUiSettingPanel", node("pkUiSettingPanel", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiSettingPanel", "aniRoot": "Panel/Rows", "version": "Panel/Version", "btClose": "Panel/BtClose"},
    ], [
        # The first child closes the screen: a tap outside the panel.
        node("Dim", [rect(stretch=True), img("white", color="#000000a0", raycast=True), *clicks(transition="None")]),
        node("Panel", [rect((0.5, 0.5), (600, 580), (0, 0)), sliced_img("panel")], [
            label("Title", "SETTINGS", (0.5, 1.0), (400, 50), (0, -36), font=36, color=AMBER, bold=True),
            node("Rows", [rect(stretch=True)], rows + [sens]),
            node("BtClose", [rect((1.0, 1.0), (52, 52), (-36, -36)), img("round_dark", raycast=True), *clicks()], [
                label("X", "X", (0.5, 0.5), (52, 52), (0, 1), font=26, color=TEXT, bold=True)]),
            label("Version", "ver:", (0.5, 0.0), (300, 26), (0, 22), font=20, color=MUTED),
        ]),
    ]))


def currency_cell(name, icon_node, text_node, x):
    return node(name, [rect((0.0, 0.5), (200, 52), (x, 0), pivot=(0.0, 0.5)), sliced_img("button_dark", raycast=True),
                       *clicks()], [
        node(icon_node, [rect((0.0, 0.5), (40, 40), (30, 0)), {"type": "Image", "color": "#ffffff", "raycastTarget": False}]),
        label(text_node, "0", (0.0, 0.5), (140, 40), (58, 0), font=26, color=TEXT, bold=True, align="MiddleLeft",
              pivot=(0.0, 0.5)),
    ])


def currency():
    write("pkUiCommonCurrency", node("pkUiCommonCurrency", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiCommonCurrency", "objCoin": "Coin", "objDiamond": "Gem", "tCoin": "Coin/Count",
         "tDiamond": "Gem/Count", "imgCoin": "Coin/Icon", "imgDiamond": "Gem/Icon"},
    ], [
        currency_cell("Coin", "Icon", "Count", 0),
        currency_cell("Gem", "Icon", "Count", 214),
    ]))


def quit_confirm():
    write("pkUiQuitConfirm", node("pkUiQuitConfirm", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiQuitConfirm", "btYes": "Box/BtYes", "btNo": "Box/BtNo"},
    ], [
        node("Dim", [rect(stretch=True), img("white", color="#000000a0", raycast=True), *clicks(transition="None")]),
        node("Box", [rect((0.5, 0.5), (460, 220), (0, 0)), sliced_img("panel")], [
            label("Question", "QUIT THE GAME?", (0.5, 1.0), (400, 50), (0, -56), font=34, color=AMBER, bold=True),
            label("Note", "Your progress is saved.", (0.5, 1.0), (400, 28), (0, -96), font=20, color=MUTED),
            button("BtNo", (0.5, 0.0), (170, 64), (-100, 52), "button_dark", [
                label("Caption", "STAY", (0.5, 0.5), (160, 50), (0, 0), font=28, color=TEXT, bold=True)]),
            button("BtYes", (0.5, 0.0), (170, 64), (100, 52), "button_amber", [
                label("Caption", "QUIT", (0.5, 0.5), (160, 50), (0, 0), font=28, color="#2a1a08", bold=True)]),
        ]),
    ]))


if __name__ == "__main__":
    loading()
    tips()
    lobby()
    settings()
    quit_confirm()
    currency()
