#!/usr/bin/env python3
"""Checks a phone game of the page (tests/web/chrome_touch.js): every on-screen button reached
the game (its bit is in the recording), the buttons are big enough for a thumb; held sideways
the picture takes at least 80 % of the screen and the controls lie over its edges clear of the
game's display (score lines, time bar, town map), upright beside it; the d-pad followed the
thumb as it slid; the page neither scrolls nor scrolled; a game given up by touch, or its
results kept through an early Gift and shared with its score.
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
    sideways = layout["screen"][0] > layout["screen"][1]
    vw, vh = layout["view"]
    # The game's display, in view pixels as laid out, then as large as the game draws it: the
    # score lines (top left), the time bar (top middle), the town map and its legend (top right).
    p = layout.get("displayPercent", 100) / 100
    display = [(0, 0, 360 * p, 48 * p), (vw / 2 - 300 * p, 0, 600 * p, 40 * p), (vw - 380 * p, 0, 380 * p, 110 * p)]
    overlaps = lambda a, b: a[0] < b[0] + b[2] and a[0] + a[2] > b[0] and a[1] < b[1] + b[3] and a[1] + a[3] > b[1]
    for name in ("steer", "drop", "pause", "fullscreen"):
        box = layout[name]
        if not sideways:
            if name != "fullscreen" and overlaps(box, layout["canvas"]):
                problems.append(f"upright, the {name} controls cover the picture")
            continue
        for part in display:
            shown = (cx + part[0] * cw / vw, cy + part[1] * ch / vh, part[2] * cw / vw, part[3] * ch / vh)
            if overlaps(box, shown):
                problems.append(f"the {name} control covers the game's display at {[round(v) for v in shown]}")
    # Sideways on a phone the display is drawn larger, as large as the picture holds (half as large
    # again, for text of 12 CSS px, where no notch takes the sides).
    if sideways and (layout["displayPercent"] < 140 or layout["textCssPx"] < 11.5):
        problems.append(f"the game's display is drawn at {layout['displayPercent']} %, its text {layout['textCssPx']:.1f} CSS px")
    if sideways and layout["pictureShare"] < 0.8:
        problems.append(f"the picture takes {layout['pictureShare']:.0%} of the screen, under 80 %")
    if layout["fullscreen"][2] < 48 or layout["fullscreen"][3] < 48:
        problems.append(f"the full-screen button is {layout['fullscreen'][2]} x {layout['fullscreen'][3]} px, under 48 x 48")
    # Each slide: the thumb down at one direction, slid 45 degrees on (a diagonal), then across.
    bits = {0: 0x4, 45: 0xC, 90: 0x8, 135: 0xA, 180: 0x2, 225: 0x3, 270: 0x1, 315: 0x5}
    for slide in result.get("slides", []):
        wanted = [bits[d] for d in slide["degrees"]]
        if slide["held"] != wanted:
            problems.append(f"sliding the thumb over {slide['degrees']} held {slide['held']}, not {wanted}")
    if not result.get("slides"):
        problems.append("no slide of the thumb was made")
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
    if not result.get("gaveUp") and "resultsScore" not in result:
        problems.append("the game was neither given up by touch nor played to its results")
    if "resultsScore" in result:
        if not result.get("resultsAfterEarlyGift"):
            problems.append("a Gift press in the results' first second skipped them")
        shared = result.get("shared") or {}
        if f"{result['resultsScore']} points" not in shared.get("text", ""):
            problems.append(f"the shared text {shared.get('text')!r} does not carry the score {result['resultsScore']}")
        if "#run=" not in shared.get("url", ""):
            problems.append(f"the shared address {shared.get('url')!r} is not a run link")
        if result["resultsScore"] > 0 and not result.get("buzzes"):
            problems.append(f"the phone never buzzed in a game of {result['resultsScore']} points")
        if not result.get("shareHiddenAfter"):
            problems.append("Share this run stayed after the results")
    if "buzzKept" in result:
        if result["buzzKept"] != "off":
            problems.append(f"the buzz turned off was kept as {result['buzzKept']!r}")
        if result.get("buzzesInAll"):
            problems.append(f"the phone buzzed {result['buzzesInAll']} times with the buzz off")
    for problem in problems:
        print(f"{sys.argv[1]}: {problem}", file=sys.stderr)
    print(f"touch: picture {cw} x {ch} px ({layout.get('pictureShare', 0):.0%} of the screen), game text "
          f"{layout.get('textCssPx', 0):.1f} CSS px, smallest button {layout['smallestButton']:.0f} px")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
