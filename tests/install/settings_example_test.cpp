// The shipped Game.ini.example and the settings table in docs/settings.md: every key the game reads is
// there, and the example, copied as it is, changes nothing.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/Settings.h"

namespace {

struct SettingKey {
    const char* section;
    const char* key;
    int defaultValue;
};

// Every key the game reads at start, with its default.
constexpr SettingKey kKeys[] = {
    {"Game", "HighScore", 0},        {"Window", "FullScreen", 0}, {"Window", "WindowSize", 2},
    {"Window", "GraphicDevice", 0},  {"Window", "DefaultPosition", 1},
    {"Window", "PositionX", 0},      {"Window", "PositionY", 0},  {"Draw", "Hardware", 1},
    {"Draw", "FpsControl", 1},       {"Draw", "HalfDraw", 0},     {"Sound", "Bgm", 1},
    {"Sound", "Se", 1},              {"Sound", "SeVolume", 255},  {"Sound", "BgmVolume", 255},
    {"Input", "Device", 0},          {"Debug", "Log", 0},         {"Debug", "Info", 0},
    {"Debug", "Cheat", 0},
};

std::string ReadSourceFile(const char* name) {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SettingsExample, HoldsEveryKeyAtItsDefault) {
    const std::string text = ReadSourceFile("Game.ini.example");
    ASSERT_FALSE(text.empty()) << "Game.ini.example is missing";
    const Framework::SettingsFile example = Framework::SettingsFile::FromText(text);
    constexpr int Absent = -123456;
    for (const SettingKey& k : kKeys) {
        const int value = example.GetInt(k.section, k.key, Absent);
        EXPECT_NE(value, Absent) << "[" << k.section << "] " << k.key << " is not in the example";
        if (value != Absent) {
            EXPECT_EQ(value, k.defaultValue) << "[" << k.section << "] " << k.key;
        }
    }
}

TEST(SettingsExample, SettingsDocumentHoldsEveryKeyWithItsDefault) {
    const std::string readme = ReadSourceFile("docs/settings.md");
    ASSERT_FALSE(readme.empty()) << "docs/settings.md is missing";
    for (const SettingKey& k : kKeys) {
        // One table row per key: | Section | Key | default | meaning |
        const std::string row = std::string("| ") + k.section + " | " + k.key + " | " +
                                std::to_string(k.defaultValue) + " |";
        EXPECT_NE(readme.find(row), std::string::npos) << "docs/settings.md has no row '" << row << "'";
    }
}

}  // namespace
