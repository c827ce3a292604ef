#!/usr/bin/env python3
"""Draws the shared UI sprites (goods icons, the rounded panel) into assets/Common/UI/Texture.

Run it again after changing a shape; the PNGs are committed. Standard library only."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Common", "UI", "Texture")
SS = 4  # samples per pixel side, for smooth edges


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(size, shade):
    """shade(x, y) in 0..1 units (y down) answers (r, g, b, a) floats or None; averaged over samples."""
    pixels = []
    for py in range(size):
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    c = shade((px + (sx + 0.5) / SS) / size, (py + (sy + 0.5) / SS) / size)
                    if c:
                        r, g, b, a = c
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
            n = SS * SS
            a = acc[3] / n
            if a > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0, 0, 0]
            pixels += [round(min(1, max(0, v)) * 255) for v in rgb] + [round(a * 255)]
    return pixels


def hexc(s, a=1.0):
    return (int(s[1:3], 16) / 255, int(s[3:5], 16) / 255, int(s[5:7], 16) / 255, a)


def inside_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def coin(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.46:
        return None
    if d > 0.40:
        return hexc("#b07810")  # rim
    if d > 0.34:
        return hexc("#f0c030")
    # raised star in the middle
    ang = math.atan2(y - 0.5, x - 0.5)
    r_star = 0.13 + 0.09 * (0.5 + 0.5 * math.cos(5 * (ang + math.pi / 2)))
    if d < r_star:
        return hexc("#fff0a0")
    shine = max(0.0, 1 - math.hypot(x - 0.36, y - 0.34) / 0.2)
    base = hexc("#f8d040")
    return tuple(min(1, c + 0.25 * shine) for c in base[:3]) + (1,)


CRYSTAL = [(0.5, 0.06), (0.86, 0.36), (0.5, 0.94), (0.14, 0.36)]


def crystal(x, y):
    if not inside_polygon(x, y, CRYSTAL):
        return None
    # dark outline: distance to the outline by shrinking the shape
    cx, cy = 0.5, 0.46
    if not inside_polygon(cx + (x - cx) * 1.12, cy + (y - cy) * 1.12, CRYSTAL):
        return hexc("#3a1a80")
    if y < 0.36:  # crown facets
        return hexc("#c8a8ff") if x < 0.5 else hexc("#9a70f0")
    return hexc("#8050e0") if x < 0.5 else hexc("#5a30b8")


BOLT = [(0.58, 0.04), (0.18, 0.56), (0.46, 0.56), (0.36, 0.96), (0.82, 0.40), (0.54, 0.40), (0.66, 0.04)]


def bolt(x, y):
    if not inside_polygon(x, y, BOLT):
        return None
    cx, cy = 0.5, 0.5
    if not inside_polygon(cx + (x - cx) * 1.14, cy + (y - cy) * 1.14, BOLT):
        return hexc("#206030")
    return hexc("#b8ff50") if x + y < 0.95 else hexc("#60e040")


def panel(x, y):
    # white rounded square for nine-slicing: 12 px corners on 32 px
    r = 12 / 32
    qx = max(abs(x - 0.5) - (0.5 - r), 0)
    qy = max(abs(y - 0.5) - (0.5 - r), 0)
    return (1, 1, 1, 1) if math.hypot(qx, qy) <= r else None


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, size, fn in (("Goods_Gold", 64, coin), ("Goods_Cristal", 64, crystal), ("Goods_Play", 64, bolt),
                           ("Panel_Round", 32, panel)):
        write_png(os.path.join(OUT, name + ".png"), size, size, render(size, fn))


if __name__ == "__main__":
    main()
