#include "framework/InputControl.h"

namespace Framework {
namespace {

// The bit of the platform's mask that drives each button record, by ButtonIndex.
// Up comes first among the records although its bit is 3.
constexpr int ButtonMaskBit[ButtonCount] = {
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

}  // namespace

void UpdateButtons(ButtonState* buttons, int mask) {
    for (int i = 0; i < ButtonCount; ++i) {
        ButtonState& button = buttons[i];
        const bool wasDown = button.down;
        button.down = ((mask >> ButtonMaskBit[i]) & 1) != 0;
        if (button.down) {
            button.heldFrames += 1;
            button.releasedFrames = 0;
        } else {
            button.releasedFrames += 1;
            button.heldFrames = 0;
        }
        if (!wasDown) {
            button.phase = button.down ? JustPressed : Released;
        } else {
            button.phase = button.down ? Held : JustReleased;
        }
    }
}

}  // namespace Framework
