#!/usr/bin/env python3
"""Writes the shop page (content/Prefabs/Ui/pkUiTestShopCanvas.json): the coin and gem counters,
and one row per currency: its free button (a reward video) and its offers 1-3 of LdShop (for
the other currency, or shown with a real-money price). Same layout conventions as
ui_layouts.py (1280x720 reference, y up, anchors and pivots 0..1 from the bottom-left). The
banner advert may take the top centre (320x50): the title sits below it.

Run from the repository root: python3 tools/shop_ui_layouts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui_layouts import AMBER, MUTED, TEXT, clicks, img, label, node, rect, sliced_img, write  # noqa: E402

CARD = (200, 210)
ROWS = {"ShopGold": -238, "ShopGem": -478}


def badge(name, caption, color):
    return node(name, [rect((0.5, 1.0), (130, 28), (0, 0)), sliced_img("button_red" if color == "red" else "button_amber",
                                                                      raycast=False)], [
        label("Text", caption, (0.5, 0.5), (126, 24), (0, 0), font=14, color="#ffffff" if color == "red" else "#2a1a08",
              bold=True)], active=False)


def offer(kind, index, x):
    base = "Ani/%s/Offer%d/" % (kind, index)
    return node("Offer%d" % index, [rect((0.5, 0.5), CARD, (x, 0)),
                                    {"type": "Image", "color": "#ffffff", "raycastTarget": True, "imageType": "Sliced"},
                                    *clicks(),
                                    {"type": "UiShopItem", "shopType": kind, "itemIndex": index, "txtNumber": base + "Number",
                                     "txtPrice": base + "Price/Text", "imgCurrency": base + "Price/Currency", "imgIcon": base + "Icon",
                                     "objGood": base + "Good", "objBestValue": base + "BestValue"}], [
        node("Icon", [rect((0.5, 1.0), (96, 96), (0, -62)), img(None)]),
        label("Number", "0", (0.5, 0.0), (180, 32), (0, 76), font=28, color=TEXT, bold=True),
        node("Price", [rect((0.5, 0.0), (170, 44), (0, 34)), sliced_img("button_dark", raycast=False)], [
            node("Currency", [rect((0.0, 0.5), (28, 28), (26, 0)), {"type": "Image", "color": "#ffffff", "raycastTarget": False}]),
            label("Text", "", (0.5, 0.5), (120, 34), (12, 0), font=20, color=AMBER, bold=True),
        ]),
        badge("Good", "GOOD DEAL", "amber"),
        badge("BestValue", "BEST VALUE", "red"),
    ])


def free_button(kind, x):
    base = "Ani/%s/Free/" % kind
    icon = "top_status_icon_gold" if kind == "ShopGold" else "top_status_icon_gem"
    return node("Free", [rect((0.5, 0.5), CARD, (x, 0)), sliced_img("button_amber"), *clicks(),
                         {"type": "UiShopItemTemp", "shotType": kind, "tNumber": base + "Number"}], [
        label("Caption", "FREE", (0.5, 1.0), (180, 30), (0, -30), font=24, color="#2a1a08", bold=True),
        node("Icon", [rect((0.5, 0.5), (72, 72), (0, 14)), {"type": "Image", "color": "#ffffff", "raycastTarget": False,
                                                         "sprite": "UiCommonAtlas/" + icon}]),
        label("Number", "0", (0.5, 0.0), (180, 32), (0, 58), font=28, color="#2a1a08", bold=True),
        node("Watch", [rect((0.5, 0.0), (150, 30), (0, 24))], [
            node("Ad", [rect((0.0, 0.5), (26, 26), (18, 0)), {"type": "Image", "color": "#ffffff", "raycastTarget": False,
                                                           "sprite": "UiCommonAtlas/btn_icon_ad"}]),
            label("Text", "WATCH", (0.5, 0.5), (100, 26), (14, 0), font=16, color="#5a3a10", bold=True),
        ]),
    ])


def row(kind, caption):
    xs = [-345, -115, 115, 345]
    return node(kind, [rect((0.5, 1.0), (900, CARD[1]), (70, ROWS[kind]))], [
        label("Caption", caption, (0.0, 0.5), (160, 34), (-90, 0), font=26, color=MUTED, bold=True, align="MiddleRight",
              pivot=(1.0, 0.5)),
        free_button(kind, xs[0]),
        offer(kind, 1, xs[1]), offer(kind, 2, xs[2]), offer(kind, 3, xs[3]),
    ])


def shop():
    write("pkUiTestShopCanvas", node("pkUiTestShopCanvas", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiTestShopCanvas", "btExit": "BtExit", "aniRoot": "Ani", "tfCurrency": "Currency"},
    ], [
        node("Dim", [rect(stretch=True), img("vignette", color="#ffffffff", raycast=True)]),
        label("Title", "SHOP", (0.5, 1.0), (400, 56), (0, -92), font=44, color=AMBER, bold=True),
        # The coin and gem counters open here.
        node("Currency", [rect((0.0, 1.0), (470, 56), (24, -24), pivot=(0.0, 1.0))]),
        node("Ani", [rect(stretch=True)], [row("ShopGold", "COINS"), row("ShopGem", "GEMS")]),
        node("BtExit", [rect((1.0, 1.0), (64, 64), (-56, -56)), img("round_dark", raycast=True), *clicks()], [
            label("X", "X", (0.5, 0.5), (64, 64), (0, 1), font=30, color=TEXT, bold=True)]),
    ]))


if __name__ == "__main__":
    shop()
