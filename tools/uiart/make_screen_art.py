#!/usr/bin/env python3
"""Draws the title and lobby pictures (space backdrop, present-box icons) into assets/*/UI/Texture.

Run it again after changing a shape; the PNGs are committed. Standard library only."""
import math
import os
import random

from make_ui_sprites import write_png

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")


def clamp(v):
    return max(0, min(255, int(v)))


def backdrop(path, w, h, planet, seed):
    """A deep-blue sky with stars, a soft nebula and a lit planet at `planet` (cx, cy, r in 0..1 units)."""
    rnd = random.Random(seed)
    stars = [(rnd.random() * w, rnd.random() * h, rnd.random()) for _ in range(w * h // 900)]
    px = [0.0] * (w * h * 3)
    for y in range(h):
        for x in range(w):
            u, v = x / w, y / h
            r = 10 + 20 * v
            g = 12 + 18 * v
            b = 34 + 40 * v
            neb = math.exp(-((u - 0.25) ** 2 / 0.05 + (v - 0.35) ** 2 / 0.03))
            r += 70 * neb
            g += 20 * neb
            b += 90 * neb
            i = (y * w + x) * 3
            px[i], px[i + 1], px[i + 2] = r, g, b
    for sx, sy, s in stars:
        x, y = int(sx), int(sy)
        bright = 120 + 135 * s
        for dx, dy, k in ((0, 0, 1.0), (1, 0, 0.35), (-1, 0, 0.35), (0, 1, 0.35), (0, -1, 0.35)):
            if s < 0.8 and k < 1:
                continue
            xx, yy = x + dx, y + dy
            if 0 <= xx < w and 0 <= yy < h:
                i = (yy * w + xx) * 3
                for c in range(3):
                    px[i + c] = max(px[i + c], bright * k)
    cx, cy, cr = planet[0] * w, planet[1] * h, planet[2] * h
    for y in range(h):
        for x in range(w):
            d = math.hypot(x - cx, y - cy) / cr
            i = (y * w + x) * 3
            if d < 1:
                nx, ny = (x - cx) / cr, (y - cy) / cr
                nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
                light = max(0.0, -0.55 * nx - 0.6 * ny + 0.58 * nz)
                band = 0.5 + 0.5 * math.sin(ny * 9 + 0.8 * math.sin(nx * 5))
                base = (40 + 50 * band, 90 + 60 * band, 150 + 60 * band)
                edge = min(1.0, (1 - d) * cr / 1.5)
                for c in range(3):
                    val = base[c] * (0.15 + 0.95 * light)
                    px[i + c] = px[i + c] * (1 - edge) + val * edge
            elif d < 1.12:
                glow = (1.12 - d) / 0.12
                px[i] += 40 * glow
                px[i + 1] += 90 * glow
                px[i + 2] += 160 * glow
    out = []
    for i in range(w * h):
        out += [clamp(px[i * 3]), clamp(px[i * 3 + 1]), clamp(px[i * 3 + 2]), 255]
    write_png(path, w, h, out)


def gift(path, size, ribbon):
    """A wrapped box with a ribbon, drawn 4x supersampled."""
    ss = 4
    out = []
    for py in range(size):
        for pxl in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    x = (pxl + (sx + 0.5) / ss) / size
                    y = (py + (sy + 0.5) / ss) / size
                    col = None
                    lid = 0.30 <= y <= 0.45 and 0.12 <= x <= 0.88
                    body = 0.45 < y <= 0.88 and 0.18 <= x <= 0.82
                    bow = (math.hypot((x - 0.38) / 0.13, (y - 0.22) / 0.08) < 1 or
                           math.hypot((x - 0.62) / 0.13, (y - 0.22) / 0.08) < 1)
                    if lid or body:
                        col = (0.95, 0.78, 0.30) if not lid else (1.0, 0.86, 0.40)
                        if abs(x - 0.5) < 0.06:
                            col = ribbon
                    elif bow:
                        col = ribbon
                    if col:
                        for c in range(3):
                            acc[c] += col[c]
                        acc[3] += 1
            n = ss * ss
            a = acc[3] / n
            if acc[3]:
                out += [clamp(255 * acc[0] / acc[3]), clamp(255 * acc[1] / acc[3]), clamp(255 * acc[2] / acc[3]), clamp(255 * a)]
            else:
                out += [0, 0, 0, 0]
    write_png(path, size, size, out)


if __name__ == "__main__":
    backdrop(os.path.join(ROOT, "Title", "UI", "Texture", "Title_Backdrop.png"), 960, 540, (0.78, 0.95, 0.55), 7)
    gift(os.path.join(ROOT, "Lobby", "UI", "PresentBox", "Gift_Time.png"), 96, (0.85, 0.25, 0.35))
    gift(os.path.join(ROOT, "Lobby", "UI", "PresentBox", "Gift_Reward.png"), 96, (0.30, 0.55, 0.95))
