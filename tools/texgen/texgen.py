#!/usr/bin/env python3
"""Writes the pictures the tracks are drawn with, so the repository holds no art it did not make:

  Textures/Road.png       asphalt across the road (u: left edge 0 to right edge 1, v: along it, one
                          picture every 16 m): white edge lines and dashed lane lines
  Textures/StartLine.png  a black and white chequer laid across the road at the start
  Textures/GlassBroken.png the cracked screen a crash shows: red and green push the picture
                          sideways at a crack (128 is no push), blue is the crack's glint

Usage: tools/texgen/texgen.py ASSETS_DIR   (the output is the same on every run)
"""
import math
import os
import struct
import sys
import zlib


def png(path, width, height, pixel):
    """A PNG of pixel(x, y) -> (r, g, b) with y = 0 the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def noise(x, y):
    """A fixed grain in -1..1."""
    h = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h >> 8) & 0xFF) / 127.5 - 1.0


def road(x, y, w=128, h=256):
    u = (x + 0.5) / w
    v = (y + 0.5) / h
    g = 92 + int(10 * noise(x, y))
    edge = 0.025 <= u <= 0.055 or 0.945 <= u <= 0.975
    lane = any(abs(u - k) < 0.012 for k in (1 / 3, 2 / 3)) and v < 0.5
    if edge or lane:
        return (226, 226, 220)
    return (g, g, g + 4)


def start(x, y, w=128, h=32):
    return (235, 235, 235) if ((x * 8 // w) + (y * 2 // h)) % 2 == 0 else (20, 20, 20)


CRACK_ANGLES = [0.3, 0.85, 1.5, 2.05, 2.6, 3.3, 3.85, 4.4, 5.0, 5.6]
RINGS = [0.09, 0.2, 0.34]


def glass(x, y, w=256, h=256):
    """Cracks radiating from an impact right of centre, with rings joining them."""
    dx, dy = (x + 0.5) / w - 0.62, (y + 0.5) / h - 0.42
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx) % (2 * math.pi)
    push, glint = (0.0, 0.0), 0.0
    for k, c in enumerate(CRACK_ANGLES):
        bend = c + 0.15 * math.sin(r * 9 + k)  # cracks wander a little
        off = (a - bend + math.pi) % (2 * math.pi) - math.pi
        dist = abs(off) * r
        width = 0.006 * (1.2 - min(r, 1.0))
        if dist < width:
            side = 1 if off > 0 else -1
            push = (-math.sin(bend) * side, math.cos(bend) * side)
            glint = max(glint, 1 - dist / width)
    for k, ring in enumerate(RINGS):
        # Each ring runs only part of the way round.
        if abs(r - ring) < 0.003 and math.sin(a * 3 + k * 2) > -0.2:
            push = (dx / r, dy / r)
            glint = max(glint, 1 - abs(r - ring) / 0.003)
    if glint <= 0:
        return (128, 128, 0)
    return (int(128 + 120 * push[0]), int(128 + 120 * push[1]), int(255 * glint))


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    png(os.path.join(argv[1], "Textures", "Road.png"), 128, 256, road)
    png(os.path.join(argv[1], "Textures", "StartLine.png"), 128, 32, start)
    png(os.path.join(argv[1], "Textures", "GlassBroken.png"), 256, 256, glass)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
