#!/usr/bin/env python3
"""Draws the game's textures into _Game/Textures/.

Banknote.png: the roll is a cylinder whose texture runs around it across the picture (u) and
along its length up the picture (v). The picture is a green bill with darker margins at both ends
of the roll, a lighter medallion on each half, the bill's loose edge running along the roll, and a
cream paper band round the middle.

Finger.png: the first level's swipe hint, a fingertip pointing up with its nail, white with a
dark rim, on a transparent ground.

Run it again after changing it; the output is the same every run.

usage: tools/textures/make_textures.py [FOLDER]
"""
import math
import struct
import sys
import zlib

WIDTH, HEIGHT = 128, 128


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def pixel(u, v):
    green, dark, light = (92, 168, 96), (46, 110, 58), (150, 206, 140)
    band, band_edge = (246, 236, 200), (178, 64, 52)
    colour = green
    # Fine engraving lines along the roll.
    if int(u * 64) % 4 == 0:
        colour = mix(colour, dark, 0.25)
    # Medallions on both halves of the bill.
    for centre in (0.22, 0.78):
        d = math.hypot((u - 0.5) * 1.6, v - centre)
        if d < 0.12:
            colour = mix(colour, light, 0.8 if d < 0.09 else 0.4)
    # Margins at the ends of the roll.
    if v < 0.07 or v > 0.93:
        colour = dark
    # The loose edge of the rolled bill.
    if abs(u - 0.05) < 0.012:
        colour = mix(dark, (20, 60, 30), 0.5)
    # The paper band round the middle, with a thin red rim.
    if abs(v - 0.5) < 0.11:
        colour = band_edge if abs(v - 0.5) > 0.095 else band
    return colour


def finger(u, v):
    # A capsule standing up: round top, straight sides, fading out at the bottom.
    half_width, top = 0.3, 0.62
    x = u - 0.5
    if v > top:
        inside = math.hypot(x, (v - top) * 1.6) < half_width
        edge = math.hypot(x, (v - top) * 1.6) / half_width
    else:
        inside = abs(x) < half_width
        edge = abs(x) / half_width
    if not inside:
        return (0, 0, 0, 0)
    alpha = round(255 * min(1.0, v / 0.2))
    if edge > 0.86:
        return (30, 42, 74, alpha)
    nail = math.hypot(x / 0.17, (v - 0.7) / 0.11) < 1.0
    colour = (236, 220, 214) if nail else (255, 255, 255)
    return colour + (alpha,)


def png(width, height, rows, channels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if channels == 4 else 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write(path, draw, width, height, channels):
    # PNG rows run top down; v runs up.
    rows = [[draw((x + 0.5) / width, 1.0 - (y + 0.5) / height) for x in range(width)] for y in range(height)]
    with open(path, "wb") as file:
        file.write(png(width, height, rows, channels))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "_Game/Textures"
    write(f"{folder}/Banknote.png", pixel, WIDTH, HEIGHT, 3)
    write(f"{folder}/Finger.png", finger, 64, 128, 4)


if __name__ == "__main__":
    main()
