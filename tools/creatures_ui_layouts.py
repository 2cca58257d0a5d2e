#!/usr/bin/env python3
"""Writes the template of the bestiary (content/Prefabs/Ui/pkUiRefugeCreatures.json), the
screen of the refuge's creatures room. Same layout conventions as ui_layouts.py (1280x720
reference, y up, anchors and pivots 0..1 from the bottom-left). The captive specimen stands
in the middle of the view, so the list and the notes keep to the right and the selected
kind's card to the bottom left; the top centre stays clear for the banner advert (320x50).

Run from the repository root: python3 tools/creatures_ui_layouts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui_layouts import AMBER, MUTED, TEXT, button, clicks, img, label, node, rect, sliced_img, text, write  # noqa: E402

DARK_TEXT = "#2a1a08"
COLS, ROWS = 3, 4
CELL_W, CELL_H, GAP = 150, 108, 10
PANEL = (520, 620)
LIST = "Right/List/"
NOTES = "Right/Notes/"
GRID = LIST + "Grid/"


def red_point(name, pos, size=24):
    return node(name, [rect((1.0, 1.0), (size, size), pos), img("badge", color="#e03a2a")], active=False)


def cell(i):
    name = "Cell%d" % i
    base = GRID + name
    col, row = i % COLS, i // COLS
    x = (col - (COLS - 1) / 2) * (CELL_W + GAP)
    y = -row * (CELL_H + GAP)
    return node(name, [rect((0.5, 1.0), (CELL_W, CELL_H), (x, y), pivot=(0.5, 1.0)), sliced_img("button_dark", raycast=True),
                       *clicks("pksUiSwitch"),
                       {"type": "UiRefugeCreaturesCell", "bk": base, "icon": base + "/Icon", "name": base + "/Name",
                        "btClick": base, "redPoint": base + "/Red"}], [
        node("Icon", [rect((0.5, 1.0), (70, 70), (0, -8), pivot=(0.5, 1.0)), img(None)]),
        label("Name", "???", (0.5, 0.0), (CELL_W - 8, 24), (0, 18), font=17, color=TEXT, bold=True),
        red_point("Red", (-14, -14)),
    ])


def wrapped(name, anchor, size, pos, font, color):
    t = text("", font, color, False, "UpperLeft")
    t["wrap"] = True
    return node(name, [rect(anchor, size, pos, pivot=(0.5, 1.0)), t])


def lock(name, pos):
    return node(name, [rect((0.5, 1.0), (470, 64), pos, pivot=(0.5, 1.0)), sliced_img("button_dark", color="#ffffff99",
                                                                                      raycast=False)], [
        node("Icon", [rect((0.0, 0.5), (32, 32), (30, 0)), img("icon_lock", color="#8a8a8a")]),
        label("Text", "", (0.0, 0.5), (400, 30), (56, 0), font=19, color=MUTED, bold=True, align="MiddleLeft", pivot=(0.0, 0.5)),
    ])


def list_panel():
    return node("List", [rect((0.5, 0.5), PANEL, (0, 0)), sliced_img("panel", raycast=False), {"type": "FadeGroup"}], [
        label("Title", "CREATURES", (0.5, 1.0), (400, 40), (0, -34), font=30, color=AMBER, bold=True),
        node("Grid", [rect((0.5, 1.0), (COLS * CELL_W + (COLS - 1) * GAP, 480), (0, -64), pivot=(0.5, 1.0))],
             [cell(i) for i in range(COLS * ROWS)]),
        button("BtShowDes", (0.5, 0.0), (260, 60), (0, 46), "button_amber", [
            label("Caption", "FIELD NOTES", (0.5, 0.5), (240, 44), (0, 0), font=24, color=DARK_TEXT, bold=True),
            red_point("Red", (-10, -10), 26),
        ]),
    ])


def notes_panel():
    return node("Notes", [rect((0.5, 0.5), PANEL, (0, 0)), sliced_img("panel", raycast=False), {"type": "FadeGroup"}], [
        label("Title", "FIELD NOTES", (0.5, 1.0), (400, 40), (0, -34), font=30, color=AMBER, bold=True),
        wrapped("Des1", (0.5, 1.0), (470, 190), (0, -70), 20, TEXT),
        lock("Lock1", (0, -70)),
        node("Group2", [rect((0.5, 1.0), (PANEL[0], 260), (0, -280), pivot=(0.5, 1.0))], [
            label("Caption", "CLOSE STUDY", (0.5, 1.0), (400, 28), (0, -14), font=19, color=MUTED, bold=True),
            wrapped("Des2", (0.5, 1.0), (470, 200), (0, -40), 20, TEXT),
            lock("Lock2", (0, -40)),
        ]),
        button("BtCloseDes", (0.5, 0.0), (260, 60), (0, 46), "button_dark", [
            label("Caption", "ALL CREATURES", (0.5, 0.5), (240, 44), (0, 0), font=22, color=TEXT, bold=True),
        ]),
    ])


def action(name, caption, x):
    return button(name, (0.0, 0.0), (196, 60), (x, 44), "button_dark", [
        label("Caption", caption, (0.5, 0.5), (180, 44), (0, 0), font=22, color=TEXT, bold=True),
    ])


def creatures():
    write("pkUiRefugeCreatures", node("pkUiRefugeCreatures", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiRefugeCreatures", "btExit": "BtExit", "btThreaten": "Card/BtThreaten", "btFondle": "Card/BtFondle",
         "btShowDes": LIST + "BtShowDes", "btCloseDes": NOTES + "BtCloseDes", "tfIcon": "Right/List", "tfDes": "Right/Notes",
         "desGroup2": NOTES + "Group2", "lock1": NOTES + "Lock1", "lock2": NOTES + "Group2/Lock2",
         "lock1Text": NOTES + "Lock1/Text", "lock2Text": NOTES + "Group2/Lock2/Text", "des1": NOTES + "Des1",
         "des2": NOTES + "Group2/Des2", "killed": "Card/Killed", "name": "Card/Name", "desRedPoint": LIST + "BtShowDes/Red",
         "group": LIST + "Grid"},
    ], [
        # Drags on the view look around the room.
        node("DragArea", [rect(stretch=True), img("white", color="#00000000", raycast=True), {"type": "TouchTrigger"}]),
        node("Header", [rect((0.0, 1.0), (440, 86), (24, -24), pivot=(0.0, 1.0)), sliced_img("panel", raycast=False)], [
            node("Emblem", [rect((0.0, 0.5), (58, 58), (44, 0)), img("icon_skull", color=AMBER)]),
            label("Title", "BESTIARY", (0.0, 0.5), (300, 40), (90, 12), font=34, color=TEXT, bold=True, align="MiddleLeft",
                  pivot=(0.0, 0.5)),
            label("Sub", "CREATURES ROOM", (0.0, 0.5), (300, 26), (92, -22), font=19, color=MUTED, bold=True, align="MiddleLeft",
                  pivot=(0.0, 0.5)),
        ]),
        # The selected kind: its name, its kills and what the specimen can be made to do.
        node("Card", [rect((0.0, 0.0), (440, 180), (24, 112), pivot=(0.0, 0.0)), sliced_img("panel", raycast=False)], [
            label("Name", "", (0.0, 1.0), (400, 40), (24, -34), font=34, color=AMBER, bold=True, align="MiddleLeft",
                  pivot=(0.0, 0.5)),
            label("Killed", "0 killed", (0.0, 1.0), (400, 28), (24, -70), font=22, color=MUTED, bold=True, align="MiddleLeft",
                  pivot=(0.0, 0.5)),
            action("BtThreaten", "THREATEN", 122),
            action("BtFondle", "FONDLE", 318),
        ]),
        # The list and the notes share the right side; one slides in as the other leaves.
        node("Right", [rect((1.0, 0.5), PANEL, (-24 - PANEL[0] // 2, -20))], [list_panel(), notes_panel()]),
        button("BtExit", (0.0, 0.0), (180, 64), (114, 56), "button_dark", [
            label("Caption", "BACK", (0.5, 0.5), (160, 50), (0, 0), font=28, color=TEXT, bold=True),
        ]),
    ]))


if __name__ == "__main__":
    creatures()
