#!/usr/bin/env python3
"""Draws the reward button's play mark, assets/ui/video.png: a white triangle on
transparent ground, anti-aliased by supersampling. Standard library only."""
import struct
import sys
import zlib

SIZE = 128
SS = 4  # samples per pixel along each axis


def inside(x, y):
    # A triangle pointing right, its centre of mass slightly right of the middle so that it
    # looks centred in a circle.
    ax, ay, bx, by, cx, cy = 0.26, 0.16, 0.26, 0.84, 0.86, 0.50
    def side(px, py, qx, qy):
        return (qx - px) * (y - py) - (qy - py) * (x - px)
    d1, d2, d3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def main(path):
    rows = []
    for j in range(SIZE):
        row = bytearray([0])  # filter: none
        for i in range(SIZE):
            hits = sum(inside((i + (a + 0.5) / SS) / SIZE, (j + (b + 0.5) / SS) / SIZE)
                       for a in range(SS) for b in range(SS))
            row += bytes([255, 255, 255, round(255 * hits / (SS * SS))])
        rows.append(bytes(row))
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/ui/video.png")
