#include "framework/KeyBindings.h"

#include "framework/KeyNames.h"
#include "framework/Settings.h"
#include "framework/SettingsEdit.h"

namespace Framework {
namespace {

// The platform's keyboard table for player 1 (Platform::GetPadInput with PadWithKeyboard).
constexpr ButtonBinding DefaultKeys[ButtonCount] = {
    {{0xC8, 0x48}, 3},  // Up: Up arrow, keypad 8
    {{0xD0, 0x50}, 0},  // Down: Down arrow, keypad 2
    {{0xCB, 0x4B}, 1},  // Left: Left arrow, keypad 4
    {{0xCD, 0x4D}, 2},  // Right: Right arrow, keypad 6
    {{0x2C, 0}, 4},     // Z
    {{0x2D, 0}, 5},     // X
    {{0x2E, 0}, 6},     // C
    {{0x1E, 0}, 7},     // A
    {{0x1F, 0}, 8},     // S
    {{0x20, 0}, 9},     // D
    {{0x10, 0}, 10},    // Q
    {{0x11, 0}, 11},    // W
    {{0x01, 0}, 12},    // Escape
    {{0x39, 0x19}, 13}, // Space, P
};

bool IsListed(int button) {
    for (const BindableAction& action : BindableActions) {
        if (action.button == button) return true;
    }
    return false;
}

bool HasKey(const ButtonBinding& binding, int key) {
    for (int k : binding.keys) {
        if (k != 0 && k == key) return true;
    }
    return false;
}

bool SharesKey(const ButtonBinding& a, const ButtonBinding& b) {
    for (int key : a.keys) {
        if (key != 0 && HasKey(b, key)) return true;
    }
    return false;
}

bool SharesPad(const ButtonBinding& a, const ButtonBinding& b) {
    return a.padBit != NoPadInput && a.padBit == b.padBit;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

bool IsNone(std::string_view text) {
    text = Trimmed(text);
    return text.size() == 4 && (text[0] | 0x20) == 'n' && (text[1] | 0x20) == 'o' && (text[2] | 0x20) == 'n' &&
           (text[3] | 0x20) == 'e';
}

}  // namespace

KeyBindings KeyBindings::Defaults() {
    KeyBindings bindings;
    for (int i = 0; i < ButtonCount; ++i) bindings.buttons[i] = DefaultKeys[i];
    return bindings;
}

void KeyBindings::BindKey(int action, int keyCode) {
    ButtonBinding& binding = buttons[BindableActions[action].button];
    binding.keys[0] = keyCode;
    for (int i = 1; i < KeysPerButton; ++i) binding.keys[i] = 0;
    LeaveListedInputsToActions();
}

void KeyBindings::BindPad(int action, int padBit) {
    buttons[BindableActions[action].button].padBit = padBit;
    LeaveListedInputsToActions();
}

void KeyBindings::LeaveListedInputsToActions() {
    for (int hidden = 0; hidden < ButtonCount; ++hidden) {
        if (IsListed(hidden)) continue;
        ButtonBinding& binding = buttons[hidden];
        binding = DefaultKeys[hidden];
        for (const BindableAction& action : BindableActions) {
            const ButtonBinding& listed = buttons[action.button];
            for (int& key : binding.keys) {
                if (key != 0 && HasKey(listed, key)) key = 0;
            }
            if (SharesPad(binding, listed)) binding.padBit = NoPadInput;
        }
    }
}

int KeyBindings::ConflictOf(int action) const {
    const ButtonBinding& mine = Of(action);
    for (int other = 0; other < BindableCount; ++other) {
        if (other != action && (SharesKey(mine, Of(other)) || SharesPad(mine, Of(other)))) return other;
    }
    return -1;
}

bool KeyBindings::KeyConflicts(int action) const {
    for (int other = 0; other < BindableCount; ++other) {
        if (other != action && SharesKey(Of(action), Of(other))) return true;
    }
    return false;
}

bool KeyBindings::PadConflicts(int action) const {
    for (int other = 0; other < BindableCount; ++other) {
        if (other != action && SharesPad(Of(action), Of(other))) return true;
    }
    return false;
}

int KeyBindings::KeyBits(bool (*keyDown)(int)) const {
    int mask = 0;
    for (int i = 0; i < ButtonCount; ++i) {
        for (int key : buttons[i].keys) {
            if (key != 0 && keyDown(key)) mask |= MaskOf(static_cast<ButtonIndex>(i));
        }
    }
    return mask;
}

int KeyBindings::PadBits(int padMask) const {
    int mask = 0;
    for (int bit = 0; bit < PadBitCount; ++bit) {
        if ((padMask & (1 << bit)) == 0) continue;
        bool used = false;
        for (int i = 0; i < ButtonCount; ++i) {
            if (buttons[i].padBit != bit) continue;
            mask |= MaskOf(static_cast<ButtonIndex>(i));
            used = true;
        }
        if (!used && bit >= ButtonCount) mask |= 1 << bit;
    }
    return mask;
}

std::string KeysText(const ButtonBinding& binding) {
    std::string text;
    for (int key : binding.keys) {
        const char* name = key != 0 ? KeyName(key) : nullptr;
        if (name == nullptr) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text.empty() ? "None" : text;
}

std::string PadText(const ButtonBinding& binding) {
    const std::string name = PadInputName(binding.padBit);
    return name.empty() ? "None" : name;
}

bool ReadKeysText(std::string_view text, ButtonBinding& binding) {
    if (IsNone(text)) {
        for (int& key : binding.keys) key = 0;
        return true;
    }
    int keys[KeysPerButton] = {};
    int count = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const int key = KeyNamed(text.substr(0, comma));
        if (key == 0 || count == KeysPerButton) return false;
        keys[count++] = key;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    for (int i = 0; i < KeysPerButton; ++i) binding.keys[i] = keys[i];
    return true;
}

bool ReadPadText(std::string_view text, ButtonBinding& binding) {
    if (IsNone(text)) {
        binding.padBit = NoPadInput;
        return true;
    }
    const int bit = PadInputNamed(text);
    if (bit < 0) return false;
    binding.padBit = bit;
    return true;
}

KeyBindings ReadBindings(const SettingsFile& settings) {
    KeyBindings bindings = KeyBindings::Defaults();
    for (const BindableAction& action : BindableActions) {
        ButtonBinding& binding = bindings.buttons[action.button];
        std::string value;
        if (settings.GetText(KeysSection, action.name, value)) ReadKeysText(value, binding);
        if (settings.GetText(PadSection, action.name, value)) ReadPadText(value, binding);
    }
    bindings.LeaveListedInputsToActions();
    return bindings;
}

std::string WriteBindings(const std::string& text, const KeyBindings& bindings) {
    std::string result = text;
    for (int action = 0; action < BindableCount; ++action) {
        const char* name = BindableActions[action].name;
        result = SetSettingInText(result, KeysSection, name, KeysText(bindings.Of(action)));
        result = SetSettingInText(result, PadSection, name, PadText(bindings.Of(action)));
    }
    return result;
}

}  // namespace Framework
