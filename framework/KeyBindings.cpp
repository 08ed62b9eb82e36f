/*
 * Turns keyboard and pad state into player 1's button mask through a table of bindings, and moves
 * that table to and from settings text. The table starts from the platform's defaults;
 * ReadBindings lays the settings over it, and KeyBits and PadBits then read it to build masks.
 * Listed actions are the ones a player rebinds, and the remaining, hidden buttons give way to
 * them. Code that writes a listed binding straight into `buttons` must call
 * LeaveListedInputsToActions afterwards, as BindKey, BindPad and ReadBindings do. KeysText and
 * ReadKeysText, like PadText and ReadPadText, are two directions of one format.
 */
#include "framework/KeyBindings.h"

#include <array>

#include "framework/KeyNames.h"
#include "framework/Settings.h"
#include "framework/SettingsEdit.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "platform/PlayerOneKeyTable.h"

namespace Framework {
namespace {

// Each button's defaults: the keys of the platform's keyboard table for its mask bit, and the
// pad input on that same bit.
constexpr std::array<ButtonBinding, ButtonCount> DefaultBindings() {
    std::array<ButtonBinding, ButtonCount> defaults{};
    for (int button = 0; button < ButtonCount; ++button) {
        const int bit = ButtonMaskBit[button];
        defaults[button].padBit = bit;
        for (const Platform::PlayerOneKey& row : Platform::PlayerOneKeyTable) {
            if (row.bit != bit) continue;
            for (int k = 0; k < KeysPerButton; ++k) defaults[button].keys[k] = row.keys[k];
        }
    }
    return defaults;
}
constexpr std::array<ButtonBinding, ButtonCount> DefaultKeys = DefaultBindings();
// The copy loop in DefaultBindings relies on this: a larger KeysPerButton would read past
// row.keys, a smaller one would drop platform keys.
static_assert(KeysPerButton == sizeof Platform::PlayerOneKeyTable[0].keys / sizeof(int));

bool IsListed(int button) {
    for (const BindableAction& action : BindableActions) {
        if (action.button == button) return true;
    }
    return false;
}

// 0 marks an empty slot and never matches; otherwise two buttons with one key each would seem to
// share their empty second slot.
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

// Testing `a` alone is enough, since equality then rules out NoPadInput for `b` too.
bool SharesPad(const ButtonBinding& a, const ButtonBinding& b) {
    return a.padBit != NoPadInput && a.padBit == b.padBit;
}

bool IsNone(std::string_view text) { return NameMatches(text, "None"); }

// The first other listed action for which `shares` holds with `action`, -1 when none.
template <typename Shares>
int FirstSharing(const KeyBindings& bindings, int action, Shares shares) {
    // Scans in list order, so the lowest index wins: if actions 2 and 5 share a key, asking for 2
    // gives 5 and asking for 5 gives 2.
    for (int other = 0; other < BindableCount; ++other) {
        if (other != action && shares(bindings.Of(action), bindings.Of(other))) return other;
    }
    return -1;
}

}  // namespace

KeyBindings KeyBindings::Defaults() {
    KeyBindings bindings;
    for (int i = 0; i < ButtonCount; ++i) bindings.buttons[i] = DefaultKeys[i];
    return bindings;
}

// `action` indexes BindableActions, not `buttons`, and is not range checked. Reserved keys are not
// refused here either, so a caller has to test IsReservedKey first.
void KeyBindings::BindKey(int action, int keyCode) {
    ButtonBinding& binding = buttons[BindableActions[action].button];
    binding.keys[0] = keyCode;
    // Without this the action's former second key would go on pressing it.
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
        // Starting again from the defaults, not from the current state, gives a hidden button its
        // key back once no listed action holds it. It also makes repeated calls harmless.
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
    return FirstSharing(*this, action,
                        [](const ButtonBinding& a, const ButtonBinding& b) { return SharesKey(a, b) || SharesPad(a, b); });
}

bool KeyBindings::KeyConflicts(int action) const { return FirstSharing(*this, action, SharesKey) >= 0; }

bool KeyBindings::PadConflicts(int action) const { return FirstSharing(*this, action, SharesPad) >= 0; }

// Hidden buttons count as well as listed ones, and a key bound to two listed actions sets both
// their bits.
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
        // Bits from PadBitCount up are never looked at, so they do not reach the result.
        if ((padMask & (1 << bit)) == 0) continue;
        bool used = false;
        for (int i = 0; i < ButtonCount; ++i) {
            // No break after a match: one pad input may press several buttons.
            if (buttons[i].padBit != bit) continue;
            mask |= MaskOf(static_cast<ButtonIndex>(i));
            used = true;
        }
        // An unused bit below ButtonCount is dropped, because passed through it would press the
        // game button that owns that position in the mask.
        if (!used && bit >= ButtonCount) mask |= 1 << bit;
    }
    return mask;
}

std::string KeysText(const ButtonBinding& binding) {
    std::string text;
    for (int key : binding.keys) {
        const char* name = key != 0 ? KeyName(key) : nullptr;
        // Skips empty slots and codes without a name, for which KeyName gives null. The separator
        // depends on the text so far, so an empty first slot leaves no leading comma.
        if (name == nullptr) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text.empty() ? "None" : text;
}

std::string PadText(const ButtonBinding& binding) {
    // NoPadInput lies outside the pad mask, so its name is empty and it reads "None".
    const std::string name = PadInputName(binding.padBit);
    return name.empty() ? "None" : name;
}

bool ReadKeysText(std::string_view text, ButtonBinding& binding) {
    if (IsNone(text)) {
        for (int& key : binding.keys) key = 0;
        return true;
    }
    // Names are gathered here first, so a bad second name cannot leave the binding half changed.
    int keys[KeysPerButton] = {};
    int count = 0;
    while (true) {
        // For "Z, X" the comma is at 1: "Z" is looked up, two characters go, and " X" remains,
        // whose blank KeyNamed ignores. With no comma left, substr takes the whole rest.
        const std::size_t comma = text.find(',');
        const int key = KeyNamed(text.substr(0, comma));
        // The count is tested before storing, so a third name fails instead of writing past the
        // array.
        if (key == 0 || count == KeysPerButton) return false;
        keys[count++] = key;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // Copies the unused zeros too, so "Z" alone clears the second slot.
    for (int i = 0; i < KeysPerButton; ++i) binding.keys[i] = keys[i];
    return true;
}

bool ReadPadText(std::string_view text, ButtonBinding& binding) {
    if (IsNone(text)) {
        binding.padBit = NoPadInput;
        return true;
    }
    const int bit = PadInputNamed(text);
    // Bit 0 is a real input (pad down), so only negative values mean failure, unlike key codes,
    // where 0 does.
    if (bit < 0) return false;
    binding.padBit = bit;
    return true;
}

// 0 is not in the list, so an empty slot passes.
bool IsReservedKey(int keyCode) {
    for (int reserved : ReservedKeys) {
        if (keyCode == reserved) return true;
    }
    return false;
}

KeyBindings ReadBindings(const SettingsFile& settings, const char* source) {
    KeyBindings bindings = KeyBindings::Defaults();
    for (const BindableAction& action : BindableActions) {
        ButtonBinding& binding = bindings.buttons[action.button];
        std::string value;
        if (settings.GetText(KeysSection, action.name, value)) {
            // ReadKeysText has already overwritten the binding by the time a reserved key is
            // noticed, so the old keys must be saved beforehand.
            const ButtonBinding before = binding;
            if (!ReadKeysText(value, binding)) {
                Platform::ReportProblem(Tr("%s: [%s] %s=%s names a key the game does not know, or more than %d; %s keeps "
                                           "its keys"), source, KeysSection, action.name, value.c_str(), KeysPerButton,
                                        action.name);
            } else if (IsReservedKey(binding.keys[0]) || IsReservedKey(binding.keys[1])) {
                binding = before;
                Platform::ReportProblem(Tr("%s: [%s] %s=%s: Escape, Enter, keypad Enter and O keep their own use and "
                                           "are not bound; %s keeps its keys"), source, KeysSection, action.name,
                                        value.c_str(), action.name);
            }
        }
        // Judged apart from the keys: a rejected key line does not stop the action's pad line from
        // taking effect.
        if (settings.GetText(PadSection, action.name, value) && !ReadPadText(value, binding)) {
            Platform::ReportProblem(Tr("%s: [%s] %s=%s names no controller input the game knows; %s keeps its input"),
                                    source, PadSection, action.name, value.c_str(), action.name);
        }
    }
    // Runs after the loop, when the listed bindings are final, since the loop wrote them without
    // going through BindKey or BindPad.
    bindings.LeaveListedInputsToActions();
    return bindings;
}

std::vector<SettingLine> ChangedBindingLines(const KeyBindings& before, const KeyBindings& after) {
    std::vector<SettingLine> lines;
    for (int action = 0; action < BindableCount; ++action) {
        const ButtonBinding& was = before.Of(action);
        const ButtonBinding& now = after.Of(action);
        const char* name = BindableActions[action].name;
        bool sameKeys = true;
        // Compared slot by slot, so the same two keys in swapped order count as a change.
        for (int k = 0; k < KeysPerButton; ++k) sameKeys = sameKeys && was.keys[k] == now.keys[k];
        if (!sameKeys) lines.push_back({KeysSection, name, KeysText(now)});
        if (was.padBit != now.padBit) lines.push_back({PadSection, name, PadText(now)});
    }
    return lines;
}

std::string WriteBindings(const std::string& text, const KeyBindings& bindings) {
    std::string result = text;
    for (int action = 0; action < BindableCount; ++action) {
        const char* name = BindableActions[action].name;
        // Each edit works on the previous result, so the eight actions' sixteen settings build up
        // in one text, changed or not.
        result = SetSettingInText(result, KeysSection, name, KeysText(bindings.Of(action)));
        result = SetSettingInText(result, PadSection, name, PadText(bindings.Of(action)));
    }
    return result;
}

}  // namespace Framework
