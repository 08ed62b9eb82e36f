// The program's command-line automation. Its sources live with the entry point in app/, which
// is not part of the game library, so they are compiled into this test directly.
#include "app/AutomationHooks.cpp"
#include "app/CommandLine.cpp"
#include "app/InputScript.cpp"
#include "app/RunReport.cpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

using App::InputRecorder;
using App::InputScript;
using App::Options;

bool Parse(std::vector<const char*> args, Options& options, std::string& error) {
    args.insert(args.begin(), "tinselwick");
    return App::ParseCommandLine(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(CommandLine, ReadsEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--no-draw", "--frames", "120", "--seed=18446744073709551615", "--input",
                       "in.txt", "--record=rec.txt", "--report", "r.json"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.noDraw);
    EXPECT_EQ(o.frameLimit, 120);
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.inputPath, "in.txt");
    EXPECT_EQ(o.recordPath, "rec.txt");
    EXPECT_EQ(o.reportPath, "r.json");

    Options shots;
    ASSERT_TRUE(Parse({"--screenshot", "0:a.png", "--screenshot=60:dir/b:c.png"}, shots, error)) << error;
    ASSERT_EQ(shots.screenshots.size(), 2u);
    EXPECT_EQ(shots.screenshots[0].frame, 0);
    EXPECT_EQ(shots.screenshots[1].frame, 60);
    EXPECT_EQ(shots.screenshots[1].path, "dir/b:c.png");
    EXPECT_FALSE(shots.hasSeed);
    EXPECT_EQ(shots.frameLimit, 0);
}

TEST(CommandLine, RejectsBadArguments) {
    struct Case {
        std::vector<const char*> args;
        const char* errorMentions;
    };
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"extra"}, "unknown option 'extra'"},
        {{"--frames"}, "needs a value"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames", "99999999999"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--input="}, "needs a file name"},
        {{"--screenshot", "10"}, "FRAME:FILE"},
        {{"--screenshot", "x:a.png"}, "FRAME:FILE"},
        {{"--screenshot", "5:"}, "FRAME:FILE"},
        {{"--no-draw"}, "--headless"},
        {{"--headless", "--no-draw", "--screenshot", "1:a.png"}, "--no-draw"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << "error was: " << error;
    }
}

TEST(InputScript, MasksHoldUntilTheNextLine) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("# a short flight\r\n"
                             "seed 42\n"
                             "\n"
                             "  10 0x10   # Z from frame 10\n"
                             "12 0X0\n"
                             "30 0x1008\n",
                             error))
        << error;
    EXPECT_TRUE(script.hasSeed);
    EXPECT_EQ(script.seed, 42u);
    const std::pair<int, int> expected[] = {{0, 0}, {9, 0}, {10, 0x10}, {11, 0x10}, {12, 0}, {29, 0},
                                            {30, 0x1008}, {100000, 0x1008}};
    for (const auto& [frame, mask] : expected) EXPECT_EQ(script.MaskAt(frame), mask) << "frame " << frame;
}

TEST(InputScript, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 0x1\nten 0x2\n", "line 2:"},
        {"0 16\n", "line 1: mask '16'"},
        {"0 0xZZ\n", "line 1: mask"},
        {"0 0x123456789\n", "line 1: mask"},
        {"# c\n5 0x1\n5 0x2\n", "line 3: frame 5 does not come after frame 5"},
        {"5 0x1\n3 0x2\n", "line 2:"},
        {"0 0x1 0x2\n", "line 1:"},
        {"-1 0x1\n", "line 1:"},
        {"seed\n", "line 1: expected 'seed N'"},
        {"seed -4\n", "line 1:"},
        {"\n\n\n0x10\n", "line 4:"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "script '" << c.text << "' gave: " << error;
    }
}

TEST(InputScript, MissingFileIsAnError) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

TEST(InputRecorder, RecordingReadsBackAsTheSameMasks) {
    const std::string path = (std::filesystem::temp_directory_path() / "tw_fw_recorder_test.txt").string();
    const int masks[] = {0, 0, 0x8, 0x8, 0x18, 0x10, 0, 0, static_cast<int>(0x80000000u), 0x1000};
    {
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, 987654321ull, error)) << error;
        for (int frame = 0; frame < 10; ++frame) recorder.Record(frame, masks[frame]);
        ASSERT_TRUE(recorder.Close());
    }
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(path, error)) << error;
    EXPECT_TRUE(script.hasSeed);
    EXPECT_EQ(script.seed, 987654321ull);
    EXPECT_EQ(script.changes.size(), 7u);  // one line per change, the first frame always
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(script.MaskAt(frame), masks[frame]) << frame;
    std::filesystem::remove(path);
}

TEST(InputRecorder, UnwritablePathFailsToOpen) {
    InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open("/nonexistent/dir/rec.txt", 1, error));
    EXPECT_NE(error.find("/nonexistent/dir/rec.txt"), std::string::npos);
}

TEST(RunReport, WithoutAGameOnlyTheRunIsDescribed) {
    const std::string json = App::FormatRunReport(120, Scene::SceneReport{}, 0);
    EXPECT_EQ(json, "{\n  \"frames\": 120,\n  \"scene\": \"none\",\n  \"exitCode\": 0\n}\n");
}

TEST(RunReport, AGameAddsItsFigures) {
    Scene::SceneReport scene;
    scene.scene = "gameplay";
    scene.hasGame = true;
    scene.score = 300;
    scene.bonus = -15;
    scene.explodeCount[0] = 1;
    scene.explodeCount[2] = 3;
    scene.giftCount[1] = 2;
    scene.timeLeft = 10000;
    scene.launched = true;
    scene.playerX = -256;
    scene.playerY = 512;
    scene.playerSpeedX = 384;
    scene.playerSpeedY = -20;
    scene.playerFacingLeft = true;
    scene.bullets = 4;
    scene.persons = 12;
    scene.snow = 256;
    const std::string json = App::FormatRunReport(900, scene, -1);
    const char* expectedParts[] = {
        "\"frames\": 900,", "\"scene\": \"gameplay\",", "\"exitCode\": -1,", "\"score\": 300,",
        "\"bonus\": -15,", "\"explodeCount\": [1, 0, 3],", "\"giftCount\": [0, 2, 0],",
        "\"timeLeft\": 10000,", "\"launched\": true,", "\"finished\": false,",
        "\"player\": {\"x\": -256, \"y\": 512, \"speedX\": 384, \"speedY\": -20, \"facingLeft\": true},",
        "\"bullets\": 4,", "\"persons\": 12,", "\"snow\": 256\n}",
    };
    for (const char* part : expectedParts) EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
}

}  // namespace
