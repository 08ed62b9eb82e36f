#!/usr/bin/env python3
"""Writes an input script that plays one whole game with a simple strategy (not a test itself).

Usage: strategy.py NAME [SEED]   NAME: bombs, gift-then-bomb, street, idle
Frames: PLAY on the title at 40, the launch at 120, then 10,800 frames of play; Escape at 11,400.
"""
import sys

name = sys.argv[1]
seed = int(sys.argv[2]) if len(sys.argv) > 2 else 20261224
changes = {40: 0x10, 41: 0, 120: 0x10, 121: 0}
DOWN, LEFT, RIGHT, UP, Z, X = 0x1, 0x2, 0x4, 0x8, 0x10, 0x20
for frame in range(200, 10900):
    phase = frame % 240
    if name == "bombs":            # a bomb every 30 frames, drifting up and down
        mask = (DOWN if phase < 120 else UP) if frame % 4 == 0 else 0
        if frame % 30 == 0:
            mask |= X
    elif name == "gift-then-bomb":  # a gift, then a bomb 12 frames later, low over the street
        mask = DOWN if phase < 200 else UP
        if frame % 40 == 0:
            mask |= Z
        if frame % 40 == 12:
            mask |= X
    elif name == "street":          # dive to the street and bomb along it
        mask = DOWN
        if frame % 24 == 0:
            mask |= X
        if frame % 600 == 300:
            mask |= LEFT
    else:
        mask = 0
    changes[frame] = mask
changes[10900] = 0
changes[11400] = 0x1000
print("# strategy", name)
print("seed", seed)
last = None
for frame in sorted(changes):
    if changes[frame] != last:
        print(frame, hex(changes[frame]))
        last = changes[frame]
