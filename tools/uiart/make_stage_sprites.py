#!/usr/bin/env python3
"""Draws the white stage sprites (joystick disc and ring, ground rings and the telegraph fill) into
assets/InGame/UI/Texture. Renderers tint them. Run it again after changing a shape; the PNGs are committed."""
import math
import os

from make_ui_sprites import render, write_png

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "InGame", "UI", "Texture")


def disc(x, y):
    # a flat disc with a softened rim
    d = math.hypot(x - 0.5, y - 0.5)
    return (1, 1, 1, 1) if d <= 0.47 else (1, 1, 1, max(0.0, (0.5 - d) / 0.03)) if d < 0.5 else None


def ring(x, y):
    # a ring a tenth of the size thick
    d = math.hypot(x - 0.5, y - 0.5)
    return (1, 1, 1, 1) if 0.39 <= d <= 0.48 else None


def telegraph(x, y):
    # a faint fill that brightens towards a strong rim: where a monster's strike lands
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.49:
        return None
    if d >= 0.44:
        return (1, 1, 1, 1)
    return (1, 1, 1, 0.25 + 0.35 * (d / 0.44) ** 2)


def vignette(x, y):
    # clear in the middle, deepening towards the edges: the red edge of a hit taken and of low HP
    d = max(abs(x - 0.5), abs(y - 0.5)) * 2
    r = math.hypot(x - 0.5, y - 0.5) * 1.414
    a = max(0.0, min(1.0, (max(d, r) - 0.45) / 0.45)) ** 1.3
    return (1, 1, 1, a) if a > 0 else None


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, size, fn in (("Hud_Disc", 128, disc), ("Hud_Ring", 128, ring), ("Fx_Telegraph", 128, telegraph),
                           ("Hud_Vignette", 64, vignette)):
        write_png(os.path.join(OUT, name + ".png"), size, size, render(size, fn))


if __name__ == "__main__":
    main()
