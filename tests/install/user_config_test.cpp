// The player's configuration folder: $XDG_CONFIG_HOME/tinselwick, else ~/.config/tinselwick;
// a file there is used only when it is a regular file. The configuration files are looked for
// there, in the machine's folders ($XDG_CONFIG_DIRS) and in the data folder, in that order. The test sets both variables to
// scratch folders of its own and never looks at the real home.
#include "platform/UserConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Environment variables belong to the whole process, so the three used here are saved before each
// test and put back after it; otherwise later tests in the same program would see the scratch
// folders.
class UserConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save("XDG_CONFIG_HOME", savedXdg);
        Save("HOME", savedHome);
        Save("XDG_CONFIG_DIRS", savedDirs);
        // The folder carries the running test's name, so tests do not share one, and it is emptied
        // first in case an interrupted run left files in it.
        root = fs::temp_directory_path() /
               ("tinselwick-config-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "xdg" / "tinselwick");
        fs::create_directories(root / "home" / ".config" / "tinselwick");
    }
    void TearDown() override {
        Restore("XDG_CONFIG_HOME", savedXdg);
        Restore("HOME", savedHome);
        Restore("XDG_CONFIG_DIRS", savedDirs);
        // With an error code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // The value is copied because a later setenv may invalidate the pointer from getenv. A
    // variable that is not set leaves the slot without a value, which differs from an empty
    // string, and Restore then unsets it again.
    static void Save(const char* name, std::optional<std::string>& slot) {
        const char* value = std::getenv(name);
        if (value != nullptr) slot = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot) {
            setenv(name, slot->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A null pointer unsets the variable and an empty string sets it to nothing; the case tables
    // need both.
    static void Set(const char* name, const std::string* value) {
        if (value != nullptr) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    fs::path root;
    std::optional<std::string> savedXdg;
    std::optional<std::string> savedHome;
    std::optional<std::string> savedDirs;
};

TEST_F(UserConfigTest, FolderFollowsXdgConfigHomeThenHome) {
    const std::string xdg = (root / "xdg").string();
    const std::string home = (root / "home").string();
    const std::string relative = "relative/config";
    const std::string empty;
    struct Case {
        const std::string* xdg;
        const std::string* home;
        std::string expected;
    };
    // When neither variable gives an absolute path, the result is an empty string, not a path
    // under the current folder.
    const Case cases[] = {
        {&xdg, &home, xdg + "/tinselwick"},
        {nullptr, &home, home + "/.config/tinselwick"},
        {&empty, &home, home + "/.config/tinselwick"},     // empty: as if unset
        {&relative, &home, home + "/.config/tinselwick"},  // only absolute paths count
        {nullptr, nullptr, ""},
        {nullptr, &relative, ""},
    };
    for (const Case& c : cases) {
        Set("XDG_CONFIG_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(Platform::UserConfigFolder(), c.expected)
            << (c.xdg ? *c.xdg : "(unset)") << " / " << (c.home ? *c.home : "(unset)");
    }
}

TEST_F(UserConfigTest, AFileIsUsedOnlyWhenItIsThere) {
    const std::string xdg = (root / "xdg").string();
    Set("XDG_CONFIG_HOME", &xdg);
    // SetUp has made the folder but no file in it, so an existing folder alone is not enough.
    EXPECT_EQ(Platform::UserConfigFile("Game.ini"), "");
    std::ofstream(root / "xdg" / "tinselwick" / "Game.ini") << "[Sound]\nBgm=0\n";
    EXPECT_EQ(Platform::UserConfigFile("Game.ini"), xdg + "/tinselwick/Game.ini");
    fs::create_directories(root / "xdg" / "tinselwick" / "gamecontrollerdb.txt");  // a folder, not a file
    EXPECT_EQ(Platform::UserConfigFile("gamecontrollerdb.txt"), "");
}

TEST_F(UserConfigTest, SystemFoldersFollowXdgConfigDirs) {
    const std::string* unset = nullptr;
    // Colons split this into four entries. The relative one and the empty one after the last colon
    // are dropped, and the slash ending /opt/c/ is not doubled when the subfolder is added.
    const std::string list = "/opt/a:relative/b:/opt/c/:";
    const std::string onlyRelative = "relative:also/relative";
    const std::string empty;
    struct Case {
        const std::string* dirs;
        std::vector<std::string> expected;
    };
    // The standard /etc/xdg steps in whenever no absolute entry is left, not just when the
    // variable is unset.
    const Case cases[] = {
        {unset, {"/etc/xdg/tinselwick"}},
        {&empty, {"/etc/xdg/tinselwick"}},
        {&onlyRelative, {"/etc/xdg/tinselwick"}},
        {&list, {"/opt/a/tinselwick", "/opt/c/tinselwick"}},
    };
    for (const Case& c : cases) {
        Set("XDG_CONFIG_DIRS", c.dirs);
        EXPECT_EQ(Platform::SystemConfigFolders(), c.expected) << (c.dirs ? *c.dirs : "(unset)");
    }
}

TEST_F(UserConfigTest, FilesAreFoundInThePlayersThenTheMachinesThenTheDataFolder) {
    const std::string xdg = (root / "xdg").string();
    const std::string system = (root / "system").string();
    const std::string data = (root / "data").string();
    fs::create_directories(root / "system" / "tinselwick");
    fs::create_directories(root / "data");
    Set("XDG_CONFIG_HOME", &xdg);
    Set("XDG_CONFIG_DIRS", &system);
    // The data folder is searched as it is, without the game's subfolder that the other two get.
    // Passing false leaves it as the one place searched.
    EXPECT_EQ(Platform::ConfigSearchFolders(true, data),
              (std::vector<std::string>{xdg + "/tinselwick", system + "/tinselwick", data}));
    EXPECT_EQ(Platform::ConfigSearchFolders(false, data), std::vector<std::string>{data});

    // The files are created from the last place searched to the first, so each new one must take
    // over from the one before: nothing, then data, then system, then the player's. Created the
    // other way round, the player's file would win from the start and the order of the rest would
    // go unchecked.
    EXPECT_EQ(Platform::FindConfigFile("Game.ini", true, data), "");
    std::ofstream(root / "data" / "Game.ini") << "[Sound]\nBgm=0\n";
    EXPECT_EQ(Platform::FindConfigFile("Game.ini", true, data), data + "/Game.ini");
    std::ofstream(root / "system" / "tinselwick" / "Game.ini") << "[Sound]\nBgm=0\n";
    EXPECT_EQ(Platform::FindConfigFile("Game.ini", true, data), system + "/tinselwick/Game.ini");
    EXPECT_EQ(Platform::FindConfigFile("Game.ini", false, data), data + "/Game.ini")
        << "a run without the player's folders reads the data folder's file";
    std::ofstream(root / "xdg" / "tinselwick" / "Game.ini") << "[Sound]\nBgm=0\n";
    EXPECT_EQ(Platform::FindConfigFile("Game.ini", true, data), xdg + "/tinselwick/Game.ini");
    // A folder of the name is passed over for the next place.
    fs::create_directories(root / "xdg" / "tinselwick" / "gamecontrollerdb.txt");
    std::ofstream(root / "data" / "gamecontrollerdb.txt") << "\n";
    EXPECT_EQ(Platform::FindConfigFile("gamecontrollerdb.txt", true, data), data + "/gamecontrollerdb.txt");
}

}  // namespace
