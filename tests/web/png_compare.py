#!/usr/bin/env python3
"""Compares the pixels of two PNG pictures (8-bit RGB or RGBA, as the game saves them; the
files' bytes may differ, their encoders do). Prints the number of differing pixels; exit
status 0 when there are none, 1 otherwise, 2 when a file cannot be read.
Usage: png_compare.py A.png B.png"""
import struct
import sys
import zlib


def decode(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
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
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read here")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    # RGB of every pixel (an opaque alpha channel is dropped).
    pixels = [row[x * channels:x * channels + 3] for row in rows for x in range(width)]
    return width, height, pixels


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        wa, ha, a = decode(sys.argv[1])
        wb, hb, b = decode(sys.argv[2])
    except (OSError, ValueError, zlib.error, TypeError) as error:
        print(f"png_compare: {error}", file=sys.stderr)
        sys.exit(2)
    if (wa, ha) != (wb, hb):
        print(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
        sys.exit(1)
    differing = sum(1 for pa, pb in zip(a, b) if pa != pb)
    print(f"{differing} of {wa * ha} pixels differ")
    sys.exit(0 if differing == 0 else 1)


if __name__ == "__main__":
    main()
