#pragma once
// Readable names of the keyboard keys (by DirectInput scan code, as the platform names them) and
// of a pad's inputs (by their bit in the pad mask), as the options screen shows them and the
// settings file spells them.
#include <string>
#include <string_view>

namespace Framework {

// "Z", "Up arrow", "Keypad 8", "Space", ...; null for a code the game has no name for.
const char* KeyName(int keyCode);
// Whether `text` is `name`, ignoring case and blanks around the text.
bool NameMatches(std::string_view text, std::string_view name);
// The scan code of a key name, ignoring case and blanks around it; 0 when there is none.
int KeyNamed(std::string_view name);

// Pad mask bits: 0 down, 1 left, 2 right, 3 up, 3 + k button k (k = 1..24).
inline constexpr int PadBitCount = 28;
// "Pad up", "Pad A", "Pad button 12", ...; empty for a bit outside the mask. Every button is
// also read as "Pad button k".
std::string PadInputName(int padBit);
// The pad bit of such a name (case and blanks as above); -1 when there is none.
int PadInputNamed(std::string_view name);

}  // namespace Framework
