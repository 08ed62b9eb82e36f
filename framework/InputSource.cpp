#include "framework/InputSource.h"

#include "framework/Application.h"
#include "framework/InputControl.h"
#include "platform/Platform.h"

namespace Framework {
namespace {

constexpr int EscapeKey = 1;  // DirectInput scan code

bool KeyDown(int keyCode) { return Platform::IsKeyPressed(keyCode) != 0; }

}  // namespace

bool InputSource::EscapePressed(int frameMask) const { return (frameMask & EscapeMask) != 0 || KeyDown(EscapeKey); }

bool InputSource::StartsGame(const Application&) { return false; }

int BoundDeviceMask(const KeyBindings& bindings) {
    const int withKeyboard = Platform::GetPadInput(Platform::FirstPad | Platform::PadWithKeyboard);
    const int pad = Platform::GetPadInput(Platform::FirstPad);
    const int platformKeys = KeyBindings::Defaults().KeyBits(KeyDown);
    const int extras = withKeyboard & ~pad & ~platformKeys;
    return bindings.PadBits(pad) | bindings.KeyBits(KeyDown) | extras;
}

// With the default bindings the platform's mask is the answer as it is (one reading a frame).
int DeviceInput::FrameMask(const Application& app) {
    if (app.keyBindings == KeyBindings::Defaults()) {
        return Platform::GetPadInput(Platform::FirstPad | Platform::PadWithKeyboard);
    }
    return BoundDeviceMask(app.keyBindings);
}

// Escape is a key here, read after the frame: its bit in the mask was read before it ran.
bool DeviceInput::EscapePressed(int) const { return KeyDown(EscapeKey); }

}  // namespace Framework
