#pragma once
// Turns what a joypad reports into the game's pad bits: bit 0 down, 1 left, 2 right, 3 up,
// and bit 3 + k for button k (k = 1..24). Pure arithmetic, so it is tested without a device.

namespace Platform {

// One pad's state as read this frame, whatever API it came from.
struct PadReading {
    int axisX = 0;          // stick, SDL range -32768..32767 (negative = left)
    int axisY = 0;          // stick, negative = up
    bool hatUp = false;     // d-pad or hat: counts like the stick pushed fully
    bool hatDown = false;
    bool hatLeft = false;
    bool hatRight = false;
    unsigned buttons = 0;   // bit k - 1 set while button k is down (k = 1..24)
    bool start = false;     // a known controller's Start: also the pause bit, as Space and P
};

constexpr int kPauseBit = 1 << 13;  // Button10: Space and P on the keyboard

constexpr int kPadAxisRange = 1000;     // the stick scaled to -1000..1000
constexpr int kPadDeadZone = 350;       // 35 % of the travel: only beyond this counts
constexpr int kPadMaxButtons = 24;

int ScalePadAxis(int sdlAxisValue);     // -32768..32767 -> -1000..1000
int PadMaskFromReading(const PadReading& reading);

}  // namespace Platform
