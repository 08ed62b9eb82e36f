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

// Advances the fourteen records of one control by one frame's mask.
void UpdateButtons(ButtonState* buttons, int mask);

class InputControl {
public:
    InputControl() = default;
    virtual ~InputControl() = default;

    int source = 0x1001;  // 0x1001 player 1 (first pad + keyboard), 0x1002 player 2
    int rawBits = 0;      // mask read this frame
    ButtonState buttons[ButtonCount] = {};
};

}  // namespace Framework
