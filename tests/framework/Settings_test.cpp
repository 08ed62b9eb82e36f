/*
 * Checks how INI-style text turns into numbers, then into the application's fields, then into
 * platform calls. The first tests hand text straight to SettingsFile and look up values with a
 * default, with no application involved. The later ones use a fixture that writes a file at the
 * path the application reports, run LoadSettings or PreInitLibrary, and compare the fields or the
 * recorded calls. A written file serves later loads in the same test until the next write replaces
 * it. The recording has to be cleared just before the call under test, or earlier calls would be
 * counted too.
 */
#include "framework/Settings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "FrameworkFixtures.h"

namespace {

using Framework::SettingsFile;
using FrameworkFixtures::RecordingTest;

struct ParseCase {
    const char* value;
    int expected;
};

TEST(SettingsParseInt, ReadsLikeTheWindowsProfileReader) {
    // Leading blanks are skipped, one sign is taken, and reading stops at the first character that
    // is no digit, so 12abc gives 12 while 0x10 and --3 give 0. Large values keep their low 32
    // bits: 4294967295 becomes -1 and 4294967296 becomes 0. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int.
    const ParseCase cases[] = {
        {"0", 0},           {"42", 42},           {"-5", -5},         {"+7", 7},
        {"  12", 12},       {"\t3", 3},           {"300", 300},       {"12abc", 12},
        {"abc", 0},         {"-", 0},             {"--3", 0},         {"0x10", 0},
        {"1 2", 1},         {"1.9", 1},           {"007", 7},         {"2147483647", 2147483647},
        {"4294967295", -1}, {"4294967296", 0},    {"-2147483648", -2147483647 - 1},
        {"99999999999999999999999", -159383553},  // wraps around 32 bits, never undefined
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(SettingsFile::ParseInt(c.value), c.expected) << "value '" << c.value << "'";
    }
}

TEST(SettingsFile, FindsKeysWithoutRegardToCaseOrBlanks) {
    const SettingsFile file = SettingsFile::FromText(
        "; comment line\r\n"
        "  [ sound ]  \r\n"
        "  bgmvolume   =   128  \r\n"
        "SEVOLUME=64 ; not a comment, the digits stop before it\r\n"
        "[Draw]\n"
        "FpsControl=2\n");
    EXPECT_EQ(file.GetInt("Sound", "BgmVolume", -1), 128);
    EXPECT_EQ(file.GetInt("SOUND", "SeVolume", -1), 64);
    EXPECT_EQ(file.GetInt("draw", "fpscontrol", -1), 2);
}

TEST(SettingsFile, MissingPiecesGiveTheDefault) {
    const SettingsFile file = SettingsFile::FromText(
        "Orphan=5\n"            // before any section: belongs to none
        "[Window]\n"
        "FullScreen\n"          // no '=': not a key
        "PositionX=\n"          // empty value reads as missing
        "PositionY=   \n"
        ";DefaultPosition=0\n"  // commented out
        "[Broken\n"             // no closing bracket: not a section header
        "GraphicDevice=3\n");
    // The default 9 appears nowhere in the text, so a 9 can only mean that the key was not found
    // or had no value.
    EXPECT_EQ(file.GetInt("Window", "FullScreen", 9), 9);
    EXPECT_EQ(file.GetInt("Window", "PositionX", 9), 9);
    EXPECT_EQ(file.GetInt("Window", "PositionY", 9), 9);
    EXPECT_EQ(file.GetInt("Window", "DefaultPosition", 9), 9);
    EXPECT_EQ(file.GetInt("Window", "Orphan", 9), 9);
    EXPECT_EQ(file.GetInt("Window", "GraphicDevice", 9), 3);  // still in [Window]
    EXPECT_EQ(file.GetInt("Sound", "Bgm", 9), 9);
    EXPECT_EQ(SettingsFile("/nonexistent/dir/Game.ini").GetInt("Window", "FullScreen", 4), 4);
}

TEST(SettingsFile, FirstSectionAndFirstKeyWin) {
    const SettingsFile file = SettingsFile::FromText(
        "[Sound]\nBgm=1\nBgm=0\n"
        "[Draw]\nHalfDraw=1\n"
        "[SOUND]\nBgm=5\nSe=7\n");
    EXPECT_EQ(file.GetInt("Sound", "Bgm", -1), 1);
    // A repeated section is not merged into the first one.
    EXPECT_EQ(file.GetInt("Sound", "Se", -1), -1);
}

TEST(SettingsFile, SurvivesJunk) {
    std::string junk;
    // 131 is odd, so every 256 rounds step through all 256 byte values, NUL, line ends and
    // brackets among them.
    for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 131 + 7) % 256);
    // The length 20 is given because the text starts with a NUL byte, where the constructor taking
    // only a pointer would stop and add nothing. Change it together with the literal.
    junk += std::string("\0[Draw]\0\nHalfDraw=1\n", 20);
    junk += "[Draw]\n" + std::string(100000, '7') + "=1\nHalfDraw=" + std::string(100000, '9') + "\n";
    const SettingsFile file = SettingsFile::FromText(junk);
    EXPECT_EQ(file.GetInt("Draw", "Missing", 3), 3);
    (void)file.GetInt("Draw", "HalfDraw", 0);  // any value, but no crash
    EXPECT_EQ(SettingsFile::FromText("[").GetInt("", "", 2), 2);
    EXPECT_EQ(SettingsFile::FromText("[]\n=4\n").GetInt("", "", 2), 4);
}

// LoadSettings through the application, with Game.ini-style files beside the test program.
class LoadSettingsTest : public RecordingTest {
protected:
    // The path is kept in the fixture's own settingsPath, apart from app.settingsPath, so TearDown
    // can remove the file even after a test has pointed the application elsewhere. The temporary
    // stream is destroyed at the end of its statement, so the text is written out and closed
    // before the next load.
    void WriteSettings(const std::string& text) {
        settingsPath = app.SettingsPath();
        std::ofstream(settingsPath, std::ios::binary) << text;
    }
    // A test that wrote nothing has an empty path and removes nothing. A file left behind would
    // feed its values to later tests that expect the defaults.
    void TearDown() override {
        if (!settingsPath.empty()) std::remove(settingsPath.c_str());
    }
    std::string settingsPath;
};

TEST_F(LoadSettingsTest, SettingsPathIsBesideTheProgramUnlessOneIsGiven) {
    std::string program = Platform::ExecutablePath();
    // Keeps the folder with its slash and replaces the program's name: /a/b/prog gives /a/b/
    // followed by appName and .ini. Without a slash, npos + 1 wraps to 0 and the folder part is
    // empty.
    const std::string expected = program.substr(0, program.rfind('/') + 1) + app.appName + ".ini";
    EXPECT_EQ(app.SettingsPath(), expected);
    app.settingsPath = "/somewhere/else/Game.ini";
    EXPECT_EQ(app.SettingsPath(), "/somewhere/else/Game.ini");
    app.settingsPath.clear();
}

TEST_F(LoadSettingsTest, WithoutAFileEveryDefaultApplies) {
    ASSERT_EQ(app.LoadSettings(), 0);
    EXPECT_FALSE(app.fullScreen);
    EXPECT_EQ(app.windowSize, 2);
    EXPECT_EQ(app.graphicDevice, 0);
    EXPECT_TRUE(app.defaultPosition);
    EXPECT_TRUE(app.hardwareDraw);
    EXPECT_FALSE(app.noFrameWait);
    EXPECT_TRUE(app.waitVSync);
    EXPECT_FALSE(app.halfDraw);
    EXPECT_TRUE(app.bgmEnabled);
    EXPECT_TRUE(app.seEnabled);
    EXPECT_EQ(app.bgmVolume, 255);
    EXPECT_EQ(app.seVolume, 255);
    EXPECT_FALSE(app.logOutput);
    EXPECT_FALSE(app.showInfo);
}

TEST_F(LoadSettingsTest, FpsControlChoosesThePacing) {
    struct Case {
        const char* value;
        bool noFrameWait;
        bool waitVSync;
    };
    // From 0 to 3 the value acts as two bits: 1 turns on waitVSync and 2 turns on noFrameWait, so
    // 3 sets both. Values outside that range, here 4 and -1, fall back to what 1 gives, which is
    // also the result without a file.
    const Case cases[] = {
        {"0", false, false}, {"1", false, true}, {"2", true, false},
        {"3", true, true},   {"4", false, true}, {"-1", false, true},
        {"x", false, false},  // no digits reads as 0: timer only
    };
    for (const Case& c : cases) {
        WriteSettings(std::string("[Draw]\nFpsControl=") + c.value + "\n");
        app.LoadSettings();
        EXPECT_EQ(app.noFrameWait, c.noFrameWait) << "FpsControl=" << c.value;
        EXPECT_EQ(app.waitVSync, c.waitVSync) << "FpsControl=" << c.value;
    }
}

TEST_F(LoadSettingsTest, VolumesAreClampedAndFlagsAreNonzero) {
    // Volumes move to the nearer end of 0 to 255, so 300 becomes 255 and -5 becomes 0, while the
    // position keeps its -40. Switches count nonzero numbers such as 2 and -1 as on.
    WriteSettings(
        "[game]\nhighscore=1234\n"
        "[WINDOW]\nFullScreen=2\nWindowSize=0\nGraphicDevice=1\nDefaultPosition=0\nPositionX=-40\nPositionY=30\n"
        "[Draw]\nHardware=0\nHalfDraw=-1\n"
        "[Sound]\nBgm=0\nSe=0\nBgmVolume=300\nSeVolume=-5\n"
        "[Input]\nDevice=2\n"
        "[Debug]\nLog=1\nInfo=1\nCheat=junk\n");
    app.LoadSettings();
    EXPECT_TRUE(app.fullScreen);
    EXPECT_EQ(app.windowSize, 0);
    EXPECT_EQ(app.graphicDevice, 1);
    EXPECT_FALSE(app.defaultPosition);
    EXPECT_EQ(app.positionX, -40);
    EXPECT_EQ(app.positionY, 30);
    EXPECT_FALSE(app.hardwareDraw);
    EXPECT_TRUE(app.halfDraw);
    EXPECT_FALSE(app.bgmEnabled);
    EXPECT_FALSE(app.seEnabled);
    EXPECT_EQ(app.bgmVolume, 255);
    EXPECT_EQ(app.seVolume, 0);
    EXPECT_TRUE(app.logOutput);
    EXPECT_TRUE(app.showInfo);
}

// A switch reads the words players write too; a value the game cannot read as its kind is named
// once on stderr and means what it meant before (its leading digits, else 0).
TEST_F(LoadSettingsTest, SwitchWordsReadAsMeantAndUnreadableValuesAreNamed) {
    struct Case {
        const char* line;  // in [Sound]
        bool bgmEnabled;
        int bgmVolume;
        const char* said;  // empty: nothing
    };
    // Text after a semicolon is dropped before the value is judged, so "Off ; quiet" draws no
    // message. 2x is named but still counts as on by its leading 2; 300x is reported as 300, the
    // number before clamping, while the field ends at 255. An empty value silently gives the
    // default.
    const Case cases[] = {
        {"Bgm=true", true, 255, ""},       {"Bgm=Yes", true, 255, ""},      {"Bgm= on ", true, 255, ""},
        {"Bgm=FALSE", false, 255, ""},     {"Bgm=no", false, 255, ""},      {"Bgm=Off ; quiet", false, 255, ""},
        {"Bgm=0", false, 255, ""},         {"Bgm=-3", true, 255, ""},       {"Bgm=", true, 255, ""},
        {"Bgm=maybe", false, 255, "Sound/Bgm=maybe is not on or off"},
        {"Bgm=2x", true, 255, "Sound/Bgm=2x is not on or off"},
        {"BgmVolume=128 ; half", true, 128, ""},
        {"BgmVolume=loud", true, 0, "Sound/BgmVolume=loud is not a whole number; it reads as 0"},
        {"BgmVolume=yes", true, 0, "Sound/BgmVolume=yes is not a whole number"},
        {"BgmVolume=300x", true, 255, "Sound/BgmVolume=300x is not a whole number; it reads as 300"},
    };
    for (const Case& c : cases) {
        WriteSettings(std::string("[Sound]\n") + c.line + "\n");
        ::testing::internal::CaptureStderr();
        app.LoadSettings();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(app.bgmEnabled, c.bgmEnabled) << c.line;
        EXPECT_EQ(app.bgmVolume, c.bgmVolume) << c.line;
        if (c.said[0] == '\0') {
            EXPECT_EQ(said, "") << c.line;
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << c.line << ": " << said;
            // The first line end must be the last character, which means exactly one message.
            // Empty output would pass here as well, since npos equals 0 - 1 in size_t, so the
            // check above is what demands the text.
            EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        }
    }
}

TEST_F(LoadSettingsTest, ViewAndCameraAreWordsOrTheirNumbers) {
    struct Case {
        const char* text;
        bool classicView;
        bool leadCamera;
    };
    const Case cases[] = {
        {"", false, true},                                   // the defaults: the window's size, leading
        {"View=classic\nCamera=centred\n", true, false},
        {"View=CLASSIC\nCamera=Centred\n", true, false},    // either case
        {"View=1\nCamera=1\n", true, false},                // their numbers
        {"View=screen\nCamera=lead\n", false, true},
        {"View=0\nCamera=0\n", false, true},
        {"View=classical\nCamera=centered\n", false, true}, // anything else: the default
        {"View=2\nCamera=\n", false, true},
    };
    for (const Case& c : cases) {
        WriteSettings(std::string("[Window]\n") + c.text);
        // Both fields start at the opposite of what is expected, so a value kept from the previous
        // case cannot pass for one that was loaded.
        app.classicView = !c.classicView;
        app.leadCamera = !c.leadCamera;
        app.LoadSettings();
        EXPECT_EQ(app.classicView, c.classicView) << c.text;
        EXPECT_EQ(app.leadCamera, c.leadCamera) << c.text;
    }
    // The command line's camera wins over the file's.
    WriteSettings("[Window]\nCamera=lead\nView=classic\n");
    // 1 asks for the centred camera against the file's lead, and -1 leaves the choice to the file.
    // PreInitLibrary reads the settings itself, so no LoadSettings call comes first.
    app.forceCamera = 1;
    Platform::Recording::ClearCalls();
    ASSERT_EQ(app.PreInitLibrary(), 0);
    app.forceCamera = -1;
    EXPECT_FALSE(app.leadCamera);
    const auto views = Platform::Recording::CallsNamed("SetViewKind");
    ASSERT_EQ(views.size(), 1u) << "View=classic is passed on";
    EXPECT_EQ(views[0].ints[0], static_cast<int>(Platform::ViewKind::Classic));
    app.classicView = false;
    app.leadCamera = true;
}

TEST_F(LoadSettingsTest, DisabledSettingsReadNothing) {
    WriteSettings("[Sound]\nBgmVolume=12\n");
    // With settings disabled, neither the file's 12 nor the default 255 reaches bgmVolume.
    app.settingsEnabled = false;
    app.LoadSettings();
    EXPECT_EQ(app.bgmVolume, 0);  // the constructor's value stays
}

TEST_F(LoadSettingsTest, PreInitConfiguresThePlatformInOrder) {
    WriteSettings("[Window]\nWindowSize=0\nFullScreen=1\nDefaultPosition=0\nPositionX=5\nPositionY=6\n"
                  "GraphicDevice=2\n[Draw]\nHardware=0\nFpsControl=0\n[Debug]\nLog=1\n");
    Platform::Recording::ClearCalls();
    ASSERT_EQ(app.PreInitLibrary(), 0);
    EXPECT_EQ(app.windowSize, 3);
    EXPECT_EQ(app.screenWidth, 1024);
    EXPECT_EQ(app.screenHeight, 768);

    // ChangeWindowMode takes 1 for windowed, so FullScreen=1 gives 0. The list is compared whole
    // and in order, so a call added to PreInitLibrary on this path must be added here too.
    // SetViewKind is absent because the view stays at its default.
    const std::vector<std::pair<std::string, std::vector<long long>>> expected = {
        {"ChangeWindowMode", {0}},
        {"SetHardwareAcceleration", {0}},
        {"SetWaitForVSync", {0}},
        {"SetScreenMode", {1024, 768}},
        {"SetLogOutput", {1}},
        {"SetWindowOrigin", {5, 6}},
        {"SetGraphicsAdapter", {2}},
    };
    std::vector<Platform::Recording::Call> calls;
    for (const auto& call : Platform::Recording::Calls()) {
        if (call.op != "ExecutablePath") calls.push_back(call);
    }
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].op, expected[i].first);
        EXPECT_EQ(calls[i].ints, expected[i].second) << calls[i].op;
    }
}

TEST_F(LoadSettingsTest, DefaultPositionLeavesTheWindowOriginAlone) {
    Platform::Recording::ClearCalls();
    app.PreInitLibrary();
    EXPECT_TRUE(Platform::Recording::CallsNamed("SetWindowOrigin").empty());
    const auto windowMode = Platform::Recording::CallsNamed("ChangeWindowMode");
    ASSERT_EQ(windowMode.size(), 1u);
    EXPECT_EQ(windowMode[0].ints, std::vector<long long>{1});  // windowed
    const auto screenMode = Platform::Recording::CallsNamed("SetScreenMode");
    ASSERT_EQ(screenMode.size(), 1u);
    EXPECT_EQ(screenMode[0].ints, (std::vector<long long>{1024, 768}));
}

// A settings file chosen by the program (--config, or the player's own) is read instead of the
// one beside the program, whatever its path's length.
TEST_F(LoadSettingsTest, AChosenSettingsFileIsReadInsteadOfTheOneBesideTheProgram) {
    // This must come before app.settingsPath is set, because WriteSettings writes to whatever path
    // the application reports at that moment.
    WriteSettings("[Sound]\nBgmVolume=10\n");
    // The prefix has 20 characters and substr keeps 200 of the x, so the folder name has 220,
    // within the 255 bytes that common Linux file systems allow for one name.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tinselwick-settings-" + std::string(300, 'x').substr(0, 200));
    std::filesystem::create_directories(folder);
    const std::filesystem::path chosen = folder / "mine.ini";
    std::ofstream(chosen, std::ios::binary) << "[Sound]\nBgmVolume=77\n[Window]\nFullScreen=1\n";
    app.settingsPath = chosen.string();
    ASSERT_EQ(app.LoadSettings(), 0);
    EXPECT_EQ(app.bgmVolume, 77);
    EXPECT_TRUE(app.fullScreen);
    app.settingsPath.clear();
    ASSERT_EQ(app.LoadSettings(), 0);
    EXPECT_EQ(app.bgmVolume, 10);
    std::filesystem::remove_all(folder);
}

// --fullscreen, --window and --mute win over whatever the file says.
TEST_F(LoadSettingsTest, CommandLineChoicesWinOverTheFile) {
    struct Case {
        const char* file;
        int forceFullScreen;
        bool forceMute;
        bool fullScreen;
        bool sound;  // both music and effects
    };
    // -1 leaves the screen mode to the file, 0 forces a window and 1 forces full screen. The
    // fourth row mutes although both switches are 1; the fifth, loaded into the same application,
    // must get its sound back from the defaults.
    const Case cases[] = {
        {"[Window]\nFullScreen=1\n", 0, false, false, true},
        {"[Window]\nFullScreen=0\n", 1, false, true, true},
        {"[Window]\nFullScreen=1\n", -1, false, true, true},
        {"[Sound]\nBgm=1\nSe=1\n", -1, true, false, false},
        {"", -1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteSettings(c.file);
        app.forceFullScreen = c.forceFullScreen;
        app.forceMute = c.forceMute;
        ASSERT_EQ(app.LoadSettings(), 0);
        EXPECT_EQ(app.fullScreen, c.fullScreen);
        EXPECT_EQ(app.bgmEnabled, c.sound);
        EXPECT_EQ(app.seEnabled, c.sound);
    }
}

}  // namespace
