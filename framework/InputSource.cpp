#include "framework/InputSource.h"

#include "framework/Application.h"
#include "framework/InputControl.h"
#include "platform/Platform.h"

namespace Framework {
namespace {

constexpr int EscapeKey = 1;  // DirectInput scan code

bool EscapeKeyDown() { return Platform::IsKeyPressed(EscapeKey) != 0; }

bool KeyDown(int keyCode) { return Platform::IsKeyPressed(keyCode) != 0; }

}  // namespace

bool InputSource::EscapePressed(int frameMask) const { return (frameMask & EscapeMask) != 0 || EscapeKeyDown(); }

// The platform's mask of pad and keyboard, with the player's bindings in place of its keyboard
// table and pad bits. What the platform adds beyond both (Enter as Z in menus, a web page's
// on-screen buttons) is kept as it is. Keys are read as the platform reads them, so a tap
// between two frames still counts.
int DeviceInput::FrameMask(const Application& app) {
    const int withKeyboard = Platform::GetPadInput(Platform::FirstPad | Platform::PadWithKeyboard);
    const int pad = Platform::GetPadInput(Platform::FirstPad);
    const int platformKeys = KeyBindings::Defaults().KeyBits(KeyDown);
    const int extras = withKeyboard & ~pad & ~platformKeys;
    const KeyBindings& bindings = app.keyBindings;
    return bindings.PadBits(pad) | bindings.KeyBits(KeyDown) | extras;
}

// Escape is a key here, read after the frame: its bit in the mask was read before it ran.
bool DeviceInput::EscapePressed(int) const { return EscapeKeyDown(); }

}  // namespace Framework
