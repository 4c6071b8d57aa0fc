#!/usr/bin/env python3
"""Draws icons/zep.png (48 x 48) from the same shapes as icons/zep.svg, with
nothing but the standard library: run it again after changing the drawing."""
import os
import struct
import zlib

SIZE = 48
SAMPLES = 4  # per side, for smooth edges


def in_round_rect(x, y, x0, y0, w, h, r):
    if not (x0 <= x <= x0 + w and y0 <= y <= y0 + h):
        return False
    cx = min(max(x, x0 + r), x0 + w - r)
    cy = min(max(y, y0 + r), y0 + h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


LETTER = [(12, 9), (36, 9), (36, 14), (20, 27), (36, 27), (36, 31), (12, 31), (12, 26), (28, 13), (12, 13)]
LAYERS = [  # back to front: (test, RGB)
    (lambda x, y: in_round_rect(x, y, 2, 2, 44, 44, 8), (0x1F, 0x5F, 0x8B)),
    (lambda x, y: in_round_rect(x, y, 6, 34, 36, 6, 1), (0xF2, 0xB6, 0x32)),
    (lambda x, y: in_polygon(x, y, LETTER), (0xFF, 0xFF, 0xFF)),
]


def pixel(px, py):
    acc = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES
            y = py + (sy + 0.5) / SAMPLES
            colour = None
            for test, rgb in LAYERS:
                if test(x, y):
                    colour = rgb
            if colour:
                for k in range(3):
                    acc[k] += colour[k]
                acc[3] += 1
    n = SAMPLES * SAMPLES
    if acc[3] == 0:
        return (0, 0, 0, 0)
    return tuple(round(acc[k] / acc[3]) for k in range(3)) + (round(255 * acc[3] / n),)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


rows = b"".join(b"\0" + bytes(v for px in range(SIZE) for v in pixel(px, py)) for py in range(SIZE))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "zep.png"), "wb") as f:
    f.write(png)
