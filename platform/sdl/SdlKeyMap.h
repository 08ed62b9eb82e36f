#pragma once
// SDL scancodes to the DirectInput keyboard scan codes the game names its keys by
// (Escape 0x01, Z 0x2C, Up 0xC8, ...).

namespace Platform {

// The DirectInput code of an SDL scancode, 0 for keys the game cannot name.
int DikCodeFromScancode(int sdlScancode);

}  // namespace Platform
