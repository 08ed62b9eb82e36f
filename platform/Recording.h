#pragma once
// The recording backend's test interface. With Platform::UseBackend(BackendKind::Recording)
// every platform operation is recorded as a Call: `op` is the operation's name as in Platform.h
// ("DrawImageRotated", "DrawRect", "PlaySoundHandle", ...), `ints` its integer and bool
// arguments in declaration order, `reals` its double arguments in order, `text` its string
// (for DrawTextFormat the formatted text, for loads the path). Nothing is drawn or heard;
// images are still decoded and cut so that loading behaves as on the real backends.
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace Platform::Recording {

struct Call {
    std::string op;
    std::vector<long long> ints;
    std::vector<double> reals;
    std::string text;
};

const std::vector<Call>& Calls();
void ClearCalls();
std::vector<Call> CallsNamed(const std::string& op);  // the recorded calls of one operation

void SetMilliseconds(int ms);                  // what GetMilliseconds returns from now on
void SetSleepMovesClock(bool moves);           // a sleep moves the clock on by its length (default: it does not)
void SetPadMask(int padIndex, int mask);       // stick/button bits of pad 0 or 1 (0 = none connected)
void SetKeyDown(int dikScanCode, bool down);   // keyboard state by DirectInput scan code
void SetWindowClosed(bool closed);             // PumpMessages reports a closed window
void SetPointer(const PointerState& pointer);  // what GetPointer returns once the platform started
void SetInitResult(int result);                // what PlatformInit returns (0 by default)
void SetPictureSize(const ViewSize& picture);  // what PictureSize returns once started (classic by default)
void Reset();                                  // all of the above back to defaults, calls cleared

// The blend mode, blend parameter (clamped to 0..255) and brightness that later draws use.
DrawState CurrentDrawState();

}  // namespace Platform::Recording
