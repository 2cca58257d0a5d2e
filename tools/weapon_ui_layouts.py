#!/usr/bin/env python3
"""Writes the templates of the weapon screens (content/Prefabs/Ui/*.json): the weapon room of
the refuge, the upgrade screen after some won missions and the new-gun announcement. Same
layout conventions as ui_layouts.py (1280x720 reference, y up, anchors and pivots 0..1 from
the bottom-left). The MREC advert takes the top right corner (300x250) while the
announcement is open, so nothing of it goes there.

Run from the repository root: python3 tools/weapon_ui_layouts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui_layouts import AMBER, MUTED, TEXT, button, clicks, img, label, node, rect, sliced_img, text, write  # noqa: E402

DARK_TEXT = "#2a1a08"


def bar(name, path, size, pos, fill_color, anchor=(0.0, 0.5), pivot=(0.0, 0.5), back=True):
    """A slider used as a bar (0..1, not draggable)."""
    children = []
    if back:
        children.append(node("Bg", [rect(stretch=True), sliced_img("bar", color="#2c2f34", raycast=False)]))
    children.append(node("Fill", [rect(stretch=True), sliced_img("bar", color=fill_color, raycast=False)]))
    return node(name, [rect(anchor, size, pos, pivot),
                       {"type": "Slider", "minValue": 0, "maxValue": 1, "interactable": False, "fillRect": path + "/Fill"}],
                children)


# --- the weapon room ----------------------------------------------------------------------

ATTRS = "Right/Attrs/"


def attr_cell(i):
    name = "Attr%d" % i
    base = ATTRS + name
    return node(name, [rect((0.5, 1.0), (400, 56), (0, -i * 60), pivot=(0.5, 1.0)),
                       {"type": "UiWeaponAttrCell", "imgIcon": base + "/Icon", "tName": base + "/Name", "tValue": base + "/Value",
                        "slCur": base + "/Cur", "sldUpper": base + "/Upper"}], [
        node("Icon", [rect((0.0, 0.5), (40, 40), (24, 0)), img(None)]),
        label("Name", "", (0.0, 0.5), (220, 26), (54, 12), font=19, color=TEXT, bold=True, align="MiddleLeft", pivot=(0.0, 0.5)),
        label("Value", "0", (1.0, 0.5), (100, 26), (-8, 12), font=21, color=AMBER, bold=True, align="MiddleRight", pivot=(1.0, 0.5)),
        # The gun's best (dim) under its value now (bright).
        bar("Upper", base + "/Upper", (330, 10), (54, -12), "#6b5a34"),
        bar("Cur", base + "/Cur", (330, 10), (54, -12), AMBER, back=False),
    ])


TABS = "Tabs/"
TAB_CAPTIONS = ["SNIPER", "EXPLOSIVE", "AUTOMATIC"]


def tab_cell(i):
    name = "Tab%d" % i
    base = TABS + name
    return node(name, [rect((0.0, 0.5), (150, 86), (i * 160, 0), pivot=(0.0, 0.5)), img("white", color="#00000000", raycast=True),
                       *clicks("pksUiSwitch", transition="None"),
                       {"type": "UiWeaponMenuCell", "imgIcon1": base + "/UnSelect/Icon", "imgIcon2": base + "/Select/Icon",
                        "lsState": [base + "/Select", base + "/UnSelect", base + "/None"], "btClick": base}], [
        node("Select", [rect(stretch=True), sliced_img("button_amber", raycast=False)], [
            node("Icon", [rect((0.5, 0.5), (128, 48), (0, 8)), {"type": "Image", "color": "#ffffff", "raycastTarget": False,
                                                             "preserveAspect": True}]),
            label("Caption", TAB_CAPTIONS[i], (0.5, 0.0), (140, 22), (0, 14), font=15, color=DARK_TEXT, bold=True),
        ]),
        node("UnSelect", [rect(stretch=True), sliced_img("button_dark", raycast=False)], [
            node("Icon", [rect((0.5, 0.5), (128, 48), (0, 8)), {"type": "Image", "color": "#c8c8c8", "raycastTarget": False,
                                                             "preserveAspect": True}]),
            label("Caption", TAB_CAPTIONS[i], (0.5, 0.0), (140, 22), (0, 14), font=15, color=MUTED, bold=True),
        ], active=False),
        node("None", [rect(stretch=True), sliced_img("button_dark", color="#ffffff88", raycast=False)], [
            node("Lock", [rect((0.5, 0.5), (34, 34), (0, 10)), img("icon_lock", color="#8a8a8a")]),
            label("Caption", "LOCKED", (0.5, 0.0), (140, 22), (0, 14), font=15, color="#7a7a7a", bold=True),
        ], active=False),
    ])


SLOTS = "Slots/"


def slot_cell(i):
    name = "Slot%d" % i
    base = SLOTS + name
    return node(name, [rect((0.5, 0.5), (230, 104), ((i - 1) * 246, 0)), sliced_img("button_dark", raycast=True),
                       *clicks("pksUiSwitch", transition="None"),
                       {"type": "UiWeaponShowItem", "icon": base + "/Icon", "imgUseTag": base + "/Equipped", "imgBk": base + "/Bar",
                        "imgBorder": base + "/Border", "btClick": base}], [
        node("Border", [rect(stretch=True), sliced_img("frame", color="#ffffff80", raycast=False)]),
        node("Icon", [rect((0.5, 0.5), (190, 70), (0, 8)), {"type": "Image", "color": "#ffffff", "raycastTarget": False,
                                                         "preserveAspect": True}]),
        node("Bar", [rect((0.5, 0.0), (190, 12), (0, 14)), {"type": "Image", "color": "#ffffff", "raycastTarget": False,
                                                         "imageType": "Sliced"}]),
        node("Equipped", [rect((1.0, 1.0), (32, 32), (-16, -16)), img("icon_check")]),
    ])


def guns_panel():
    write("pkUiGunsPanel", node("pkUiGunsPanel", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiGunsPanel", "btExit": "BtExit", "tWeaponName": "Right/Name", "tWeaponType": "Header/Type",
         "tfAttrs": "Right/Attrs", "tfWeaponTag": "Tabs", "tfWeapons": "Slots"},
    ], [
        # Drags on the view look around the room.
        node("DragArea", [rect(stretch=True), img("white", color="#00000000", raycast=True), {"type": "TouchTrigger"}]),
        node("Header", [rect((0.0, 1.0), (470, 86), (24, -24), pivot=(0.0, 1.0)), sliced_img("panel", raycast=False)], [
            node("Emblem", [rect((0.0, 0.5), (64, 64), (44, 0)), img("icon_rifle", color=AMBER)]),
            label("Type", "SNIPER RIFLES", (0.0, 0.5), (360, 40), (90, 12), font=32, color=TEXT, bold=True, align="MiddleLeft",
                  pivot=(0.0, 0.5)),
            label("Sub", "WEAPON ROOM", (0.0, 0.5), (300, 26), (92, -22), font=19, color=MUTED, bold=True, align="MiddleLeft",
                  pivot=(0.0, 0.5)),
        ]),
        node("Tabs", [rect((0.0, 1.0), (470, 86), (24, -164), pivot=(0.0, 0.5))], [tab_cell(i) for i in range(3)]),
        node("Right", [rect((1.0, 0.5), (440, 470), (-24, 20), pivot=(1.0, 0.5)), sliced_img("panel", raycast=False)], [
            label("Name", "", (0.5, 1.0), (400, 44), (0, -36), font=32, color=AMBER, bold=True),
            label("Caption", "ATTRIBUTES", (0.5, 1.0), (400, 24), (0, -68), font=16, color=MUTED, bold=True),
            node("Attrs", [rect((0.5, 1.0), (400, 360), (0, -92), pivot=(0.5, 1.0))], [attr_cell(i) for i in range(6)]),
        ]),
        node("Slots", [rect((0.5, 0.0), (740, 104), (-60, 84))], [slot_cell(i) for i in range(3)]),
        button("BtExit", (0.0, 0.0), (180, 64), (114, 60), "button_dark", [
            label("Caption", "BACK", (0.5, 0.5), (160, 50), (0, 0), font=28, color=TEXT, bold=True),
        ]),
    ]))


# --- the upgrade screen -------------------------------------------------------------------

ANI = "Ani/"
CELLS = ANI + "Cells/"


def upgrade_cell(i):
    name = "Cell%d" % i
    base = CELLS + name
    coin = i == 0
    buy = node("BtCoin", [rect((1.0, 0.0), (130, 54), (-75, 40)), sliced_img("button_amber"), *clicks()], [
        node("Icon", [rect((0.0, 0.5), (30, 30), (26, 0)), img("coin")]),
        label("Price", "0", (0.5, 0.5), (80, 40), (16, 0), font=24, color=DARK_TEXT, bold=True),
    ], active=coin)
    free = node("BtFree", [rect((1.0, 0.0), (130, 54), (-75, 40)), sliced_img("button_dark"), *clicks()], [
        node("Icon", [rect((0.0, 0.5), (32, 32), (26, 0)), {"type": "Image", "color": "#ffffff", "raycastTarget": False,
                                                         "sprite": "UiCommonAtlas/btn_icon_ad"}]),
        label("Caption", "FREE", (0.5, 0.5), (80, 40), (16, 0), font=22, color=AMBER, bold=True),
    ], active=not coin)
    return node(name, [rect((0.5, 1.0), (420, 120), (0, -i * 132), pivot=(0.5, 1.0)), sliced_img("panel", raycast=False),
                       {"type": "UiWeaponUpgradeCell", "objUpCoin": base + "/BtCoin", "objUpFree": base + "/BtFree",
                        "objRight": base + "/Right", "objUpInfo": base + "/Info", "slCur": base + "/Info/Cur",
                        "slNext": base + "/Info/Next", "imgIcon": base + "/Icon", "tName": base + "/Name",
                        "tUpValue": base + "/Info/Up", "tPrice": base + "/BtCoin/Price", "btCoin": base + "/BtCoin",
                        "btFree": base + "/BtFree"}], [
        node("Icon", [rect((0.0, 1.0), (50, 50), (40, -40)), img(None)]),
        # The name and its value take the top line; the gain, the bars and the button the lower part.
        label("Name", "", (0.0, 1.0), (330, 30), (76, -26), font=21, color=TEXT, bold=True, align="MiddleLeft", pivot=(0.0, 0.5)),
        node("Info", [rect(stretch=True)], [
            label("Up", "", (0.0, 1.0), (120, 26), (76, -58), font=20, color="#7fdc84", bold=True, align="MiddleLeft",
                  pivot=(0.0, 0.5)),
            # The gain (green) shows past the value now (amber).
            bar("Next", base + "/Info/Next", (180, 12), (24, 26), "#5ec465", anchor=(0.0, 0.0), pivot=(0.0, 0.5)),
            bar("Cur", base + "/Info/Cur", (180, 12), (24, 26), AMBER, anchor=(0.0, 0.0), pivot=(0.0, 0.5), back=False),
        ]),
        buy, free,
        node("Right", [rect((1.0, 0.0), (54, 54), (-75, 40)), img("icon_check")], active=False),
    ])


def upgrade_panel():
    parts = node("Parts", [rect((0.0, 0.5), (300, 420), (24, -10), pivot=(0.0, 0.5)), sliced_img("panel", raycast=False),
                           {"type": "UiWeaponParts", "tCoin": ANI + "Parts/CanUp/UpInfo/BtBuy/Price",
                            "tTitle": ANI + "Parts/CanUp/Title", "tInfo": ANI + "Parts/CanUp/Info",
                            "imgIcon": ANI + "Parts/CanUp/Icon", "imgRight": ANI + "Parts/CanUp/Right",
                            "btClick": ANI + "Parts/CanUp/UpInfo/BtBuy", "cgCanUp": ANI + "Parts/CanUp",
                            "cgUnUp": ANI + "Parts/UnUp", "cgUpInfo": ANI + "Parts/CanUp/UpInfo"}], [
        label("Caption", "NEW PART", (0.5, 1.0), (280, 26), (0, -28), font=18, color=MUTED, bold=True),
        node("CanUp", [rect(stretch=True), {"type": "FadeGroup"}], [
            node("Icon", [rect((0.5, 1.0), (96, 96), (0, -110)), img(None)]),
            node("Right", [rect((0.5, 1.0), (64, 64), (60, -150)), img("icon_check")]),
            label("Title", "", (0.5, 1.0), (280, 36), (0, -190), font=26, color=AMBER, bold=True),
            node("Info", [rect((0.5, 1.0), (280, 80), (0, -256)), dict(text("", 18, TEXT, False, "UpperCenter"), wrap=True)]),
            node("UpInfo", [rect(stretch=True), {"type": "FadeGroup"}], [
                node("BtBuy", [rect((0.5, 0.0), (200, 66), (0, 60)), sliced_img("button_amber"), *clicks()], [
                    node("Icon", [rect((0.0, 0.5), (36, 36), (40, 0)), img("coin")]),
                    label("Price", "0", (0.5, 0.5), (120, 44), (18, 0), font=28, color=DARK_TEXT, bold=True),
                ]),
            ]),
        ]),
        node("UnUp", [rect(stretch=True), {"type": "FadeGroup", "blocksRaycasts": False}], [
            node("Check", [rect((0.5, 0.5), (80, 80), (0, 40)), img("icon_check")]),
            label("Caption", "FULLY UPGRADED", (0.5, 0.5), (280, 36), (0, -30), font=24, color=TEXT, bold=True),
        ]),
    ])
    write("pkUiWeaponUpgradePanel", node("pkUiWeaponUpgradePanel", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiWeaponUpgradePanel", "btClose": "BtClose", "uiWeaponParts": ANI + "Parts", "tfAttrCells": ANI + "Cells",
         "aniRoot": "Ani", "tfCurrency": "Currency"},
    ], [
        # Below the banner advert's place at the top centre (320x50).
        node("Title", [rect((0.5, 1.0), (600, 60), (0, -96)), text("UPGRADE YOUR RIFLE", 40, AMBER, True)]),
        # The coin counter opens here.
        node("Currency", [rect((0.0, 1.0), (220, 56), (24, -24), pivot=(0.0, 1.0))]),
        node("Ani", [rect(stretch=True)], [
            parts,
            node("Cells", [rect((1.0, 0.5), (420, 380), (-24, 0), pivot=(1.0, 0.5))], [upgrade_cell(i) for i in range(3)]),
        ]),
        button("BtClose", (0.5, 0.0), (280, 72), (0, 64), "button_amber", [
            label("Caption", "CONTINUE", (0.5, 0.5), (260, 50), (0, 0), font=32, color=DARK_TEXT, bold=True),
        ]),
    ]))


# --- the new-gun announcement -------------------------------------------------------------

def get_weapon():
    write("pkUiGetWeapon", node("pkUiGetWeapon", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiGetWeapon", "gunName": "Panel/Ani/Kind", "tTitle": "Panel/Ani/Name", "icon1": "Panel/Ani/Splash",
         "icon2": "Panel/Ani/Icon", "btOk": "Panel/Ani/BtOk", "aniRoot": "Panel/Ani"},
    ], [
        node("Dim", [rect(stretch=True), img("white", color="#000000b0", raycast=True)]),
        node("Panel", [rect((0.5, 0.5), (640, 640), (-120, 0)), sliced_img("panel")], [
            node("Ani", [rect(stretch=True)], [
                label("Caption", "NEW WEAPON", (0.5, 1.0), (560, 56), (0, -46), font=44, color=AMBER, bold=True),
                node("Splash", [rect((0.5, 1.0), (512, 256), (0, -196)), img(None)]),
                label("Kind", "SNIPER", (0.5, 1.0), (400, 30), (0, -352), font=22, color=MUTED, bold=True),
                label("Name", "", (0.5, 1.0), (500, 44), (0, -392), font=34, color=TEXT, bold=True),
                node("Icon", [rect((0.5, 1.0), (256, 96), (0, -470)), img(None)]),
                button("BtOk", (0.5, 0.0), (240, 72), (0, 56), "button_amber", [
                    label("Caption", "OK", (0.5, 0.5), (200, 50), (0, 0), font=36, color=DARK_TEXT, bold=True),
                ]),
            ]),
        ]),
    ]))


if __name__ == "__main__":
    guns_panel()
    upgrade_panel()
    get_weapon()
