#include "platform/PlayerOneKeys.h"

#include "platform/web/WebPageInput.h"

namespace Platform {

namespace {

constexpr int kEscapeKey = 0x01;
constexpr int kConfirmBit = 4;              // the Z key's bit
constexpr int kEnterKeys[] = {0x1C, 0x9C};  // Enter, keypad Enter
constexpr int kAltKeys[] = {0x38, 0xB8};    // left and right Alt

struct KeyBinding {
    int bit;
    int keys[2];  // 0 = no key
};
constexpr KeyBinding kPlayerOneKeys[] = {
    {0, {0xD0, 0x50}},      // down: Down arrow, keypad 2
    {1, {0xCB, 0x4B}},      // left: Left arrow, keypad 4
    {2, {0xCD, 0x4D}},      // right: Right arrow, keypad 6
    {3, {0xC8, 0x48}},      // up: Up arrow, keypad 8
    {4, {0x2C, 0}},         // Z
    {5, {0x2D, 0}},         // X
    {6, {0x2E, 0}},         // C
    {7, {0x1E, 0}},         // A
    {8, {0x1F, 0}},         // S
    {9, {0x20, 0}},         // D
    {10, {0x10, 0}},        // Q
    {11, {0x11, 0}},        // W
    {12, {kEscapeKey, 0}},  // Escape
    {13, {0x39, 0x19}},     // Space, P (pause)
};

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
    for (const KeyBinding& binding : kPlayerOneKeys) {
        for (int key : binding.keys) {
            if (key != 0 && keys.KeyDown(key)) mask |= 1 << binding.bit;
        }
    }
    if (confirmKeys && ConfirmKeyDown(keys)) mask |= 1 << kConfirmBit;
    mask |= Web::PageHeldButtons();  // a page's on-screen controls, as keys
    return mask;
}

}  // namespace Platform
