#!/usr/bin/env python3
"""Writes the pictures the tracks are drawn with, so the repository holds no art it did not make:

  Textures/Road.png       asphalt across the road (u: left edge 0 to right edge 1, v: along it, one
                          picture every 16 m): white edge lines and dashed lane lines
  Textures/StartLine.png  a black and white chequer laid across the road at the start

Usage: tools/texgen/texgen.py ASSETS_DIR   (the output is the same on every run)
"""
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


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    png(os.path.join(argv[1], "Textures", "Road.png"), 128, 256, road)
    png(os.path.join(argv[1], "Textures", "StartLine.png"), 128, 32, start)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
