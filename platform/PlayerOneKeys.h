#pragma once
// Player 1's keyboard as pad bits: which keys (DirectInput scan codes) set which bit of the
// first pad's mask, read from an input device.
#include "platform/Backend.h"

namespace Platform {

// The bits of every bound key held on `keys` (0 down, 1 left, 2 right, 3 up, 4.. Z X C A S D Q W
// Esc Space), plus the Z key's bit for Enter alone while `confirmKeys`, plus the page's
// on-screen controls in the browser.
int PlayerOneKeyMask(InputBackend& keys, bool confirmKeys);

}  // namespace Platform
