// The player's Game.ini as the options keep it, under what a desktop does to it: a read that
// fails, a second copy of the game writing too, lines the game cannot read, comments, a link, a
// private or read-only file, scratch files of a copy that died. Failed calls come from the fault
// library linked into this binary (tests/support/FaultInjection.c), switched on per case.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/KeyBindings.h"
#include "framework/Settings.h"
#include "framework/PlayerSettings.h"
#include "platform/FileLock.h"

namespace {

namespace fs = std::filesystem;
using Framework::Application;
using Framework::KeyBindings;

constexpr int DropGift = 4, Pause = 6;  // rows of BindableActions
constexpr int KeyK = 0x25, KeyM = 0x32;

class PlayerApp : public Application {};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

int ModeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// A copy of the game whose player's file is folder/Game.ini; theApp while it lives.
class SettingsWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / ("tw-settings-write-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "Game.ini";
        previous = theApp;
        theApp = &app;
        app.settingsPath = (folder / "beside-the-program.ini").string();
        app.settingsSavePath = file.string();
        ::unsetenv("TW_FAULT");
    }
    void TearDown() override {
        ::unsetenv("TW_FAULT");
        theApp = previous;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    // Runs `change` with stderr captured; what it said.
    template <typename Change>
    std::string Said(Change change) {
        ::testing::internal::CaptureStderr();
        change();
        return ::testing::internal::GetCapturedStderr();
    }
    bool KeepVolume(int volume) {
        app.bgmVolume = volume;
        return Framework::KeepSetting(&Application::bgmVolume);
    }

    fs::path folder;
    fs::path file;
    PlayerApp app;
    Application* previous = nullptr;
};

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

constexpr const char* PlayersFile =
    "; my settings\n[Window]\nPositionX=40\n[Sound]\nSeVolume=90\nBgmVolume=200\n[Keys]\nDrop gift=K\n";

// A read that fails at the moment of a change writes nothing: the file stays byte for byte, the
// change holds in the game, the player is told once; once the file reads again, the next change
// writes what was held too.
TEST_F(SettingsWriteTest, AFailedReadNeverLeadsToAWrite) {
    struct Case {
        const char* name;
        const char* fault;  // TW_FAULT, or empty: the file is made unreadable another way
        bool folderInPlace;  // a folder where Game.ini should be
    };
    const Case cases[] = {
        {"every read fails (EIO)", "read 5 Game.ini", false},
        {"the file's status cannot be had (ESTALE)", "fstat 116 Game.ini", false},
        {"a folder in the file's place", "", true},
    };
    for (const Case& c : cases) {
        fs::remove_all(file);
        app.settingsSaveFailed = false;
        app.settingsUnsaved.clear();
        if (c.folderInPlace) {
            fs::create_directory(file);
        } else {
            Write(file, PlayersFile);
        }
        if (c.fault[0] != '\0') ::setenv("TW_FAULT", c.fault, 1);
        const std::string said = Said([&] {
            EXPECT_FALSE(KeepVolume(135)) << c.name;
            EXPECT_FALSE(KeepVolume(150)) << c.name;
        });
        ::unsetenv("TW_FAULT");
        EXPECT_EQ(Count(said, "settings not kept"), 1) << c.name << ": " << said;
        EXPECT_NE(said.find("left as it is"), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(app.bgmVolume, 150) << c.name;
        if (c.folderInPlace) {
            EXPECT_TRUE(fs::is_directory(file)) << c.name;
            continue;
        }
        EXPECT_EQ(Read(file), PlayersFile) << c.name;
        // The file reads again: the held volume goes with the next change.
        app.showScanner = false;
        EXPECT_TRUE(Framework::KeepSetting(&Application::showScanner)) << c.name;
        EXPECT_EQ(Read(file), "; my settings\n[Window]\nPositionX=40\n[Sound]\nSeVolume=90\nBgmVolume=150\n"
                              "[Keys]\nDrop gift=K\n[Draw]\nScanner=0\n")
            << c.name;
    }
}

// A write that fails at any step leaves the old file whole and no scratch file behind; the change
// holds and the player is told once.
TEST_F(SettingsWriteTest, AFailedWriteLeavesTheFileAsItWas) {
    const char* const faults[] = {
        "write 28 Game.ini.new",  // the disk is full
        "fsync 5 Game.ini.new",   // the new file does not reach the disk
        "rename 5 Game.ini",      // it cannot be put in place
    };
    for (const char* fault : faults) {
        app.settingsSaveFailed = false;
        app.settingsUnsaved.clear();
        Write(file, PlayersFile);
        ::setenv("TW_FAULT", fault, 1);
        const std::string said = Said([&] {
            EXPECT_FALSE(KeepVolume(135)) << fault;
            EXPECT_FALSE(KeepVolume(150)) << fault;
        });
        ::unsetenv("TW_FAULT");
        EXPECT_EQ(Count(said, "settings not kept"), 1) << fault << ": " << said;
        EXPECT_EQ(Read(file), PlayersFile) << fault;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << fault;
        }
        EXPECT_TRUE(KeepVolume(165)) << fault;
        EXPECT_EQ(Framework::SettingsFile(file.c_str()).GetInt("Sound", "BgmVolume", -1), 165) << fault;
    }
}

// What is in the file when the change is written counts, not what was there at the start: only
// the lines of what changed are written.
TEST_F(SettingsWriteTest, OnlyTheLinesThatChangedAreWritten) {
    const KeyBindings atStart = KeyBindings::Defaults();
    struct Case {
        const char* name;
        const char* fileNow;  // as another copy or the player left it after this copy started
        const char* expected;
    };
    const Case cases[] = {
        {"another copy bound Drop gift; this one changes Pause", "[Keys]\nDrop gift=K\n",
         "[Keys]\nDrop gift=K\nPause=M\n"},
        {"lines the game cannot read stay", "[Keys]\nDrop gift=Kaypad 5\nUp=W, Up arrow, Keypad 8\n",
         "[Keys]\nDrop gift=Kaypad 5\nUp=W, Up arrow, Keypad 8\nPause=M\n"},
        {"a comment after a value stays", "[Keys]\nPause=P ; my pause key\r\nDrop gift=Z\n",
         "[Keys]\nPause=M ; my pause key\r\nDrop gift=Z\n"},
        {"a controller line of the same action stays", "[Pad]\nPause=Pad Y\n", "[Pad]\nPause=Pad Y\n[Keys]\nPause=M\n"},
    };
    for (const Case& c : cases) {
        Write(file, c.fileNow);
        KeyBindings after = atStart;
        after.BindKey(Pause, KeyM);
        EXPECT_TRUE(Framework::KeepBindings(atStart, after)) << c.name;
        EXPECT_EQ(Read(file), c.expected) << c.name;
    }
    // A comment after a number stays too.
    Write(file, "[Sound]\nBgmVolume=200   ; quieter for the evening\n");
    EXPECT_TRUE(KeepVolume(135));
    EXPECT_EQ(Read(file), "[Sound]\nBgmVolume=135   ; quieter for the evening\n");
    // Nothing changed: nothing is written (the file keeps its inode).
    struct stat before {};
    ::stat(file.c_str(), &before);
    EXPECT_TRUE(KeepVolume(135));
    struct stat now {};
    ::stat(file.c_str(), &now);
    EXPECT_EQ(now.st_ino, before.st_ino);
}

// Two copies of the game, each binding a key of its own, and each changing a volume: all four
// changes are in the file at the end.
TEST_F(SettingsWriteTest, TwoCopiesKeepEachOthersChanges) {
    PlayerApp other;
    other.settingsPath = app.settingsPath;
    other.settingsSavePath = app.settingsSavePath;
    const KeyBindings atStart = KeyBindings::Defaults();
    auto as = [](Application& copy, auto change) {
        Application* const was = theApp;
        theApp = &copy;
        change();
        theApp = was;
    };
    KeyBindings mine = atStart;
    mine.BindKey(Pause, KeyM);
    KeyBindings theirs = atStart;
    theirs.BindKey(DropGift, KeyK);
    as(other, [&] { EXPECT_TRUE(Framework::KeepBindings(atStart, theirs)); });
    EXPECT_TRUE(Framework::KeepBindings(atStart, mine));
    as(other, [&] {
        other.seVolume = 30;
        EXPECT_TRUE(Framework::KeepSetting(&Application::seVolume));
    });
    EXPECT_TRUE(KeepVolume(60));
    const Framework::SettingsFile kept(file.c_str());
    const KeyBindings read = Framework::ReadBindings(kept);
    EXPECT_EQ(Framework::KeysText(read.Of(DropGift)), "K");
    EXPECT_EQ(Framework::KeysText(read.Of(Pause)), "M");
    EXPECT_EQ(kept.GetInt("Sound", "SeVolume", -1), 30);
    EXPECT_EQ(kept.GetInt("Sound", "BgmVolume", -1), 60);
}

// A copy that holds the lock while it writes: the change waits for it and is merged into what it
// wrote (read again under the lock, not before).
TEST_F(SettingsWriteTest, AChangeWaitsForTheLockAndReadsAfterIt) {
    Write(file, "[Sound]\nSeVolume=90\n");
    std::optional<Platform::FileLock> held(std::in_place, file.string() + ".lock", 0);
    ASSERT_TRUE(held->Held());
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Write(file, "[Sound]\nSeVolume=10\n");
        held.reset();
    });
    EXPECT_TRUE(KeepVolume(135));
    holder.join();
    EXPECT_EQ(Read(file), "[Sound]\nSeVolume=10\nBgmVolume=135\n");
}

// The file as the player keeps it: a link stays a link (its target is written), permission bits
// stay, a read-only file is left alone with one message.
TEST_F(SettingsWriteTest, TheFileKeepsItsLinkAndItsMode) {
    struct Case {
        const char* name;
        int mode;
        bool linked;
        bool written;
    };
    const Case cases[] = {
        {"a private file stays private", 0600, false, true},
        {"a file the group reads stays so", 0640, false, true},
        {"a link is written through to its target", 0644, true, true},
        {"a private file behind a link", 0600, true, true},
        {"a read-only file is left alone", 0444, false, false},
        {"a read-only file behind a link is left alone", 0444, true, false},
    };
    const fs::path target = folder / "dotfiles" / "tinselwick.ini";
    for (const Case& c : cases) {
        fs::remove_all(file);
        fs::remove_all(target.parent_path());
        app.settingsSaveFailed = false;
        app.settingsUnsaved.clear();
        const fs::path real = c.linked ? target : file;
        fs::create_directories(real.parent_path());
        Write(real, "[Sound]\nBgmVolume=200\n");
        ASSERT_EQ(::chmod(real.c_str(), static_cast<mode_t>(c.mode)), 0);
        if (c.linked) fs::create_symlink(fs::path("dotfiles") / "tinselwick.ini", file);
        const std::string said = Said([&] {
            EXPECT_EQ(KeepVolume(135), c.written) << c.name;
            EXPECT_EQ(KeepVolume(150), c.written) << c.name;
        });
        EXPECT_EQ(fs::is_symlink(file), c.linked) << c.name;
        EXPECT_EQ(ModeOf(real), c.mode) << c.name;
        EXPECT_EQ(Read(real), c.written ? "[Sound]\nBgmVolume=150\n" : "[Sound]\nBgmVolume=200\n") << c.name;
        EXPECT_EQ(Count(said, "read-only"), c.written ? 0 : 1) << c.name << ": " << said;
        EXPECT_EQ(app.bgmVolume, 150) << c.name;
        std::vector<std::string> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(real.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".new-") != std::string::npos) left.push_back(name);
        }
        EXPECT_TRUE(left.empty()) << c.name << ": " << left.front();
    }
}

// Scratch files of copies that died mid-write are removed at the next change; a live copy's stays.
TEST_F(SettingsWriteTest, ScratchFilesOfDeadCopiesAreCleared) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);  // its number now names no process
    const fs::path dead = folder / ("Game.ini.new-" + std::to_string(child));
    const fs::path live = folder / ("Game.ini.new-" + std::to_string(::getppid()));
    const fs::path other = folder / "Game.ini.new-notanumber";
    Write(file, "[Sound]\nBgmVolume=200\n");
    for (const fs::path& scratch : {dead, live, other}) Write(scratch, "[Sound]\nBgmVo");
    EXPECT_TRUE(KeepVolume(135));
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(Read(file), "[Sound]\nBgmVolume=135\n");
}

}  // namespace
