#!/usr/bin/env python3
"""Writes the templates of the house adverts that the game's own ad network shows in windowed
runs (content/Prefabs/Ui/*.json): the full-screen advert (interstitials and reward videos:
a creative, a countdown, a close button once it has run out, a reward video's early skip)
and the banner / MREC rectangle (its size and place are set when shown). Same layout
conventions as ui_layouts.py (1280x720 reference, y up, anchors and pivots 0..1 from the
bottom-left).

Run from the repository root: python3 tools/ad_ui_layouts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui_layouts import AMBER, MUTED, TEXT, clicks, img, label, node, rect, sliced_img, write  # noqa: E402



def house_ad():
    write("pkUiHouseAd", node("pkUiHouseAd", [
        rect(stretch=True), {"type": "FadeGroup"},
        {"type": "UiHouseAd", "tTitle": "Card/Title", "tLine": "Card/Line", "imgArt": "Card/Art", "tCountdown": "Countdown",
         "btClose": "BtClose", "btSkip": "BtSkip"},
    ], [
        # The advert covers the whole screen and takes every touch.
        node("Back", [rect(stretch=True), img("vignette", color="#ffffffff", raycast=True)]),
        node("Tag", [rect((0.0, 1.0), (64, 30), (20, -20), pivot=(0.0, 1.0)), sliced_img("button_dark", raycast=False)], [
            label("Text", "AD", (0.5, 0.5), (60, 26), (0, 0), font=18, color=AMBER, bold=True)]),
        node("Card", [rect((0.5, 0.5), (720, 420), (0, 10)), sliced_img("panel", raycast=False)], [
            node("Art", [rect((0.5, 1.0), (180, 180), (0, -130)), img("icon_rifle", color=AMBER)]),
            label("Title", "", (0.5, 0.0), (680, 60), (0, 150), font=42, color=TEXT, bold=True),
            label("Line", "", (0.5, 0.0), (680, 34), (0, 104), font=24, color=MUTED),
            node("Play", [rect((0.5, 0.0), (260, 56), (0, 44)), sliced_img("button_amber", raycast=False)], [
                label("Caption", "PLAY NOW", (0.5, 0.5), (240, 44), (0, 0), font=26, color="#2a1a08", bold=True)]),
        ]),
        label("Countdown", "", (1.0, 1.0), (300, 34), (-100, -40), font=22, color=TEXT, bold=True, align="MiddleRight",
              pivot=(1.0, 0.5)),
        node("BtClose", [rect((1.0, 1.0), (56, 56), (-48, -40)), img("round_dark", raycast=True), *clicks()], [
            label("X", "X", (0.5, 0.5), (56, 56), (0, 1), font=28, color=TEXT, bold=True)], active=False),
        node("BtSkip", [rect((0.0, 0.0), (150, 52), (100, 50)), sliced_img("button_dark"), *clicks()], [
            label("Caption", "SKIP", (0.5, 0.5), (140, 40), (0, 0), font=22, color=MUTED, bold=True)], active=False),
    ]))


def house_ad_rect():
    banner = node("Banner", [rect(stretch=True)], [
        node("Icon", [rect((0.0, 0.5), (36, 36), (28, 0)), img("icon_crosshair", color=AMBER)]),
        label("Text", "HOLD THE LINE", (0.0, 0.5), (160, 28), (54, 0), font=18, color=TEXT, bold=True,
              align="MiddleLeft", pivot=(0.0, 0.5)),
        node("Play", [rect((1.0, 0.5), (70, 28), (-68, 0)), sliced_img("button_amber", raycast=False)], [
            label("Caption", "PLAY", (0.5, 0.5), (64, 24), (0, 0), font=15, color="#2a1a08", bold=True)]),
    ])
    mrec = node("MRec", [rect(stretch=True)], [
        node("Art", [rect((0.5, 1.0), (96, 96), (0, -70)), img("icon_skull", color=AMBER)]),
        label("Title", "THE REFUGE", (0.5, 0.0), (280, 34), (0, 104), font=26, color=TEXT, bold=True),
        label("Line", "needs a sharpshooter", (0.5, 0.0), (280, 26), (0, 76), font=18, color=MUTED),
        node("Play", [rect((0.5, 0.0), (170, 44), (0, 34)), sliced_img("button_amber", raycast=False)], [
            label("Caption", "PLAY NOW", (0.5, 0.5), (160, 36), (0, 0), font=20, color="#2a1a08", bold=True)]),
    ], active=False)
    write("pkUiHouseAdRect", node("pkUiHouseAdRect", [
        rect((0.5, 1.0), (320, 50), (0, 0), pivot=(0.5, 1.0)), sliced_img("button_dark", color="#ffffffff", raycast=True),
        {"type": "FadeGroup"}, {"type": "UiHouseAdRect", "tfBanner": "Banner", "tfMRec": "MRec"},
    ], [
        banner, mrec,
        node("Tag", [rect((1.0, 0.0), (28, 16), (-4, 4), pivot=(1.0, 0.0)), img("white", color="#ffc04d")], [
            label("Text", "AD", (0.5, 0.5), (28, 16), (0, 0), font=11, color="#2a1a08", bold=True)]),
    ]))


if __name__ == "__main__":
    house_ad()
    house_ad_rect()
