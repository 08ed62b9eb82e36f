// Controller mappings from a gamecontrollerdb.txt in the data folder (the working directory the
// game runs in). This binary runs in a folder of its own and its tests never run side by side
// (see tests/CMakeLists.txt), so the file each test writes there reaches no other test.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "platform/Backend.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlTestHooks.h"

namespace {

using Platform::SdlTestHooks::DeliverEvents;
using Platform::SdlTestHooks::VirtualPad;

// A plain joystick (2 axes, 4 buttons, 1 hat): without a mapping its buttons count in their raw order.
std::unique_ptr<VirtualPad> NewPlainPad() { return std::make_unique<VirtualPad>(false, 2, 4, 1); }

// One raw button pressed alone (or the hat pushed up) and pad 0's mask while it is held.
struct Reading {
    int rawButton;  // -1: the hat instead
    int mask;
    const char* what;
};

template <std::size_t N>
void ExpectMasks(Platform::InputBackend& input, VirtualPad& pad, const Reading (&rows)[N]) {
    for (const Reading& row : rows) {
        if (row.rawButton < 0) pad.SetHat(0, 0x1);
        else pad.SetButton(row.rawButton, true);
        DeliverEvents();
        EXPECT_EQ(row.mask, input.PadMask(0)) << row.what;
        if (row.rawButton < 0) pad.SetHat(0, 0);
        else pad.SetButton(row.rawButton, false);
        DeliverEvents();
        EXPECT_EQ(0, input.PadMask(0)) << row.what << ", released";
    }
}

class ControllerMappingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code failed;
        const std::string folder = std::filesystem::current_path(failed).string();
        ASSERT_FALSE(failed) << "no working directory";
        path_ = folder + "/gamecontrollerdb.txt";
        // Learn the GUID the pad will have when plugged in later: the same description gives the same GUID.
        const auto probe = NewPlainPad();
        ASSERT_TRUE(probe->Attached());
        guid_ = probe->GuidText();
        ASSERT_EQ(guid_.size(), 32u) << guid_;
    }
    void TearDown() override {
        if (!path_.empty()) std::remove(path_.c_str());
    }

    void WriteFile(const std::string& text) {
        std::ofstream file(path_, std::ios::binary | std::ios::trunc);
        file << text;
        ASSERT_TRUE(file.good()) << path_;
    }
    // Raw button 3 is A and raw button 0 is B: an order a raw joystick never reads as.
    std::string SwappedMapping() const {
        return guid_ + ",Tinselwick test pad,a:b3,b:b0,leftx:a0,lefty:a1,dpup:h0.1,dpright:h0.2,dpdown:h0.4,"
                       "dpleft:h0.8,platform:Linux,\n";
    }

    std::string path_;
    std::string guid_;
};

const Reading kMappedReadings[] = {
    {3, 0x10, "raw button 3 is A, button 1"},
    {0, 0x20, "raw button 0 is B, button 2"},
    {1, 0, "raw button 1 is not mapped"},
    {2, 0, "raw button 2 is not mapped"},
    {-1, 0x8, "hat up is the d-pad"},
};

const Reading kRawReadings[] = {
    {3, 0x80, "raw button 3 is button 4"},
    {0, 0x10, "raw button 0 is button 1"},
    {-1, 0x8, "hat up"},
};

TEST_F(ControllerMappingsFile, PlainJoystickFollowsTheFilesMapping) {
    WriteFile("# made by the test\n" + SwappedMapping());
    auto input = Platform::CreateSdlInput(true);
    const auto pad = NewPlainPad();  // plugged in after start
    ASSERT_TRUE(pad->Attached());
    ASSERT_EQ(pad->GuidText(), guid_);
    DeliverEvents();
    ExpectMasks(*input, *pad, kMappedReadings);
}

TEST_F(ControllerMappingsFile, PadAlreadyPluggedInAtStartIsMappedToo) {
    WriteFile(SwappedMapping());
    const auto pad = NewPlainPad();
    ASSERT_TRUE(pad->Attached());
    auto input = Platform::CreateSdlInput(true);
    DeliverEvents();
    ExpectMasks(*input, *pad, kMappedReadings);
}

TEST_F(ControllerMappingsFile, GarbageLinesDoNotStopTheGoodOnes) {
    // SDL passes over lines it cannot use, so only the good mapping counts.
    WriteFile("this line is no mapping at all\n" + guid_ + ",broken,a:zz9,platform:Linux,\n" + SwappedMapping() +
              "\x01\x02\xff\n");
    auto input = Platform::CreateSdlInput(true);
    const auto pad = NewPlainPad();
    ASSERT_TRUE(pad->Attached());
    DeliverEvents();
    ExpectMasks(*input, *pad, kMappedReadings);
}

TEST_F(ControllerMappingsFile, UnreadableFileIsReportedOnceAndPadsStillWork) {
    WriteFile("");  // SDL cannot read an empty file
    ::testing::internal::CaptureStderr();
    auto input = Platform::CreateSdlInput(true);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.rfind("Could not read " + path_ + ": ", 0), 0u) << messages;
    EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "one line: " << messages;

    const auto pad = NewPlainPad();
    ASSERT_TRUE(pad->Attached());
    DeliverEvents();
    ExpectMasks(*input, *pad, kRawReadings);
}

TEST_F(ControllerMappingsFile, AFileBesideTheProgramIsNotRead) {
    // Installed, the program's folder is /usr/bin or /usr/games: mappings are not looked for there.
    const std::string programFolder = Platform::SdlTestHooks::ProgramFolder();
    ASSERT_FALSE(programFolder.empty()) << "SDL cannot tell the program's folder";
    const std::string beside = programFolder + "gamecontrollerdb.txt";
    ASSERT_NE(beside, path_);
    std::remove(path_.c_str());
    std::ofstream(beside, std::ios::binary | std::ios::trunc) << SwappedMapping();
    auto input = Platform::CreateSdlInput(true);
    const auto pad = NewPlainPad();
    ASSERT_TRUE(pad->Attached());
    DeliverEvents();
    ExpectMasks(*input, *pad, kRawReadings);
    std::remove(beside.c_str());
}

TEST_F(ControllerMappingsFile, NoFileLeavesAPlainJoystickRaw) {
    std::remove(path_.c_str());
    ::testing::internal::CaptureStderr();
    auto input = Platform::CreateSdlInput(true);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a missing file is not worth a message";
    const auto pad = NewPlainPad();
    ASSERT_TRUE(pad->Attached());
    DeliverEvents();
    ExpectMasks(*input, *pad, kRawReadings);
}

// SDL_GAMECONTROLLERCONFIG_FILE is read by the game itself, the same way, once per start: a
// regular file's mappings count (its later line for a GUID winning); a named pipe or a folder
// there is passed over with a message instead of stopping the start.
TEST_F(ControllerMappingsFile, TheFileNamedInTheEnvironmentIsReadLikeTheProgramsOwn) {
    std::remove(path_.c_str());
    const std::string named = path_ + ".named";
    const std::string pipe = path_ + ".pipe";
    std::remove(pipe.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    {
        std::ofstream file(named, std::ios::binary | std::ios::trunc);
        file << guid_ << ",Earlier line,a:b0,b:b3,platform:Linux,\n" << SwappedMapping();
    }
    struct Case {
        const char* what;
        std::string path;
        bool mapped;
        std::string said;
    };
    const Case cases[] = {
        {"a regular file", named, true, ""},
        {"a named pipe", pipe, false, "Could not read " + pipe + ": it is not a regular file\n"},
        {"a folder", Platform::SdlTestHooks::ProgramFolder(), false, "it is not a regular file"},
        {"read again by a second start", named, true, ""},
    };
    for (const Case& c : cases) {
        ::setenv("SDL_GAMECONTROLLERCONFIG_FILE", c.path.c_str(), 1);
        ::testing::internal::CaptureStderr();
        auto input = Platform::CreateSdlInput(true);
        const std::string messages = ::testing::internal::GetCapturedStderr();
        const auto pad = NewPlainPad();
        ASSERT_TRUE(pad->Attached()) << c.what;
        DeliverEvents();
        if (c.mapped) {
            EXPECT_EQ(messages, "") << c.what;
            ExpectMasks(*input, *pad, kMappedReadings);
        } else {
            EXPECT_NE(messages.find(c.said), std::string::npos) << c.what << ": " << messages;
            ExpectMasks(*input, *pad, kRawReadings);
        }
    }
    ::unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    std::remove(named.c_str());
    std::remove(pipe.c_str());
}

}  // namespace
