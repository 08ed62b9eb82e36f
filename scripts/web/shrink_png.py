#!/usr/bin/env python3
"""Shrinks a PNG in place to WIDTH x HEIGHT (each new pixel the mean of its block), so that the
picture the page shows before its program starts costs little to download.
Usage: shrink_png.py FILE WIDTH HEIGHT (WIDTH and HEIGHT divide the picture's own size)"""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [here, os.path.join(here, "..", "..", "tests", "scripts")]
from pack_pictures import png  # noqa: E402
from png_diff import read_png  # noqa: E402


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: shrink_png.py FILE WIDTH HEIGHT")
    path, new_width, new_height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    width, height, rows = read_png(path)
    if width % new_width or height % new_height:
        sys.exit(f"{path}: {width}x{height} does not divide into {new_width}x{new_height}")
    fx, fy = width // new_width, height // new_height
    shrunk = []
    for y in range(new_height):
        row = bytearray()
        for x in range(new_width):
            block = [rows[y * fy + j][x * fx + i] for j in range(fy) for i in range(fx)]
            row += bytes(sum(pixel[c] for pixel in block) // len(block) for c in range(3))
        shrunk.append(bytes(row))
    with open(path, "wb") as out:
        out.write(png(new_width, new_height, shrunk))


if __name__ == "__main__":
    main()
