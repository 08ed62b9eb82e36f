#pragma once
// Which keys and pad inputs press each of player 1's buttons in live play. The bindings turn
// what the devices report into the frame's mask, so scripts, recordings and saved runs, which
// are masks already, mean the same whatever the player chose. With the defaults the mask is
// the one the platform's own keyboard table gives.
#include <string>
#include <string_view>
#include <vector>

#include "framework/InputControl.h"
#include "framework/SettingsEdit.h"
#include "platform/Translate.h"

namespace Framework {

class SettingsFile;

inline constexpr int KeysPerButton = 2;
inline constexpr int NoPadInput = -1;

struct ButtonBinding {
    int keys[KeysPerButton] = {0, 0};  // scan codes; 0 = none
    int padBit = NoPadInput;           // bit of the pad mask (framework/KeyNames.h)
    bool operator==(const ButtonBinding&) const = default;
};

// The buttons a player rebinds, in the order the options list them, by the names the screen
// and the settings file use. Escape keeps its key: it backs out, ends replays and quits.
struct BindableAction {
    ButtonIndex button;
    const char* name;
};
inline constexpr BindableAction BindableActions[] = {
    {Up, TrLater("Up")},
    {Down, TrLater("Down")},
    {Left, TrLater("Left")},
    {Right, TrLater("Right")},
    {Button1, TrLater("Drop gift")},
    {Button2, TrLater("Drop bomb")},
    {Button10, TrLater("Pause")},
    {Button7, TrLater("Give up")},
};
inline constexpr int BindableCount = static_cast<int>(sizeof BindableActions / sizeof BindableActions[0]);

// Keys with a use of their own everywhere, never bound to an action: Escape backs out and quits,
// Enter and keypad Enter confirm in menus, O opens the options.
inline constexpr int EscapeKeyCode = 0x01;
inline constexpr int ReservedKeys[] = {EscapeKeyCode, 0x1C, 0x9C, 0x18};
bool IsReservedKey(int keyCode);

class KeyBindings {
public:
    // The keys of the platform's keyboard table, each pad input on its own bit.
    static KeyBindings Defaults();

    // The key becomes the action's only key. A button the options do not list loses it, so a key
    // presses one hidden button at most; another listed action keeps it (a conflict, shown).
    void BindKey(int action, int keyCode);
    void BindPad(int action, int padBit);
    // Hidden buttons have their default keys and pad inputs but for those listed actions use.
    void LeaveListedInputsToActions();

    // The listed action sharing a key or pad input with `action`, -1 when none does.
    int ConflictOf(int action) const;
    bool KeyConflicts(int action) const;
    bool PadConflicts(int action) const;

    // Mask bits of the keys down (keyDown(scan code)) and of a pad mask. A pad bit no button
    // uses is passed on when it is above the buttons' bits (buttons 11 and up have no meaning
    // to the game, but recordings keep them).
    int KeyBits(bool (*keyDown)(int)) const;
    int PadBits(int padMask) const;

    const ButtonBinding& Of(int action) const { return buttons[BindableActions[action].button]; }
    bool operator==(const KeyBindings&) const = default;

    ButtonBinding buttons[ButtonCount];
};

// "Up arrow, Keypad 8", "None"; and the pad input's name or "None".
std::string KeysText(const ButtonBinding& binding);
std::string PadText(const ButtonBinding& binding);
// A settings value back into the binding; false (binding unchanged) when a name is unknown or
// there are more keys than a button holds.
bool ReadKeysText(std::string_view text, ButtonBinding& binding);
bool ReadPadText(std::string_view text, ButtonBinding& binding);

// The settings file's [Keys] and [Pad] sections ("Drop gift = Z", "Drop gift = Pad A") over
// the defaults; a line that cannot be read, or that names a reserved key, leaves that action as it
// was and is named on stderr with `source` (the file's name).
KeyBindings ReadBindings(const SettingsFile& settings, const char* source = "the settings file");
// The settings text with every listed action's [Keys] and [Pad] line set to the bindings, the
// rest of the text as it was.
std::string WriteBindings(const std::string& text, const KeyBindings& bindings);
// The [Keys] and [Pad] lines of the listed actions whose keys, or pad input, differ between the two.
std::vector<SettingLine> ChangedBindingLines(const KeyBindings& before, const KeyBindings& after);
inline constexpr const char* KeysSection = "Keys";
inline constexpr const char* PadSection = "Pad";

}  // namespace Framework
