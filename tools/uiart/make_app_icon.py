#!/usr/bin/env python3
"""Draws the program's icon (a ringed planet beside a ship that fires, on a night-blue tile) into
assets/Common/Icon/AppIcon_<N>.png for every size the desktop asks for; the install puts them
in the hicolor theme and the window shows the 64 px one.

Run it again after changing the drawing; the PNGs are committed. Standard library only."""
import math
import os

from make_ui_sprites import hexc, inside_polygon, render, write_png

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Common", "Icon")
SIZES = (32, 48, 64, 128, 256)

SHIP = [(0.72, 0.26), (0.82, 0.46), (0.72, 0.41), (0.62, 0.46)]


def tile(x, y):
    # Rounded square with a soft light from the top left.
    r = 0.16
    qx = max(abs(x - 0.5) - (0.5 - r - 0.02), 0)
    qy = max(abs(y - 0.5) - (0.5 - r - 0.02), 0)
    if math.hypot(qx, qy) > r:
        return None
    light = 1 - 0.5 * math.hypot(x - 0.2, y - 0.15)
    return tuple(c * light for c in hexc("#1b2a5c")[:3]) + (1.0,)


def icon(x, y):
    # The ring behind the planet, the planet, the ring in front, then the ship and its shot.
    dx, dy = x - 0.42, y - 0.60
    ring = abs(math.hypot(dx, dy * 3.2) - 0.30) < 0.035
    planet = math.hypot(dx, dy) < 0.21
    if planet and not (ring and dy > 0):
        shade = 0.55 + 0.45 * max(0.0, 1 - math.hypot(x - 0.34, y - 0.52) / 0.26)
        band = 0.85 if int((y - 0.39) / 0.07) % 2 else 1.0
        return tuple(c * shade * band for c in hexc("#f08a3c")[:3]) + (1.0,)
    if ring:
        return hexc("#ffd38a")
    if inside_polygon(x, y, SHIP):
        return hexc("#7ef0ff")
    if abs(x - 0.72) < 0.018 and (0.09 < y < 0.15 or 0.18 < y < 0.22):
        return hexc("#ffffff")
    return tile(x, y)


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        write_png(os.path.join(OUT, f"AppIcon_{size}.png"), size, size, render(size, icon))


if __name__ == "__main__":
    main()
