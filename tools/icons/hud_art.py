#!/usr/bin/env python3
"""Draws the HUD's pictures: the damage-number digits (InGame/UI/Texture/Num_0..9, white, tinted by
their templates) and the buff icons (InGame/Buff/<BUFF_ICON>, one per icon name of the buff table).
    python3 tools/icons/hud_art.py [assets folder]
"""
import csv
import os
import struct
import sys
import zlib
import hashlib
import colorsys


def png_bytes(w, h, px):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in px)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


# Seven segments a..g on a 24x40 grid: (x0, y0, x1, y1) boxes.
SEG = {
    "a": (5, 2, 19, 7), "b": (17, 4, 22, 20), "c": (17, 20, 22, 36), "d": (5, 33, 19, 38),
    "e": (2, 20, 7, 36), "f": (2, 4, 7, 20), "g": (5, 17, 19, 23),
}
DIGITS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abfgcd"]


def digit(n):
    w, h = 24, 40
    on = [[False] * w for _ in range(h)]
    for s in DIGITS[n]:
        x0, y0, x1, y1 = SEG[s]
        for y in range(y0, y1):
            for x in range(x0, x1):
                on[y][x] = True
    px = []
    for y in range(h):
        row = []
        for x in range(w):
            if on[y][x]:
                row.append((255, 255, 255, 255))
            elif any(on[yy][xx] for yy in range(max(0, y - 2), min(h, y + 3)) for xx in range(max(0, x - 2), min(w, x + 3))):
                row.append((0, 0, 0, 230))  # dark outline keeps the number readable on any ground
            else:
                row.append((0, 0, 0, 0))
        px.append(row)
    return png_bytes(w, h, px)


def buff_icon(name, kind):
    size = 48
    hue = int(hashlib.md5(name.encode()).hexdigest()[:4], 16) / 65535.0
    if kind == "2":
        hue = 0.0 + hue * 0.12  # debuffs in reds and purples
    r, g, b = (int(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.65, 0.85))
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = abs(x - 23.5), abs(y - 23.5)
            corner = max(dx - 17, 0) ** 2 + max(dy - 17, 0) ** 2
            if corner > 36:
                row.append((0, 0, 0, 0))
            elif dx + dy < 11 if kind != "2" else (abs(dx - dy) < 3 and dx < 11):
                row.append((255, 255, 255, 255))  # a diamond for buffs, a cross for debuffs
            else:
                row.append((r, g, b, 255))
        px.append(row)
    return png_bytes(size, size, px)


def buff_frame(positive):
    """The plate behind a buff icon: green-edged for buffs, red-edged for debuffs, so the two read apart."""
    size = 56
    edge = (90, 220, 120, 255) if positive else (235, 70, 70, 255)
    fill = (20, 60, 35, 200) if positive else (70, 18, 22, 200)

    def pixel(x, y):
        dx, dy = abs(x - 27.5), abs(y - 27.5)
        outside = max(dx - 20, 0) ** 2 + max(dy - 20, 0) ** 2
        if outside > 49:
            return (0, 0, 0, 0)
        return edge if outside > 16 or dx > 23 or dy > 23 else fill

    return png_bytes(size, size, [[pixel(x, y) for x in range(size)] for y in range(size)])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    tex = os.path.join(root, "InGame", "UI", "Texture")
    os.makedirs(tex, exist_ok=True)
    for n in range(10):
        with open(os.path.join(tex, f"Num_{n}.png"), "wb") as f:
            f.write(digit(n))
    buffs = os.path.join(root, "InGame", "Buff")
    os.makedirs(buffs, exist_ok=True)
    with open(os.path.join(root, "Datatable", "buff.csv"), newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    seen = {}
    for row in rows[1:]:
        if len(row) > 3 and row[2]:
            seen.setdefault(row[2], row[3])
    for name, kind in seen.items():
        with open(os.path.join(buffs, name + ".png"), "wb") as f:
            f.write(buff_icon(name, kind))
    for name, positive in (("Icon_BuffPositiveBG", True), ("Icon_BuffNegativeBG", False)):
        with open(os.path.join(buffs, name + ".png"), "wb") as f:
            f.write(buff_frame(positive))


if __name__ == "__main__":
    main()
