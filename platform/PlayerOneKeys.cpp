#include "platform/PlayerOneKeys.h"

#include "platform/PlayerOneKeyTable.h"
#include "platform/web/WebPageInput.h"

namespace Platform {

namespace {

constexpr int kConfirmBit = 4;              // the Z key's bit
constexpr int kEnterKeys[] = {0x1C, 0x9C};  // Enter, keypad Enter
constexpr int kAltKeys[] = {0x38, 0xB8};    // left and right Alt

// Enter alone: with Alt it is the full-screen toggle and confirms nothing.
bool ConfirmKeyDown(InputBackend& keys) {
    for (int key : kAltKeys) {
        if (keys.KeyDown(key)) return false;
    }
    for (int key : kEnterKeys) {
        if (keys.KeyDown(key)) return true;
    }
    return false;
}

}  // namespace

int PlayerOneKeyMask(InputBackend& keys, bool confirmKeys) {
    int mask = 0;
    for (const PlayerOneKey& binding : PlayerOneKeyTable) {
        for (int key : binding.keys) {
            if (key != 0 && keys.KeyDown(key)) mask |= 1 << binding.bit;
        }
    }
    if (confirmKeys && ConfirmKeyDown(keys)) mask |= 1 << kConfirmBit;
    mask |= Web::PageHeldButtons();  // a page's on-screen controls, as keys
    return mask;
}

}  // namespace Platform
