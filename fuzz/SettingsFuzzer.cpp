// libFuzzer harness for the Game.ini reader: any bytes, read from a file and from memory.
// Both ways must agree on every key the game asks for, and the number parsing must match a
// plain model of the Windows profile reader (leading blanks, a sign, digits, 32-bit wrap).
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzScratch.h"
#include "framework/Settings.h"

namespace {

struct Key {
    const char* section;
    const char* name;
    int defaultValue;
};

// The keys the application reads, in its order, plus a few the fuzzer can reach easily.
constexpr Key Keys[] = {
    {"Game", "HighScore", 0},     {"Window", "FullScreen", 0},   {"Window", "WindowSize", 2},
    {"Window", "GraphicDevice", 0}, {"Window", "DefaultPosition", 1}, {"Window", "PositionX", 0},
    {"Window", "PositionY", 0},   {"Draw", "Hardware", 1},       {"Draw", "FpsControl", 1},
    {"Draw", "HalfDraw", 0},      {"Sound", "Bgm", 1},           {"Sound", "Se", 1},
    {"Sound", "SeVolume", 255},   {"Sound", "BgmVolume", 255},   {"Input", "Device", 0},
    {"Debug", "Log", 0},          {"Debug", "Info", 0},          {"Debug", "Cheat", 0},
    {"a", "b", -7},               {"", "", 12345},               {"A", "", 99},
};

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

    for (const Key& key : Keys) {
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
