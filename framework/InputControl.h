#pragma once
// Turns one input source's per-frame bit mask into fourteen button records.

namespace Framework {

enum ButtonIndex {
    Up = 0, Down = 1, Left = 2, Right = 3,
    Button1 = 4, Button2 = 5, Button3 = 6, Button4 = 7, Button5 = 8,
    Button6 = 9, Button7 = 10, Button8 = 11, Button9 = 12, Button10 = 13,
    ButtonCount = 14
};

// Where a button is in a press, as of this frame.
enum ButtonPhase : int { Released = 0, JustPressed = 1, Held = 2, JustReleased = 3 };

struct ButtonState {
    bool down = false;
    ButtonPhase phase = Released;
    int heldFrames = 0;      // frames down, this one included; 0 while up
    int releasedFrames = 0;  // frames up, this one included; 0 while down
};

// The bit of a frame's mask that drives each button record, by ButtonIndex (Up comes first among
// the records although its bit is 3). What a bit means is said here once: live keys, input
// scripts, recordings and saved runs all carry these masks.
inline constexpr int ButtonMaskBit[ButtonCount] = {
    3,   // Up
    0,   // Down
    1,   // Left
    2,   // Right
    4,   // Button1  (Z)
    5,   // Button2  (X)
    6,   // Button3  (C)
    7,   // Button4  (A)
    8,   // Button5  (S)
    9,   // Button6  (D)
    10,  // Button7  (Q)
    11,  // Button8  (W)
    12,  // Button9  (Escape)
    13,  // Button10 (Space)
};

constexpr int MaskOf(ButtonIndex button) { return 1 << ButtonMaskBit[button]; }

// Escape in a frame's mask: in a script or a recording it ends the run after that frame; a
// demonstration ignores it.
inline constexpr int EscapeMask = MaskOf(Button9);

// Advances the fourteen records of one control by one frame's mask.
void UpdateButtons(ButtonState* buttons, int mask);

// Player 1's buttons for one frame: the mask and the records it drives.
class InputControl {
public:
    void Advance(int mask) {
        rawBits = mask;
        UpdateButtons(buttons, mask);
    }

    int rawBits = 0;  // this frame's mask
    ButtonState buttons[ButtonCount] = {};
};

}  // namespace Framework
