#!/usr/bin/env python3
"""Packs the game's pictures for the web page: every IMAGE_FOLDER/NAME.bmp that is an
uncompressed 24-bit bitmap becomes IMAGE_FOLDER/NAME.img holding the same pixels as a PNG, and
the .bmp goes. The game looks for NAME.img when there is no NAME.bmp and reads an ordinary
picture from it, so it shows exactly the same pixels; the page downloads about 2 MB less.
Any other bitmap is left as it is.

Usage: pack_pictures.py IMAGE_FOLDER
"""
import os
import struct
import sys
import zlib


def bitmap_rows(data):
    """Width, height and the rows top to bottom as RGB bytes, or None for other kinds of bitmap."""
    if len(data) < 54 or data[:2] != b"BM":
        return None
    offset = struct.unpack_from("<I", data, 10)[0]
    header_size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if header_size < 40 or planes != 1 or bits != 24 or compression != 0 or width <= 0 or height == 0:
        return None
    rows_count = abs(height)
    stride = (width * 3 + 3) & ~3
    if offset + stride * (rows_count - 1) + width * 3 > len(data):
        return None
    rows = []
    for y in range(rows_count):
        stored = rows_count - 1 - y if height > 0 else y  # positive height: bottom row first
        bgr = data[offset + stored * stride: offset + stored * stride + width * 3]
        rgb = bytearray(width * 3)
        rgb[0::3] = bgr[2::3]
        rgb[1::3] = bgr[1::3]
        rgb[2::3] = bgr[0::3]
        rows.append(bytes(rgb))
    return width, rows_count, rows


def png(width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB, no interlace
    pixels = zlib.compress(b"".join(b"\x00" + row for row in rows), 9)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: pack_pictures.py IMAGE_FOLDER")
    folder = sys.argv[1]
    before = after = 0
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".bmp"):
            continue
        path = os.path.join(folder, name)
        if os.path.exists(path[:-4] + ".img"):
            print(f"pack_pictures: {name} left as it is ({name[:-4]}.img is there already)", file=sys.stderr)
            continue
        with open(path, "rb") as f:
            data = f.read()
        picture = bitmap_rows(data)
        if picture is None:
            print(f"pack_pictures: {name} left as it is (not an uncompressed 24-bit bitmap)", file=sys.stderr)
            continue
        packed = png(*picture)
        with open(path[:-4] + ".img", "wb") as f:
            f.write(packed)
        os.remove(path)
        before += len(data)
        after += len(packed)
    print(f"pack_pictures: {before} bytes of bitmaps became {after} bytes of PNG", file=sys.stderr)


if __name__ == "__main__":
    main()
