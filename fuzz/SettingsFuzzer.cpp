// libFuzzer harness for the Game.ini reader: any bytes, read from a file and from memory.
// Both ways must agree on every key of the settings table, and the number parsing must match a
// plain model of the Windows profile reader (leading blanks, a sign, digits, 32-bit wrap).
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzScratch.h"
#include "framework/Settings.h"
#include "framework/SettingsLoad.h"
#include "framework/SettingsTable.h"

namespace {

// Keys the fuzzer reaches easily, beside the game's own (the settings table).
struct OddKey {
    const char* section;
    const char* name;
    int defaultValue;
};
constexpr OddKey OddKeys[] = {{"a", "b", -7}, {"", "", 12345}, {"A", "", 99}};

int ModelParseInt(const std::string& value) {
    std::size_t i = 0;
    while (i < value.size() && static_cast<unsigned char>(value[i]) <= ' ') ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    std::uint64_t total = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        total = (total * 10 + static_cast<std::uint64_t>(value[i] - '0')) % (std::uint64_t{1} << 32);
    }
    if (negative) total = ((std::uint64_t{1} << 32) - total) % (std::uint64_t{1} << 32);
    return static_cast<int>(static_cast<std::uint32_t>(total));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using FuzzSupport::Check;
    const std::string text(reinterpret_cast<const char*>(data), size);

    static const std::string path = FuzzSupport::ScratchPath("settings-fuzz", ".ini");
    if (!FuzzSupport::WriteFile(path, data, size)) return 0;
    const Framework::SettingsFile fromFile(path.c_str());
    std::remove(path.c_str());  // libFuzzer may end without running destructors
    const Framework::SettingsFile fromText = Framework::SettingsFile::FromText(text);

    for (const Framework::SettingRow& row : Framework::Settings()) {
        const int a = fromFile.GetInt(row.section, row.key, row.defaultValue);
        const int b = fromText.GetInt(row.section, row.key, row.defaultValue);
        Check(a == b, "file and memory give the same value");
        std::string fileValue, textValue;
        const bool inFile = fromFile.GetText(row.section, row.key, fileValue);
        Check(inFile == fromText.GetText(row.section, row.key, textValue), "file and memory hold the same keys");
        if (!inFile) continue;
        Check(fileValue == textValue, "file and memory give the same text");
        const Framework::SettingValue read = Framework::ReadSettingValue(row, textValue);
        // A value's comment never reaches its digits: the number is the one the profile reader gives,
        // a switch's word aside.
        if (row.kind == Framework::SettingKind::Choice) {
            Check(Framework::ChoiceWord(row, read.value) != nullptr, "a choice reads as one of its words");
        } else {
            Check(read.value == a || (row.kind == Framework::SettingKind::Switch && read.readable),
                  "a value reads as the profile reader reads it");
        }
    }
    for (const OddKey& key : OddKeys) {
        const int a = fromFile.GetInt(key.section, key.name, key.defaultValue);
        const int b = fromText.GetInt(key.section, key.name, key.defaultValue);
        Check(a == b, "file and memory give the same value");
    }
    Check(Framework::SettingsFile::ParseInt(text) == ModelParseInt(text), "number parsing as modelled");

    // A file whose only content is one section with one key reads that key back.
    const std::string value = text.substr(0, text.find_first_of("\r\n"));
    const Framework::SettingsFile single = Framework::SettingsFile::FromText("[Draw]\nFpsControl=" + value + "\n");
    std::size_t firstSolid = value.find_first_not_of(" \t\v\f");
    const bool emptyValue = firstSolid == std::string::npos;
    const int expected = emptyValue ? 7 : ModelParseInt(value);
    Check(single.GetInt("draw", "FPSCONTROL", 7) == expected, "a lone key reads back");
    return 0;
}
