#include "framework/InputSource.h"

#include "framework/InputControl.h"
#include "platform/Platform.h"

namespace Framework {
namespace {

constexpr int EscapeKey = 1;  // DirectInput scan code

bool EscapeKeyDown() { return Platform::IsKeyPressed(EscapeKey) != 0; }

}  // namespace

bool InputSource::EscapePressed(int frameMask) const { return (frameMask & EscapeMask) != 0 || EscapeKeyDown(); }

bool InputSource::StartsGame(const Application&) { return false; }

int DeviceInput::FrameMask(const Application&) {
    return Platform::GetPadInput(Platform::FirstPad | Platform::PadWithKeyboard);
}

// Escape is a key here, read after the frame: its bit in the mask was read before it ran.
bool DeviceInput::EscapePressed(int) const { return EscapeKeyDown(); }

}  // namespace Framework
