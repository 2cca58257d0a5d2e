#!/usr/bin/env python3
"""Writes the desktop icon app/highground.svg: the skull painted on the hub's gate, amber on a
dark rounded plate, with the same shapes as the window's icon (UiLayoutArt::WindowIcon), so
the menu, the task bar and the window show one mark.

Run from the repository root: python3 tools/app_icon.py
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "highground.svg")
S = 256.0
PLATE = "#1a171c"
AMBER = (0xff / 255, 0xbd / 255, 0x4d / 255)  # the palette's accent "amber"


def hexcolor(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in (r, g, b))


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def main():
    top = hexcolor(AMBER[0], AMBER[1] * 1.05, AMBER[2] * 1.07)
    bottom = hexcolor(AMBER[0] * 0.9, AMBER[1] * 0.7, AMBER[2] * 0.4)
    ox, oy, k = S * 0.06, S * 0.04, S * 0.88  # the skull's square on the plate

    def p(x, y):
        return ox + x * k, oy + y * k
    cx, cy = p(0.5, 0.42)
    jx0, jy0 = p(0.30, 0.55)
    jx1, jy1 = p(0.70, 0.86)
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- Highground's icon, written by tools/app_icon.py: the gate's skull, amber on a dark plate. -->",
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        "  <defs>",
        '    <linearGradient id="bone" x1="0" y1="%s" x2="0" y2="%s" gradientUnits="userSpaceOnUse">' % (f(S * 0.1), f(S * 0.9)),
        '      <stop offset="0" stop-color="%s"/>' % top,
        '      <stop offset="1" stop-color="%s"/>' % bottom,
        "    </linearGradient>",
        "  </defs>",
        '  <rect width="256" height="256" rx="%s" fill="%s"/>' % (f(S * 0.18), PLATE),
        '  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="none" stroke="#d9d9cc" stroke-opacity="0.3" stroke-width="%s"/>'
        % (f(S * 0.02), f(S * 0.02), f(S * 0.96), f(S * 0.96), f(S * 0.16), f(S * 0.03)),
        '  <g fill="url(#bone)">',
        '    <circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy), f(k * 0.34)),
        '    <rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>' % (f(jx0), f(jy0), f(jx1 - jx0), f(jy1 - jy0), f(k * 0.06)),
        "  </g>",
        '  <g fill="%s">' % PLATE,
    ]
    for ex in (0.36, 0.64):
        x, y = p(ex, 0.45)
        lines.append('    <circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y), f(k * 0.10)))
    nose = [p(0.5, 0.56), p(0.45, 0.66), p(0.55, 0.66)]
    lines.append('    <polygon points="%s"/>' % " ".join("%s,%s" % (f(x), f(y)) for x, y in nose))
    lines.append("  </g>")
    lines.append('  <g stroke="%s" stroke-width="%s" stroke-linecap="round">' % (PLATE, f(k * 0.03)))
    for i in range(3):
        x0, y0 = p(0.40 + i * 0.10, 0.74)
        x1, y1 = p(0.40 + i * 0.10, 0.86)
        lines.append('    <line x1="%s" y1="%s" x2="%s" y2="%s"/>' % (f(x0), f(y0), f(x1), f(y1)))
    lines += ["  </g>", "</svg>"]
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
