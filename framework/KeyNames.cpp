/*
 * Translates key codes and pad bits to the names shown to the player and stored in settings, and
 * back. Lookups from text trim blanks and ignore ASCII case, then search the same tables that
 * supply the names, so each name written reads back as the same input. Failure has its own value
 * in each direction: a null pointer or 0 for keys, an empty string or -1 for pad inputs. Pad bits
 * past the named ones are numbered instead, with the button number always 3 above... below the
 * bit.
 */
#include "framework/KeyNames.h"

namespace Framework {
namespace {

// Names must be unique and free of commas, because a settings value is split at commas before
// lookup; the comma key is therefore spelled out. No row may use code 0, which KeyNamed returns
// for an unknown name.
struct NamedKey {
    int code;
    const char* name;
};

// Every key the platform reports (platform/sdl/SdlKeyMap.cpp), named as printed on a keyboard.
constexpr NamedKey KeyTable[] = {
    {0x01, "Escape"},    {0x02, "1"},           {0x03, "2"},          {0x04, "3"},
    {0x05, "4"},         {0x06, "5"},           {0x07, "6"},          {0x08, "7"},
    {0x09, "8"},         {0x0A, "9"},           {0x0B, "0"},          {0x0C, "Minus"},
    {0x0D, "Equals"},    {0x0E, "Backspace"},   {0x0F, "Tab"},        {0x10, "Q"},
    {0x11, "W"},         {0x12, "E"},           {0x13, "R"},          {0x14, "T"},
    {0x15, "Y"},         {0x16, "U"},           {0x17, "I"},          {0x18, "O"},
    {0x19, "P"},         {0x1A, "Left bracket"}, {0x1B, "Right bracket"}, {0x1C, "Enter"},
    {0x1D, "Left Ctrl"}, {0x1E, "A"},           {0x1F, "S"},          {0x20, "D"},
    {0x21, "F"},         {0x22, "G"},           {0x23, "H"},          {0x24, "J"},
    {0x25, "K"},         {0x26, "L"},           {0x27, "Semicolon"},  {0x28, "Apostrophe"},
    {0x29, "Grave"},     {0x2A, "Left Shift"},  {0x2B, "Backslash"},  {0x2C, "Z"},
    {0x2D, "X"},         {0x2E, "C"},           {0x2F, "V"},          {0x30, "B"},
    {0x31, "N"},         {0x32, "M"},           {0x33, "Comma"},      {0x34, "Period"},
    {0x35, "Slash"},     {0x36, "Right Shift"}, {0x37, "Keypad *"},   {0x38, "Left Alt"},
    {0x39, "Space"},     {0x3A, "Caps Lock"},   {0x3B, "F1"},         {0x3C, "F2"},
    {0x3D, "F3"},        {0x3E, "F4"},          {0x3F, "F5"},         {0x40, "F6"},
    {0x41, "F7"},        {0x42, "F8"},          {0x43, "F9"},         {0x44, "F10"},
    {0x45, "Num Lock"},  {0x46, "Scroll Lock"}, {0x47, "Keypad 7"},   {0x48, "Keypad 8"},
    {0x49, "Keypad 9"},  {0x4A, "Keypad -"},    {0x4B, "Keypad 4"},   {0x4C, "Keypad 5"},
    {0x4D, "Keypad 6"},  {0x4E, "Keypad +"},    {0x4F, "Keypad 1"},   {0x50, "Keypad 2"},
    {0x51, "Keypad 3"},  {0x52, "Keypad 0"},    {0x53, "Keypad ."},   {0x56, "Less than"},
    {0x57, "F11"},       {0x58, "F12"},         {0x64, "F13"},        {0x65, "F14"},
    {0x66, "F15"},       {0x9C, "Keypad Enter"}, {0x9D, "Right Ctrl"}, {0xB5, "Keypad /"},
    {0xB7, "Print Screen"}, {0xB8, "Right Alt"}, {0xC5, "Pause"},     {0xC7, "Home"},
    {0xC8, "Up arrow"},  {0xC9, "Page Up"},     {0xCB, "Left arrow"}, {0xCD, "Right arrow"},
    {0xCF, "End"},       {0xD0, "Down arrow"},  {0xD1, "Page Down"},  {0xD2, "Insert"},
    {0xD3, "Delete"},    {0xDB, "Left Super"},  {0xDC, "Right Super"}, {0xDD, "Menu"},
};

// Indexed by pad mask bit, so the order is that of bits 0 to 3, with up last, not the order of
// ButtonIndex.
constexpr const char* PadDirectionNames[4] = {"Pad down", "Pad left", "Pad right", "Pad up"};
// The trailing space is part of the match: the number must follow it directly.
constexpr std::string_view PadButtonPrefix = "Pad button ";
// Buttons 1..10 as a known controller labels them (platform/sdl/SdlInput.cpp). A controller's
// Start reaches the game as button 8 and as the pause bit, button 10's: the pause bit is the one
// a player knows as Start, so button 8 keeps its number.
constexpr const char* PadButtonNames[10] = {"Pad A",  "Pad B",    "Pad X",        "Pad Y",        "Pad LB",
                                            "Pad RB", "Pad Back", "Pad button 8", "Pad button 9", "Pad Start"};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// Counting '\r' as blank lets a value from a line with a Windows line ending still match.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Returns a view into the caller's characters, which must outlive it; text of blanks alone becomes
// empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    // Besides settling unequal lengths early, this keeps the index into `b` within range below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// Blanks are trimmed from `text` alone, so `name` has to be given without any around it.
bool NameMatches(std::string_view text, std::string_view name) { return SameName(Trimmed(text), name); }

const char* KeyName(int keyCode) {
    for (const NamedKey& key : KeyTable) {
        if (key.code == keyCode) return key.name;
    }
    return nullptr;
}

// The result is a scan code, not a digit's value: "0" gives 0x0B, while 0 itself means no such
// key. Empty text matches no row and gives 0 too.
int KeyNamed(std::string_view name) {
    name = Trimmed(name);
    for (const NamedKey& key : KeyTable) {
        if (SameName(name, key.name)) return key.code;
    }
    return 0;
}

// Bit 3 is "Pad up", bit 4 "Pad A", and bit 14, the first past the tables, "Pad button 11".
// NoPadInput falls under the range check and gives an empty string.
std::string PadInputName(int padBit) {
    if (padBit < 0 || padBit >= PadBitCount) return "";
    if (padBit < 4) return PadDirectionNames[padBit];
    if (padBit < 14) return PadButtonNames[padBit - 4];
    return std::string(PadButtonPrefix) + std::to_string(padBit - 3);
}

// Reverses PadInputName and also takes the numbered form of a labelled button: "Pad button 1"
// gives bit 4, the same as "Pad A".
int PadInputNamed(std::string_view name) {
    name = Trimmed(name);
    for (int bit = 0; bit < 4; ++bit) {
        if (SameName(name, PadDirectionNames[bit])) return bit;
    }
    for (int bit = 4; bit < 14; ++bit) {
        if (SameName(name, PadButtonNames[bit - 4])) return bit;
    }
    // The length test comes first so that a prefix with no number after it is refused.
    if (name.size() <= PadButtonPrefix.size() || !SameName(name.substr(0, PadButtonPrefix.size()), PadButtonPrefix)) {
        return -1;
    }
    int number = 0;
    for (char c : name.substr(PadButtonPrefix.size())) {
        // Testing the size before each further digit stops a long run of digits before it can
        // overflow the int.
        if (c < '0' || c > '9' || number > PadBitCount) return -1;
        number = number * 10 + (c - '0');
    }
    const int bit = number + 3;
    // Without the lower limit, "Pad button 0" would come out as bit 3, a direction.
    return number >= 1 && bit < PadBitCount ? bit : -1;
}

}  // namespace Framework
