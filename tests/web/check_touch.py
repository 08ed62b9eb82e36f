#!/usr/bin/env python3
"""Checks a phone game of the page (tests/web/chrome_touch.js): every on-screen button reached
the game (its bit is in the recording), the buttons are big enough for a thumb and lie beside
the picture, never over it, and the page neither scrolls nor scrolled.
Usage: check_touch.py RESULT.json RECORD.txt; exit status 1 with the problems on stderr."""
import json
import sys

BUTTONS = ((0x1, "sink"), (0x2, "left"), (0x4, "right"), (0x8, "climb"), (0x10, "gift"), (0x20, "bomb"),
           (0x2000, "pause"))


def main():
    result = json.load(open(sys.argv[1]))
    seen = 0
    for line in open(sys.argv[2]):
        parts = line.split()
        if len(parts) == 2 and parts[1].startswith("0x"):
            seen |= int(parts[1], 16)
    problems = [f"the game never saw {name} ({bit:#x})" for bit, name in BUTTONS if not seen & bit]
    layout = result["layout"]
    if layout["smallestButton"] < 48:
        problems.append(f"a touch button is {layout['smallestButton']} px, under 48")
    cx, cy, cw, ch = layout["canvas"]
    for name in ("steer", "drop", "pause"):
        x, y, w, h = layout[name]
        if x < cx + cw and x + w > cx and y < cy + ch and y + h > cy:
            problems.append(f"the {name} controls cover the picture")
    if layout["scrollHeight"] > layout["innerHeight"] + 1:
        problems.append(f"the page scrolls ({layout['scrollHeight']} px in a {layout['innerHeight']} px window)")
    if result.get("scrollY"):
        problems.append(f"the page scrolled by {result['scrollY']} px")
    if not result.get("pausedByButton"):
        problems.append("the pause button did not pause")
    if not result.get("pausedByLeaving"):
        problems.append("leaving the page did not pause the game until the player resumed it")
    if result.get("soundWhileAway") == "running":
        problems.append("the sound went on while the page was left")
    for problem in problems:
        print(f"{sys.argv[1]}: {problem}", file=sys.stderr)
    print(f"touch: picture {cw} x {ch} px, controls beside it, smallest button {layout['smallestButton']:.0f} px")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
