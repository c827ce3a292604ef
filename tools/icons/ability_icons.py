#!/usr/bin/env python3
"""Draws the ability icons (64x64 PNG) into assets/InGame/Ability/Icon.

Every icon is a rounded tile in the colour of its family with a white glyph made of a few shapes;
the stronger "Plus" rows get a gold frame and a star badge. Run it again after changing a glyph:
    python3 tools/icons/ability_icons.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 64


def png_bytes(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


class Canvas:
    def __init__(self):
        self.px = [[[0, 0, 0, 0] for _ in range(SIZE)] for _ in range(SIZE)]

    def fill(self, dist, color, alpha=1.0):
        """Paints where the signed distance `dist(x, y)` (pixels) is negative, with a one-pixel soft edge."""
        r, g, b = color
        for y in range(SIZE):
            for x in range(SIZE):
                cover = min(1.0, max(0.0, 0.5 - dist(x + 0.5, y + 0.5))) * alpha
                if cover <= 0:
                    continue
                p = self.px[y][x]
                a0 = p[3] / 255.0
                a = cover + a0 * (1 - cover)
                for i, c in enumerate((r, g, b)):
                    p[i] = int(round((c * cover + p[i] * a0 * (1 - cover)) / a)) if a > 0 else 0
                p[3] = int(round(a * 255))

    def rows(self):
        return [[v for p in row for v in p] for row in self.px]


# ---- distance functions ----

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def seg(x0, y0, x1, y1, w):
    def d(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - w / 2
    return d


def poly(points):
    def d(x, y):
        inside = False
        best = 1e9
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
            best = min(best, seg(ax, ay, bx, by, 0)(x, y))
        return -best if inside else best
    return d


def union(*ds):
    return lambda x, y: min(d(x, y) for d in ds)


def rounded_square(margin, radius):
    lo, hi = margin + radius, SIZE - margin - radius

    def d(x, y):
        qx = max(lo - x, 0, x - hi)
        qy = max(lo - y, 0, y - hi)
        return math.hypot(qx, qy) - radius
    return d


# ---- glyph parts ----

def arrow(x0, y0, x1, y1, w=4.0, head=7.0):
    ang = math.atan2(y1 - y0, x1 - x0)
    bx, by = x1 - head * math.cos(ang), y1 - head * math.sin(ang)
    nx, ny = -math.sin(ang) * head * 0.7, math.cos(ang) * head * 0.7
    return union(seg(x0, y0, bx, by, w), poly([(x1, y1), (bx + nx, by + ny), (bx - nx, by - ny)]))


def fan(angles, length=44, cx=32, cy=58, start=14):
    parts = []
    for a in angles:
        s, c = math.sin(math.radians(a)), math.cos(math.radians(a))
        parts.append(arrow(cx + start * s, cy - start * c, cx + length * s, cy - length * c, 3.5, 7))
    return union(*parts)


def star(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def heart(cx, cy, s):
    return union(circle(cx - s * 0.5, cy - s * 0.2, s * 0.55), circle(cx + s * 0.5, cy - s * 0.2, s * 0.55),
                 poly([(cx - s * 1.02, cy), (cx + s * 1.02, cy), (cx, cy + s * 1.2)]))


def drop(cx, cy, r):
    return union(circle(cx, cy + r * 0.3, r), poly([(cx - r * 0.93, cy), (cx + r * 0.93, cy), (cx, cy - r * 1.6)]))


def bolt(cx, cy, s):
    return poly([(cx + 0.2 * s, cy - s), (cx - 0.5 * s, cy + 0.1 * s), (cx - 0.05 * s, cy + 0.1 * s),
                 (cx - 0.25 * s, cy + s), (cx + 0.5 * s, cy - 0.15 * s), (cx + 0.05 * s, cy - 0.15 * s)])


def snowflake(cx, cy, r, w=3.5):
    parts = []
    for k in range(3):
        a = math.radians(90 + 60 * k)
        parts.append(seg(cx - r * math.cos(a), cy - r * math.sin(a), cx + r * math.cos(a), cy + r * math.sin(a), w))
    return union(*parts)


def sword(cx, cy, s):
    return union(poly([(cx, cy - s), (cx + 3, cy - s + 5), (cx + 3, cy + s * 0.45), (cx - 3, cy + s * 0.45),
                       (cx - 3, cy - s + 5)]),
                 seg(cx - 9, cy + s * 0.45, cx + 9, cy + s * 0.45, 4), seg(cx, cy + s * 0.45, cx, cy + s * 0.85, 4))


def burst(cx, cy, r, rays=8):
    parts = [circle(cx, cy, r * 0.45)]
    for k in range(rays):
        a = math.radians(k * 360 / rays)
        parts.append(seg(cx + r * 0.5 * math.cos(a), cy + r * 0.5 * math.sin(a),
                         cx + r * math.cos(a), cy + r * math.sin(a), 4))
    return union(*parts)


def chevron(cx, cy, s, w=4.5):
    return union(seg(cx - s, cy - s, cx, cy, w), seg(cx, cy, cx - s, cy + s, w))


GLYPHS = {
    "Piercing": lambda: union(ring(32, 32, 11, 4), arrow(10, 54, 54, 10)),
    "Diagonal": lambda: fan([-30, 0, 30]),
    "Side": lambda: union(arrow(32, 36, 32, 12), arrow(28, 36, 8, 36), arrow(36, 36, 56, 36)),
    "Rear": lambda: union(arrow(32, 30, 32, 8), arrow(32, 34, 32, 56)),
    "DoubleShot": lambda: union(arrow(24, 54, 24, 12), arrow(40, 54, 40, 12)),
    "MultiShot": lambda: union(arrow(32, 30, 32, 8), arrow(32, 56, 32, 34)),
    "Fan": lambda: fan([-44, -22, 0, 22, 44], 40, 32, 54, 12),
    "TripleShot": lambda: fan([-15, 0, 15], 48, 32, 62, 22),
    "Fire": lambda: union(drop(32, 32, 13), circle(32, 40, 1)),
    "Ice": lambda: snowflake(32, 32, 20),
    "Poison": lambda: drop(32, 34, 13),
    "Chill": lambda: union(snowflake(32, 26, 13, 3), seg(12, 50, 52, 50, 4)),
    "Venom": lambda: union(drop(24, 34, 9), drop(42, 30, 8)),
    "Shock": lambda: union(bolt(32, 32, 22), ring(32, 32, 24, 2)),
    "Weaken": lambda: union(arrow(32, 10, 32, 54), seg(16, 20, 48, 20, 3)),
    "Lightning": lambda: bolt(32, 32, 24),
    "Storm": lambda: union(circle(24, 22, 9), circle(36, 18, 11), circle(44, 25, 8), seg(16, 28, 48, 28, 8),
                           bolt(32, 46, 13)),
    "DeathBoom": lambda: burst(32, 32, 24),
    "MaxHP": lambda: union(heart(30, 32, 14), seg(46, 14, 46, 28, 4), seg(39, 21, 53, 21, 4)),
    "Drain": lambda: union(heart(32, 36, 13), drop(32, 14, 5)),
    "Heal": lambda: union(seg(32, 12, 32, 52, 10), seg(12, 32, 52, 32, 10)),
    "Attack": lambda: sword(32, 30, 24),
    "AttackSpeed": lambda: union(sword(36, 30, 22), seg(8, 22, 20, 22, 3), seg(6, 32, 20, 32, 3), seg(8, 42, 20, 42, 3)),
    "Critical": lambda: star(32, 32, 24, 8, 4, -90),
    "Evade": lambda: union(circle(38, 24, 8), poly([(30, 34), (46, 34), (42, 54), (34, 54)]),
                           seg(8, 30, 22, 30, 3), seg(10, 40, 24, 40, 3)),
    "Anger": lambda: union(*[seg(32 + 7 * math.cos(math.radians(a)), 32 + 7 * math.sin(math.radians(a)),
                                 32 + 20 * math.cos(math.radians(a)), 32 + 20 * math.sin(math.radians(a)), 6)
                             for a in (45, 135, 225, 315)]),
    "HeadShot": lambda: union(ring(32, 32, 16, 3.5), seg(32, 8, 32, 22, 3.5), seg(32, 42, 32, 56, 3.5),
                              seg(8, 32, 22, 32, 3.5), seg(42, 32, 56, 32, 3.5), circle(32, 32, 3)),
    "Exp": lambda: poly([(32, 8), (52, 28), (32, 56), (12, 28)]),
    "Range": lambda: union(ring(32, 32, 22, 3), ring(32, 32, 13, 3), circle(32, 32, 4)),
    "Skill": lambda: union(ring(32, 32, 20, 4), seg(32, 32, 32, 18, 4), seg(32, 32, 42, 38, 4)),
    "Reflex": lambda: union(seg(10, 14, 32, 50, 4), arrow(32, 50, 54, 14)),
    "Revive": lambda: union(ring(32, 32, 18, 5), poly([(46, 10), (54, 26), (38, 24)]), heart(32, 33, 7)),
    "MoveSpeed": lambda: union(chevron(28, 32, 12), chevron(44, 32, 12)),
}

FAMILY = {  # tile colour per family
    "shot": "#1e88e5", "element": "#8e24aa", "power": "#e53935", "life": "#43a047", "util": "#fb8c00",
}
ICONS = {
    "Piercing": ("shot", None), "Diagonal": ("shot", None), "Side": ("shot", None), "Rear": ("shot", None),
    "DoubleShot": ("shot", None), "MultiShot": ("shot", None), "Fan": ("shot", None), "TripleShot": ("shot", None),
    "Reflex": ("shot", None),
    "Fire": ("element", "#ff7043"), "Ice": ("element", "#81d4fa"), "Poison": ("element", "#9ccc65"),
    "Chill": ("element", "#b3e5fc"), "Venom": ("element", "#ea80fc"), "Shock": ("element", "#fff176"),
    "Weaken": ("element", "#bcaaa4"), "Lightning": ("element", "#fff59d"), "Storm": ("element", "#e1bee7"),
    "DeathBoom": ("power", "#ffcc80"), "Attack": ("power", None), "AttackSpeed": ("power", None),
    "Critical": ("power", "#fff59d"), "Anger": ("power", None), "HeadShot": ("power", None),
    "MaxHP": ("life", None), "Drain": ("life", "#ffcdd2"), "Heal": ("life", None), "Revive": ("life", None),
    "Evade": ("util", None), "Exp": ("util", "#b2ebf2"), "Range": ("util", None), "Skill": ("util", None),
    "MoveSpeed": ("util", None),
}
PLUS = {"AttackPlus": "Attack", "MaxHPPlus": "MaxHP", "DrainPlus": "Drain", "CriticalPlus": "Critical",
        "AngerPlus": "Anger", "HeadShotPlus": "HeadShot", "ExpPlus": "Exp", "DeathBoomPlus": "DeathBoom",
        "AttackSpeedPlus": "AttackSpeed"}


def shade(rgb, k):
    return tuple(max(0, min(255, int(c * k))) for c in rgb)


def draw(name):
    base = PLUS.get(name, name)
    family, glyph_color = ICONS[base]
    tile = hexrgb(FAMILY[family])
    c = Canvas()
    c.fill(rounded_square(1, 10), shade(tile, 0.55))
    c.fill(rounded_square(4, 8), tile)
    c.fill(lambda x, y: rounded_square(4, 8)(x, y) if y < 24 else 1, shade(tile, 1.2), 0.5)
    glyph = GLYPHS[base]()
    c.fill(lambda x, y: glyph(x - 1.5, y - 1.5), (0, 0, 0), 0.35)  # drop shadow
    c.fill(glyph, hexrgb(glyph_color) if glyph_color else (255, 255, 255))
    if name in PLUS:
        c.fill(lambda x, y: abs(rounded_square(2, 9)(x, y)) - 1.8, hexrgb("#ffd54f"))
        c.fill(star(52, 12, 10, 4.5), hexrgb("#ffd54f"))
        c.fill(lambda x, y: abs(star(52, 12, 10, 4.5)(x, y)) - 0.6, hexrgb("#8d6e00"))
    return png_bytes(c.rows())


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "InGame", "Ability", "Icon")
    os.makedirs(out, exist_ok=True)
    for name in list(ICONS) + list(PLUS):
        with open(os.path.join(out, "Icon_Ability_" + name + ".png"), "wb") as f:
            f.write(draw(name))
    print(f"{len(ICONS) + len(PLUS)} icons in {out}")


if __name__ == "__main__":
    main()
