#!/usr/bin/env python3
"""Compares two PNG pictures pixel by pixel (8-bit RGB or RGBA, not interlaced: what the game
saves). Prints the size and the number of differing pixels with the first few; exit status 0
when they are identical, 1 when they differ, 2 when a file cannot be read."""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA without interlace is read here")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([bytes(line[c:c + 3]) for c in range(0, stride, channels)])
        previous = line
    return width, height, rows


def main():
    try:
        a = read_png(sys.argv[1])
        b = read_png(sys.argv[2])
    except (OSError, ValueError, TypeError, zlib.error) as error:
        print(error)
        return 2
    if a[:2] != b[:2]:
        print(f"sizes differ: {a[0]}x{a[1]} and {b[0]}x{b[1]}")
        return 1
    differing = []
    for y, (row_a, row_b) in enumerate(zip(a[2], b[2])):
        for x, (p, q) in enumerate(zip(row_a, row_b)):
            if p != q:
                differing.append((x, y, p.hex(), q.hex()))
    print(f"{a[0]}x{a[1]}: {len(differing)} differing pixels")
    for x, y, p, q in differing[:5]:
        print(f"  at {x},{y}: {p} and {q}")
    return 0 if not differing else 1


if __name__ == "__main__":
    sys.exit(main())
