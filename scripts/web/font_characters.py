#!/usr/bin/env python3
# The characters the page's fonts must draw, one "U+XXXX" a line (pyftsubset's --unicodes-file).
# The Japanese font: printable ASCII, every character of every translation in a .po file, and
# every character outside ASCII in the string literals of the given C++ files (the texts the
# game itself keeps in Japanese). The Latin font, which draws every text that is not Japanese:
# Latin-1, the common typographic marks, and every character of the given C++ files' string
# literals that is not Japanese (the English texts are the program's own).
#   font_characters.py OUT PO [SOURCE...]
#   font_characters.py --latin OUT [SOURCE...]
#   font_characters.py --covers LIST CMAP-XML   exits 1, naming them, if the characters of LIST
#                                               are not all in the font's cmap (ttx -t cmap)
import re
import sys
import xml.etree.ElementTree as ElementTree

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unescape(quoted):
    """The text of one C or .po string literal's inside."""
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(1)), quoted)


def po_translations(path):
    """Every msgstr (and msgstr[N]) text of a .po file, continuation lines joined; the header too."""
    texts = []
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            start = re.match(r'^msgstr(\[\d+\])?\s+"(.*)"$', line)
            if start:
                current = [unescape(start.group(2))]
                texts.append(current)
            elif current is not None and line.startswith('"') and line.endswith('"') and len(line) >= 2:
                current.append(unescape(line[1:-1]))
            else:
                current = None
    return ["".join(parts) for parts in texts]


def source_literals(path):
    with open(path, encoding="utf-8") as f:
        code = f.read()
    return [unescape(m) for m in re.findall(r'"((?:[^"\\\n]|\\.)*)"', code)]


def characters(po, sources):
    wanted = {chr(c) for c in range(0x20, 0x7F)}
    for text in po_translations(po):
        wanted.update(c for c in text if c >= " ")
    for source in sources:
        for text in source_literals(source):
            wanted.update(c for c in text if ord(c) > 0x7E)
    return sorted(wanted)


# Dashes, quotes, bullet, ellipsis, minus, euro: what an English text may come to use.
TYPOGRAPHIC = [0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2212]


def japanese(c):
    """Kana, CJK ideographs and their punctuation, full-width forms: drawn by the Japanese font."""
    code = ord(c)
    return 0x3000 <= code <= 0x9FFF or 0xF900 <= code <= 0xFAFF or 0xFF00 <= code <= 0xFFEF


def latin_characters(sources):
    wanted = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    wanted.update(chr(c) for c in TYPOGRAPHIC)
    for source in sources:
        for text in source_literals(source):
            wanted.update(c for c in text if ord(c) > 0x7E and not japanese(c))
    return sorted(wanted)


def write_list(out, chars):
    with open(out, "w", encoding="ascii") as f:
        for c in chars:
            f.write(f"U+{ord(c):04X}\n")


def read_list(path):
    with open(path, encoding="ascii") as f:
        return {int(line.strip()[2:], 16) for line in f if line.startswith("U+")}


def covers(list_path, cmap_path):
    mapped = set()
    for node in ElementTree.parse(cmap_path).iter("map"):
        mapped.add(int(node.get("code"), 16))
    missing = sorted(read_list(list_path) - mapped)
    if missing:
        print("the font has no glyph for: " + " ".join(f"U+{c:04X} {chr(c)}" for c in missing), file=sys.stderr)
        return 1
    return 0


def main(args):
    if len(args) == 3 and args[0] == "--covers":
        return covers(args[1], args[2])
    if len(args) >= 2 and args[0] == "--latin":
        write_list(args[1], latin_characters(args[2:]))
        return 0
    if len(args) < 2 or args[0].startswith("-"):
        print(__doc__ or "usage: font_characters.py OUT PO [SOURCE...]", file=sys.stderr)
        return 2
    out, po, sources = args[0], args[1], args[2:]
    write_list(out, characters(po, sources))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
