#pragma once
// Player 1's keyboard: which keys (DirectInput scan codes) set which bit of the first pad's
// mask (0 down, 1 left, 2 right, 3 up, 4.. Z X C A S D Q W Esc Space). The platform reads the
// keyboard by it; the player's key bindings start from it.
namespace Platform {

struct PlayerOneKey {
    int bit;
    int keys[2];  // 0 = no key
};

inline constexpr PlayerOneKey PlayerOneKeyTable[] = {
    {0, {0xD0, 0x50}},  // down: Down arrow, keypad 2
    {1, {0xCB, 0x4B}},  // left: Left arrow, keypad 4
    {2, {0xCD, 0x4D}},  // right: Right arrow, keypad 6
    {3, {0xC8, 0x48}},  // up: Up arrow, keypad 8
    {4, {0x2C, 0}},     // Z
    {5, {0x2D, 0}},     // X
    {6, {0x2E, 0}},     // C
    {7, {0x1E, 0}},     // A
    {8, {0x1F, 0}},     // S
    {9, {0x20, 0}},     // D
    {10, {0x10, 0}},    // Q
    {11, {0x11, 0}},    // W
    {12, {0x01, 0}},    // Escape
    {13, {0x39, 0x19}}, // Space, P (pause)
};

}  // namespace Platform
