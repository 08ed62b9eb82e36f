/*
 * Compares each button's previous down flag with the frame's new bit to set its phase and counts,
 * so it must run once per frame: two frames down, then up, read JustPressed, Held, JustReleased,
 * Released.
 */
#include "framework/InputControl.h"

namespace Framework {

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
