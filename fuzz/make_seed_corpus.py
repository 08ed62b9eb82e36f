#!/usr/bin/env python3
"""Writes the small seed files of the fuzz harnesses (fuzz/corpus/<name>/), all made here.

Run from anywhere: python3 fuzz/make_seed_corpus.py. The files are kept in the repository;
this script only documents and reproduces how they were made."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(kind, name, data):
    folder = os.path.join(HERE, "corpus", kind)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# ---- pictures ---------------------------------------------------------------------------------

def bmp24(width, height):
    row = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(height):
        line = bytearray()
        for x in range(width):
            magenta = (x + y) % 7 == 0
            line += bytes((255, 0, 255)) if magenta else bytes((x * 8 & 255, y * 8 & 255, 128))
        pixels += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def bmp8(width, height):
    row = (width + 3) & ~3
    palette = b"".join(bytes((i, 255 - i, i // 2, 0)) for i in range(256))
    pixels = b"".join(bytes((x + y) & 255 for x in range(width)) + bytes(row - width) for y in range(height))
    offset = 54 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height, 1, 8, 0, len(pixels), 0, 0, 256, 0)
    return header + info + palette + pixels


def png(width, height):
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))
    raw = b"".join(b"\0" + b"".join(bytes((x * 9 & 255, y * 9 & 255, 200, 255 if x else 0)) for x in range(width))
                   for y in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def tga(width, height, rle):
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 10 if rle else 2, 0, 0, 0, 0, 0, width, height, 32, 8)
    body = bytearray()
    for y in range(height):
        if rle:
            body += bytes((0x80 | (width - 1),)) + bytes((y * 16 & 255, 64, 255 - y, 255))
        else:
            for x in range(width):
                body += bytes((x * 16 & 255, y * 16 & 255, 90, 255))
    return header + bytes(body)


def inverted(picture):
    return bytes((~b) & 255 for b in picture)


# The last byte of an encoded-image input picks the row of the game's picture table:
# 0 background 512x384, 2 snow 32x32, 4 player1 2x1 of 32x16, 5 player2 2x1 of 16x16, 7 blast 8x1 of 32x32.
write("encoded_image", "inverted-bmp24-snow.img", inverted(bmp24(32, 32)) + bytes((2,)))
write("encoded_image", "inverted-bmp8-player2.img", inverted(bmp8(32, 16)) + bytes((5,)))
write("encoded_image", "plain-bmp24-player1.img", bmp24(64, 16) + bytes((4,)))
write("encoded_image", "png-player2.img", png(32, 16) + bytes((5,)))
write("encoded_image", "tga-snow.img", tga(32, 32, False) + bytes((2,)))
write("encoded_image", "tga-rle-player2.img", tga(32, 16, True) + bytes((5,)))
write("encoded_image", "too-small-blast.img", inverted(bmp24(40, 8)) + bytes((7,)))
write("encoded_image", "two-bytes.img", b"\xff\xff" + bytes((0,)))


# ---- DDS --------------------------------------------------------------------------------------

def dds(width, height, pixel_format, body, mipmaps=0):
    flags = 0x1 | 0x2 | 0x4 | 0x1000 | (0x20000 if mipmaps else 0)
    header = struct.pack("<4sIIIIIII", b"DDS ", 124, flags, height, width, 0, 0, mipmaps)
    header += bytes(44)  # reserved
    header += pixel_format
    header += struct.pack("<IIIII", 0x1000, 0, 0, 0, 0)
    assert len(header) == 128
    return header + body


def masked_format(bits, r, g, b, a):
    flags = 0x40 | (0x1 if a else 0)
    return struct.pack("<IIIIIIII", 32, flags, 0, bits, r, g, b, a)


def fourcc_format(code):
    return struct.pack("<II4sIIIII", 32, 0x4, code, 0, 0, 0, 0, 0)


write("dds", "argb32-4x4.dds",
      dds(4, 4, masked_format(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), bytes(range(64))))
write("dds", "rgb24-3x2.dds", dds(3, 2, masked_format(24, 0xFF0000, 0xFF00, 0xFF, 0), bytes(range(18))))
write("dds", "rgb565-4x2.dds", dds(4, 2, masked_format(16, 0xF800, 0x7E0, 0x1F, 0), bytes(range(16))))
write("dds", "dxt1-8x8.dds", dds(8, 8, fourcc_format(b"DXT1"),
                                 bytes((0x00, 0xF8, 0x1F, 0x00, 0x1B, 0x6C, 0xB1, 0xE4)) * 4))
write("dds", "dxt1-three-colour-5x3.dds", dds(5, 3, fourcc_format(b"DXT1"),
                                              bytes((0x1F, 0x00, 0x00, 0xF8, 0xFF, 0x00, 0xAA, 0x55)) * 2))
write("dds", "dxt3-4x4.dds", dds(4, 4, fourcc_format(b"DXT3"),
                                 bytes(range(0, 128, 16)) + bytes((0xE0, 0x07, 0x1F, 0x00, 0x1B, 0x6C, 0xB1, 0xE4))))
write("dds", "dxt5-4x4-mips.dds", dds(4, 4, fourcc_format(b"DXT5"),
                                      bytes((200, 20, 0x88, 0xC6, 0xFA, 0x1F, 0x3E, 0x05))
                                      + bytes((0x00, 0xF8, 0xE0, 0x07, 0x1B, 0x6C, 0xB1, 0xE4)), mipmaps=3))
write("dds", "short-body.dds", dds(16, 16, fourcc_format(b"DXT5"), bytes(20)))


# ---- sound ------------------------------------------------------------------------------------

def wav(channels, rate, bits, samples, extra=b""):
    frame = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * frame, frame, bits)
    if bits == 8:
        data = bytes((128 + (40 if (i // 10) % 2 else -40)) for i in range(samples * channels))
    else:
        data = b"".join(struct.pack("<h", 6000 if (i // 10) % 2 else -6000) for i in range(samples * channels))
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + extra
    body += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def midi(tracks, fmt):
    data = b"MThd" + struct.pack(">IHHH", 6, fmt, len(tracks), 96)
    for events in tracks:
        body = b"".join(vlq(delta) + event for delta, event in events) + b"\x00\xff\x2f\x00"
        data += b"MTrk" + struct.pack(">I", len(body)) + body
    return data


notes = [(0, b"\xc0\x0b"), (0, b"\x90\x40\x60"), (48, b"\x80\x40\x40"), (0, b"\x90\x43\x60"), (48, b"\x43\x00")]
tempo = [(0, b"\xff\x51\x03\x07\xa1\x20"), (0, b"\xff\x03\x04tune")]
write("sound", "pcm8-mono.wav", wav(1, 11025, 8, 200))
write("sound", "pcm16-stereo-list.wav", wav(2, 22050, 16, 100, extra=b"LIST" + struct.pack("<I", 4) + b"INFO"))
write("sound", "truncated.wav", wav(1, 8000, 16, 50)[:60])
write("sound", "format0.mid", midi([tempo + notes], 0))
write("sound", "format1-two-tracks.mid", midi([tempo, notes], 1))
write("sound", "id3-only.mp3", b"ID3\x03\x00\x00\x00\x00\x00\x0a" + bytes(10))
write("sound", "frame-sync.mp3", b"\xff\xfb\x90\x64" + bytes(413))
# Hostile but well formed: a tune of no time (refused, and harmless if it were looped) and a
# 3 KB sound at 1 Hz that the mixer would blow up to a gigabyte (refused before decoding).
write("sound", "zero-length-two-tracks.mid", midi([[], []], 1))
write("sound", "wav-at-1-hz.wav", wav(1, 1, 8, 3000))


# ---- settings ---------------------------------------------------------------------------------

# The shipped example, which a test holds to the game's settings table: every key at its default.
with open(os.path.join(HERE, "..", "Game.ini.example"), "rb") as example:
    write("settings", "defaults.ini", example.read())
write("settings", "switch-words-and-comments.ini",
      b"[Sound]\nBgm=yes\nSe = Off ; quiet\nBgmVolume=128 ; half\nSeVolume=loud\n[Draw]\nScanner=TRUE\n"
      b"[Window]\nScaling=7\nFullScreen=maybe\n[Keys]\nDown=Escape\nPause=P ; mine\n")
write("settings", "bom-crlf-comments.ini",
      b"\xef\xbb\xbf; settings\r\n[ sound ]\r\n  bgmvolume = 300 \r\nSeVolume=-5\r\n[Draw]\r\nFpsControl=+2x\r\n")
write("settings", "repeats-and-junk.ini",
      b"Key=1\n[Draw]\nFpsControl=\nFpsControl=3\n[Draw]\nHalfDraw=1\n[Window\nFullScreen=1\n]\n=5\n"
      b"[Window]\nPositionX=99999999999\nPositionY=-2147483649\n")


# ---- score table and input scripts --------------------------------------------------------------

write("score_table", "empty.json", b'{\n  "version": 1,\n  "lastScore": null,\n  "games": []\n}\n')
write("score_table", "two-games.json",
      b'{\n  "version": 1,\n  "lastScore": 2000,\n  "games": [\n'
      b'    {"score": 4550, "bonus": 60, "explodeCount": [0, 45, 0], "giftCount": [3, 0, 0], "date": "2026-12-24T18:30:00Z"},\n'
      b'    {"score": 2000, "bonus": 0, "explodeCount": [0, 20, 0], "giftCount": [0, 0, 0], "date": "2026-12-24T18:35:00Z"}\n'
      b'  ]\n}\n')
# A date that is not UTF-8: read, and written back as UTF-8.
write("score_table", "odd-date.json",
      b'{"version": 1, "lastScore": 5, "games": [{"score": 5, "bonus": 0, "explodeCount": [0, 0, 0], '
      b'"giftCount": [0, 0, 0], "date": "\xff\xfe\xc3\xa9"}]}')
# Another program's table: its own key order, escapes, keys of its own (kept when written back).
write("score_table", "other-writer.json",
      b'{"games":[{"date":"No\\u00ebl \\"24\\"","giftCount":[1,2,3],"explodeCount":[4,5,6],"bonus":-7,'
      b'"score":800,"note":{"by":["x",1.5,null,true]}}],"lastScore":null,"version":1,"app":"other"}')
write("score_table", "towns.json",
      b'{\n  "version": 2,\n  "lastScore": 1500,\n  "games": [\n'
      b'    {"score": 4000, "bonus": 40, "explodeCount": [0, 20, 0], "giftCount": [3, 0, 0], "date": "2027-01-04T10:00:00Z"}\n  ],\n'
      b'  "towns": [\n    {"town": 1, "medal": 2, "goals": [false, false, false]},\n'
      b'    {"town": 2, "medal": 1, "goals": [true, true, true], "games": [\n'
      b'      {"score": 1500, "bonus": 15, "explodeCount": [0, 7, 0], "giftCount": [3, 0, 0], "date": "2027-01-04T11:00:00Z", "day": "2027-01-04"}\n'
      b'    ]}\n  ],\n'
      b'  "daily": [\n    {"day": "2027-01-04", "town": 2, "score": 1500, "date": "2027-01-04T11:00:00Z"}\n  ]\n}\n')
write("input_script", "version-2.txt", b"version 2\ngame 0x1 0x3\n0 0x8\n68 0x10\n69 0x1000\n70 0x0\nend 300\n")
write("input_script", "recording.txt", b"# a recording\nseed 42\n0 0x0\n40 0x10\n41 0x0\n120 0x10\n121 0x0\n300 0x21\n500 0x0\n")
write("input_script", "best-run.txt",
      b"# Tinselwick: the best game of this profile, 700 points, 2026-12-24T18:30:00Z.\n68 0x10\n69 0x0\n"
      b"random 100 0x0123456789abcdef 0x0000000000000011\n101 0x4\n700 0x0\n880 0x1000\n")
write("input_script", "errors.txt", b"0 0x0\n10 zz\x1b[31m\n2147483648 0x1\n")


# ---- message catalogs ---------------------------------------------------------------------------

def mo(messages, endian="<"):
    """A compiled catalog as msgfmt lays it out: header, the two tables, then the strings."""
    messages = sorted(messages)
    count = len(messages)
    originals = 28
    translations = originals + 8 * count
    at = translations + 8 * count
    tables = [b"", b""]
    strings = b""
    for column in range(2):
        for message in messages:
            text = message[column].encode("utf-8")
            tables[column] += struct.pack(endian + "II", len(text), at + len(strings))
            strings += text + b"\0"
    header = struct.pack(endian + "7I", 0x950412DE, 0, count, originals, translations, 0, 0)
    return header + tables[0] + tables[1] + strings


CATALOG = [("", "Content-Type: text/plain; charset=UTF-8\n"), ("Back", "戻る"), ("OPTIONS", "オプション"),
           ("Best score: %d", "最高スコア: %d"), ("Untranslated", "")]
write("message_catalog", "small.mo", mo(CATALOG))
write("message_catalog", "small-big-endian.mo", mo(CATALOG, ">"))
