/*
 * Scales the stick, then ORs stick, hat and buttons into one mask, so opposing stick and hat set
 * both directions.
 */
#include "platform/sdl/SdlPadMask.h"

namespace Platform {

int ScalePadAxis(int sdlAxisValue) {
    // The division truncates: 11501 gives 350, still inside the dead zone, and 11502 gives 351,
    // which counts.
    int scaled = sdlAxisValue * kPadAxisRange / 32767;
    if (scaled < -kPadAxisRange) scaled = -kPadAxisRange;
    if (scaled > kPadAxisRange) scaled = kPadAxisRange;
    return scaled;
}

int PadMaskFromReading(const PadReading& reading) {
    const int x = ScalePadAxis(reading.axisX);
    const int y = ScalePadAxis(reading.axisY);
    int mask = 0;
    if (y > kPadDeadZone || reading.hatDown) mask |= 1 << 0;
    if (x < -kPadDeadZone || reading.hatLeft) mask |= 1 << 1;
    if (x > kPadDeadZone || reading.hatRight) mask |= 1 << 2;
    if (y < -kPadDeadZone || reading.hatUp) mask |= 1 << 3;
    for (int k = 1; k <= kPadMaxButtons; ++k) {
        // Button 1 lands on bit 4, button 10 on bit 13, the same bit as kPauseBit.
        if ((reading.buttons & (1u << (k - 1))) != 0) mask |= 1 << (3 + k);
    }
    if (reading.start) mask |= kPauseBit;
    return mask;
}

}  // namespace Platform
