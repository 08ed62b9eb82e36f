// The shipped Game.ini.example and the settings table in docs/settings.md are the settings table's
// own texts: written from it, every key there at its default, and the example, copied as it is,
// changes nothing. A row added to the table reaches the reading, the saving and both texts.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/PlayerSettings.h"
#include "framework/Settings.h"
#include "framework/SettingsDocs.h"
#include "framework/SettingsLoad.h"
#include "framework/SettingsTable.h"

namespace {

using Framework::Application;
using Framework::SettingRow;

std::string ReadSourceFile(const char* name) {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text the table gives, left in the build folder for `cp` when the shipped file differs.
std::string LeftForCopy(const char* name, const std::string& text) {
    const std::string path = std::string(TW_BINARY_DIR) + "/" + name + ".from-table";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

class SettingsApp : public Application {};

// The fields a settings file sets, side by side.
std::vector<int> Fields(const Application& app) {
    std::vector<int> values;
    for (const SettingRow& row : Framework::Settings()) {
        if (row.flag != nullptr) values.push_back(app.*row.flag ? 1 : 0);
        if (row.number != nullptr) values.push_back(app.*row.number);
    }
    return values;
}

TEST(SettingsExample, IsTheTablesOwnText) {
    const std::string text = ReadSourceFile("Game.ini.example");
    ASSERT_FALSE(text.empty()) << "Game.ini.example is missing";
    const std::string expected = Framework::SettingsExampleText(Framework::Settings());
    EXPECT_EQ(text, expected) << "Game.ini.example differs from the settings table; the table's text is in "
                              << LeftForCopy("Game.ini.example", expected) << " (copy it over the file)";
}

TEST(SettingsExample, CopiedAsItIsChangesNothing) {
    const std::string text = ReadSourceFile("Game.ini.example");
    const Framework::SettingsFile example = Framework::SettingsFile::FromText(text);
    const Framework::SettingsFile empty = Framework::SettingsFile::FromText("");
    SettingsApp fromExample;
    SettingsApp fromNothing;
    Framework::ReadSettings(Framework::Settings(), example, "Game.ini.example", fromExample);
    Framework::ReadSettings(Framework::Settings(), empty, "nothing", fromNothing);
    EXPECT_EQ(Fields(fromExample), Fields(fromNothing));
    for (const SettingRow& row : Framework::Settings()) {
        std::string value;
        EXPECT_TRUE(example.GetText(row.section, row.key, value)) << row.section << "/" << row.key << " is missing";
        const Framework::SettingValue read = Framework::ReadSettingValue(row, value);
        EXPECT_TRUE(read.readable) << row.section << "/" << row.key << "=" << value;
        EXPECT_EQ(read.value, row.defaultValue) << row.section << "/" << row.key;
    }
}

TEST(SettingsExample, SettingsDocumentHoldsTheTable) {
    const std::string doc = ReadSourceFile("docs/settings.md");
    ASSERT_FALSE(doc.empty()) << "docs/settings.md is missing";
    const std::string table = Framework::SettingsDocTable(Framework::Settings());
    EXPECT_NE(doc.find("\n" + table + "\n"), std::string::npos)
        << "docs/settings.md does not hold the settings table as it is; the table's text is in "
        << LeftForCopy("settings-table.md", table);
}

// A heading followed by one of its own level or above, with nothing between, heads nothing.
TEST(SettingsExample, SettingsDocumentHasNoEmptyHeading) {
    const std::string doc = ReadSourceFile("docs/settings.md");
    std::istringstream lines(doc);
    std::string line;
    std::string heading;
    auto level = [](const std::string& text) { return text.find_first_not_of('#'); };
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        if (line[0] == '#') {
            EXPECT_TRUE(heading.empty() || level(line) > level(heading)) << "'" << heading << "' has nothing under it";
            heading = line;
        } else {
            heading.clear();
        }
    }
    EXPECT_TRUE(heading.empty()) << "'" << heading << "' ends the document with nothing under it";
}

// A row added to the game's table (a copy, with two more rows) is read, range and all, written by
// the saving, and shown in both texts; one of the new rows joins a section that exists already.
TEST(SettingsExample, ARowAddedToTheTableReachesEveryUse) {
    std::vector<SettingRow> rows(Framework::Settings().begin(), Framework::Settings().end());
    rows.push_back({"Test", "Extra", Framework::SettingKind::Number, 7, 0, 9, Framework::OutOfRange::Clamp, nullptr,
                    &Application::positionY, "a row this test adds"});
    rows.push_back({"Window", "Spare", Framework::SettingKind::Switch, 1, 0, 1, Framework::OutOfRange::None,
                    &Application::halfDraw, nullptr, "another row this test adds"});
    // Words give values of their own (here not their numbers); a number reads as the word of that number.
    static constexpr Framework::SettingWord Looks[] = {{"plain", 10}, {"fancy", 11}, {"wild", 12}, {nullptr, 0}};
    rows.push_back({"Test", "Look", Framework::SettingKind::Choice, 11, 0, 0, Framework::OutOfRange::None, nullptr,
                    &Application::graphicDevice, "a choice this test adds", Looks});
    const SettingRow& extra = rows[rows.size() - 3];
    const SettingRow& look = rows[rows.size() - 1];

    struct Case {
        const char* text;
        int positionY;
        bool halfDraw;
        int look;
    };
    const Case cases[] = {
        {"", 7, true, 11},
        {"[Test]\nExtra=3\nLook=WILD\n[Window]\nSpare=off\n", 3, false, 12},
        {"[test]\nextra=12 ; above the range\nlook=0\n", 9, true, 10},
        {"[Test]\nExtra=-4\nLook=ugly\n[Window]\nSpare=0\n", 0, false, 11},
        {"[Test]\nLook=3\n", 7, true, 11},
        {"[Test]\nLook=12\n", 7, true, 11},
    };
    for (const Case& c : cases) {
        SettingsApp app;
        ::testing::internal::CaptureStderr();
        Framework::ReadSettings(rows, Framework::SettingsFile::FromText(c.text), "test", app);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(app.positionY, c.positionY) << c.text;
        EXPECT_EQ(app.halfDraw, c.halfDraw) << c.text;
        EXPECT_EQ(app.graphicDevice, c.look) << c.text;
    }

    const std::string example = Framework::SettingsExampleText(rows);
    EXPECT_NE(example.find("\n[Test]\n; a row this test adds\nExtra=7\n; a choice this test adds\nLook=fancy\n"),
              std::string::npos)
        << example;
    EXPECT_EQ(example.find("[Window]"), example.rfind("[Window]")) << "one [Window] section";
    const Framework::SettingsFile exampleFile = Framework::SettingsFile::FromText(example);
    EXPECT_EQ(exampleFile.GetInt("Test", "Extra", -1), 7);
    EXPECT_EQ(exampleFile.GetInt("Window", "Spare", -1), 1);
    const std::string table = Framework::SettingsDocTable(rows);
    EXPECT_NE(table.find("| Test | Extra | 7 | 0 to 9 | a row this test adds |\n"), std::string::npos) << table;
    EXPECT_NE(table.find("| Test | Look | fancy | plain (0), fancy (1) or wild (2) | a choice this test adds |\n"),
              std::string::npos)
        << table;

    SettingsApp app;
    Application* const previous = theApp;
    theApp = &app;
    const std::string path = ::testing::TempDir() + "tw-table-row-" + std::to_string(::getpid()) + ".ini";
    std::remove(path.c_str());
    app.settingsPath = path + ".none";
    app.settingsSavePath = path;
    app.positionY = 5;
    app.graphicDevice = 12;
    EXPECT_TRUE(Framework::KeepSetting(extra));
    EXPECT_TRUE(Framework::KeepSetting(look));
    theApp = previous;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), "[Test]\nExtra=5\nLook=wild\n");
    std::remove(path.c_str());
    std::remove((path + ".lock").c_str());
}

}  // namespace
