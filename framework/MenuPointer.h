#pragma once
// The mouse on a vertical menu, turned into the presses a player would make: Up or Down until
// the item under the pointer is selected, then Button1 when it was clicked. The presses go into
// player 1's mask like keys, so a recording of a run keeps them and replays the same.
#include "platform/Platform.h"

namespace Framework {

class MenuPointer {
public:
    // hovered: the item under the pointer (-1: none); current: the selected item; ready: the
    // menu takes a press this frame (at rest, the last pressed button let go). The mask bits
    // to press on the next frame.
    int Step(const Platform::PointerState& pointer, int hovered, int current, bool ready);
    void Forget();  // no item to reach, no click waiting

private:
    int target_ = -1;
    bool confirm_ = false;
};

// Mask bits of the presses the pointer makes.
inline constexpr int PointerDownBit = 0x1;
inline constexpr int PointerUpBit = 0x8;
inline constexpr int PointerConfirmBit = 0x10;

}  // namespace Framework
