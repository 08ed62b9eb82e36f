// Which runs keep the options in the player's Game.ini, and a damaged one set aside, not lost.
#include "app/PlayerSettingsFile.cpp"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Points XDG_CONFIG_HOME at a scratch folder, so the code under test finds its Game.ini there and
// the settings of whoever runs the tests stay untouched. The folder name holds the process id, so
// two test programs running side by side do not share one.
class PlayerSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Unset and empty are different states to restore, hence the flag beside the text. The
        // text is copied because setenv may invalidate the pointer that getenv returned.
        hadConfigHome = old != nullptr;
        if (hadConfigHome) oldConfigHome = old;
        folder = fs::temp_directory_path() / ("tw-player-settings-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left a Game.ini here, and the missing-file
        // check would then find one.
        fs::remove_all(folder);
        fs::create_directories(folder / "tinselwick");
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    // The variable belongs to the whole process, so later tests would look in a deleted folder if
    // it were not put back.
    void TearDown() override {
        if (hadConfigHome) {
            ::setenv("XDG_CONFIG_HOME", oldConfigHome.c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        fs::remove_all(folder);
    }
    void Write(const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next call reads it.
        std::ofstream(folder / "tinselwick" / "Game.ini", std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string GameIni() const { return (folder / "tinselwick" / "Game.ini").string(); }

    fs::path folder;
    bool hadConfigHome = false;
    std::string oldConfigHome;
};

TEST_F(PlayerSettingsFileTest, OnlyARunAPlayerPlaysKeepsTheOptions) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to a plain function pointer, so a case changes one
        // option and leaves the rest at their defaults.
        void (*set)(App::Options&);
        bool keeps;
    };
    const Case cases[] = {
        {"a live run", [](App::Options&) {}, true},
        {"--headless", [](App::Options& o) { o.headless = true; }, false},
        {"--input", [](App::Options& o) { o.inputPath = "run.txt"; }, false},
        {"--monkey", [](App::Options& o) { o.hasMonkey = true; }, false},
        {"--config (never written)", [](App::Options& o) { o.configPath = "mine.ini"; }, false},
    };
    for (const Case& c : cases) {
        App::Options options;
        c.set(options);
        EXPECT_EQ(App::SettingsFileToKeep(options), c.keeps ? GameIni() : "") << c.name;
        EXPECT_EQ(App::ReadsPlayerSettings(options), c.keeps) << c.name << ": only what is kept is read";
    }
}

TEST_F(PlayerSettingsFileTest, ADamagedFileIsSetAsideWithItsBytes) {
    // The explicit length keeps the zero byte and what follows it: 8 for the section line, 4 for
    // the key and 3 control bytes make 15. Without it the string would end at the zero.
    const std::string damaged("[Sound]\nSe=1\0\x01\x02", 15);
    Write(damaged);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(App::SetAsideDamagedSettings(GameIni()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(GameIni()));
    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(folder / "tinselwick")) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, so this is a prefix test.
        if (name.rfind("Game.ini.damaged-", 0) != 0) continue;
        ++asideCount;
        EXPECT_EQ(Read(entry.path()), damaged);
        EXPECT_NE(said.find(name), std::string::npos) << said;
    }
    EXPECT_EQ(asideCount, 1);
}

TEST_F(PlayerSettingsFileTest, ASoundOrMissingFileStaysWhereItIs) {
    EXPECT_FALSE(App::SetAsideDamagedSettings(GameIni()));  // missing
    Write("; mine\n[Sound]\nBgmVolume=90\n");
    EXPECT_FALSE(App::SetAsideDamagedSettings(GameIni()));
    EXPECT_EQ(Read(GameIni()), "; mine\n[Sound]\nBgmVolume=90\n");
}

}  // namespace
