// The program's command-line automation. Its sources live with the entry point in app/, which
// is not part of the game library, so they are compiled into this test directly.
#include "app/AutomationHooks.cpp"
#include "app/CommandLine.cpp"
#include "app/UsageTable.cpp"
#include "app/InputScript.cpp"
#include "app/RunReport.cpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "FrameworkFixtures.h"
#include "framework/DailyTown.h"
#include "framework/Towns.h"
#include "framework/resources/Resources.h"

namespace {

using App::InputRecorder;
using App::InputScript;
using App::Options;

// Puts the program's name in as argument 0 and hands the list to the parser as a count and an
// array. The list is taken by value, so the const tables of cases below can be passed again and
// again without being changed. The options are not reset here: a second call with the same object
// works on top of what the first one left in it.
bool Parse(std::vector<const char*> args, Options& options, std::string& error) {
    args.insert(args.begin(), "tinselwick");
    return App::ParseCommandLine(static_cast<int>(args.size()), args.data(), options, error);
}

// Three towns for the length of a test (all drawn with town 1's pictures): what a town number
// is checked against.
class ThreeTowns {
public:
    // The member array is filled by its initializer before this body runs, so the complete list is
    // handed over. It lives exactly as long as this object, which is why a test keeps the object
    // in a local declared before its first parse.
    ThreeTowns() { Framework::UseTownsForTesting(towns, 3); }
    // Null and 0 replace the list, so a test that follows does not meet a pointer into an object
    // that is gone.
    ~ThreeTowns() { Framework::UseTownsForTesting(nullptr, 0); }
    // A copy would take the towns away in its own destructor while the first object is still meant
    // to provide them.
    ThreeTowns(const ThreeTowns&) = delete;
    ThreeTowns& operator=(const ThreeTowns&) = delete;

private:
    // The numbers run from 1 without a gap. The expected messages below, such as "a town from 1 to
    // 3", rest on this length, so a fourth entry here would change them.
    const Framework::Town towns[3] = {
        {1, "Resource/level/01.fmf", Framework::Rc::mapchip, Framework::Rc::background},
        {2, "Resource/level/02.fmf", Framework::Rc::mapchip, Framework::Rc::background},
        {3, "Resource/level/03.fmf", Framework::Rc::mapchip, Framework::Rc::background},
    };
};

TEST(CommandLine, ReadsTheTownAndTheDay) {
    ThreeTowns towns;
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless"}, o, error)) << error;
    EXPECT_EQ(o.town, 0) << "no --town: the title's own choice";
    EXPECT_FALSE(o.hasDay);
    // The same options object is parsed a second time: the town goes from 0, which means none was
    // named, to 3.
    ASSERT_TRUE(Parse({"--town", "3"}, o, error)) << error;
    EXPECT_EQ(o.town, 3);
    // The day gets an object of its own, because o already holds town 3 and a town and a day
    // exclude each other on one command line.
    Options day;
    // 2028 is a leap year, so 29 February is a real date. The same day in 2027 stands among the
    // rejected cases of the next test.
    ASSERT_TRUE(Parse({"--day=2028-02-29"}, day, error)) << error;
    EXPECT_TRUE(day.hasDay);
    EXPECT_EQ(day.day, (Framework::DayDate{2028, 2, 29}));
}

// Each row has to fail for its own reason, so the message is checked as well as the result; a
// parse that failed over something else would not contain the expected words.
TEST(CommandLine, RejectsABadTownOrDay) {
    ThreeTowns towns;
    struct Case {
        std::vector<const char*> args;
        const char* errorMentions;
    };
    // 0 and 4 lie just outside the three towns, and 99999999999 does not fit a 32-bit integer, so
    // it must be refused and not wrapped into range. 2027-1-4 is a real day but lacks the leading
    // zeros of the required form. The last row holds two values that are each valid alone.
    const Case cases[] = {
        {{"--town"}, "needs a value"},
        {{"--town", "0"}, "--town needs a town from 1 to 3, not '0'"},
        {{"--town", "4"}, "--town needs a town from 1 to 3, not '4'"},
        {{"--town", "-1"}, "--town needs a town from 1 to 3"},
        {{"--town", "two"}, "--town needs a town from 1 to 3"},
        {{"--town", "99999999999"}, "--town needs a town from 1 to 3"},
        {{"--day"}, "needs a value"},
        {{"--day", "2027-02-29"}, "--day needs a date as YYYY-MM-DD"},
        {{"--day", "2027-1-4"}, "--day needs a date as YYYY-MM-DD"},
        {{"--day", "today"}, "not 'today'"},
        {{"--town", "2", "--day", "2027-01-04"}, "--town and --day cannot be used together"},
    };
    for (const Case& c : cases) {
        // A fresh object and an empty message for each row, so nothing set by one failing parse
        // can help or hide the next.
        Options o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << "error was: " << error;
    }
}

// Values are given in both spellings, as a separate argument and after an equals sign, mixed on
// one command line. The seed is 2 to the power 64 minus 1, the largest value that fits; one more
// is refused in RejectsBadArguments.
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
    // The frame ends at the first colon and the rest is the file name, so "60:dir/b:c.png" gives
    // frame 60 and the path "dir/b:c.png", with its own colon kept. The option may be repeated,
    // and the shots stay in the order given.
    ASSERT_TRUE(Parse({"--screenshot", "0:a.png", "--screenshot=60:dir/b:c.png"}, shots, error)) << error;
    ASSERT_EQ(shots.screenshots.size(), 2u);
    EXPECT_EQ(shots.screenshots[0].frame, 0);
    EXPECT_EQ(shots.screenshots[1].frame, 60);
    EXPECT_EQ(shots.screenshots[1].path, "dir/b:c.png");
    // An option that was not given must be recognisable afterwards: the seed has a flag of its
    // own, since every number is a possible seed, while a limit of 0, a width of 0 and a camera of
    // -1 stand for "not given".
    EXPECT_FALSE(shots.hasSeed);
    EXPECT_EQ(shots.frameLimit, 0);
    EXPECT_EQ(shots.viewWidth, 0) << "no --view: the classic picture";
    EXPECT_EQ(shots.camera, -1) << "no --camera: as the settings say";

    Options view;
    // The flag --headless is part of both calls because --view is refused without it.
    ASSERT_TRUE(Parse({"--headless", "--view", "1366x768", "--camera=centred"}, view, error)) << error;
    EXPECT_EQ(view.viewWidth, 1366);
    EXPECT_EQ(view.viewHeight, 768);
    EXPECT_EQ(view.camera, 1);
    // Parsed into the object that already holds 1366x768 and camera 1: the later values must
    // replace the earlier ones, and the camera goes back to 0 for "lead".
    ASSERT_TRUE(Parse({"--headless", "--view=2560x1440", "--camera", "lead"}, view, error)) << error;
    EXPECT_EQ(view.viewWidth, 2560);
    EXPECT_EQ(view.viewHeight, 1440);
    EXPECT_EQ(view.camera, 0);
}

TEST(CommandLine, RejectsBadArguments) {
    struct Case {
        std::vector<const char*> args;
        const char* errorMentions;
    };
    // Some rows are wrong by themselves, others only in combination, such as --no-draw without
    // --headless. In the last row the screenshot comes before the limit that rules it out, so the
    // two can only be compared once all arguments are read.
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
        {{"--view", "1920x1080"}, "only works together with --headless"},
        {{"--headless", "--view", "1920*1080"}, "WIDTHxHEIGHT"},
        {{"--headless", "--camera", "centered"}, "lead or centred"},
        {{"--headless", "--no-draw", "--screenshot", "1:a.png"}, "--no-draw"},
        // Frames count from 0: --frames 28 runs frames 0 to 27, so frame 28 is never drawn.
        {{"--frames", "28", "--screenshot", "28:a.png"}, "--screenshot 28 is never reached: --frames 28"},
        {{"--screenshot", "40:a.png", "--frames=30"}, "runs frames 0 to 29"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << "error was: " << error;
    }
}

// The full-screen choice has three states: 1 for --fullscreen, 0 for --window and -1 when neither
// is given. A plain flag could not tell "windowed" from "not said", and the settings could then
// not decide.
TEST(CommandLine, ReadsThePlayersOptions) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--fullscreen", "--mute", "--config", "my.ini", "--data-dir=/opt/tw"}, o, error)) << error;
    EXPECT_EQ(o.fullScreen, 1);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.configPath, "my.ini");
    EXPECT_EQ(o.dataDir, "/opt/tw");

    Options windowed;
    // Saying the same thing twice is accepted; only the contradiction of --fullscreen with
    // --window is refused, in the table below.
    ASSERT_TRUE(Parse({"--window", "--window"}, windowed, error)) << error;
    EXPECT_EQ(windowed.fullScreen, 0);
    EXPECT_FALSE(windowed.mute);

    Options none;
    ASSERT_TRUE(Parse({}, none, error)) << error;
    EXPECT_EQ(none.fullScreen, -1);  // the settings file decides
    EXPECT_TRUE(none.configPath.empty());
    EXPECT_TRUE(none.dataDir.empty());

    const std::pair<std::vector<const char*>, const char*> bad[] = {
        {{"--fullscreen", "--window"}, "--fullscreen and --window cannot be used together"},
        {{"--config"}, "needs a value"},
        {{"--config="}, "--config needs a file name"},
        {{"--data-dir="}, "--data-dir needs a folder"},
    };
    // The message string is shared by all rows and still holds the previous text when the parser
    // is called. The rows expect different words, so a stale message would not satisfy the next
    // row.
    for (const auto& [args, mentions] : bad) {
        Options o2;
        EXPECT_FALSE(Parse(args, o2, error)) << args[0];
        EXPECT_NE(error.find(mentions), std::string::npos) << "error was: " << error;
    }
}

// The accepting side of the limit check: 28 frames are numbered 0 to 27, so 27 is the highest
// frame that can be saved, while 28 is refused in RejectsBadArguments. The shots need not be given
// in frame order.
TEST(CommandLine, TheLastFrameOfALimitedRunCanBeSaved) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--frames", "28", "--screenshot", "27:last.png", "--screenshot", "0:first.png"}, o, error))
        << error;
    EXPECT_EQ(o.screenshots.size(), 2u);
}

TEST(InputScript, MasksHoldUntilTheNextLine) {
    InputScript script;
    std::string error;
    // One text covers the forms a line may take: a comment line with a Windows line ending, a
    // blank line, leading spaces, a comment after a mask, and a capital X in the hexadecimal
    // prefix.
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
    // The frames are chosen on both sides of each change. Before the first mask line the answer is
    // 0, so frame 9 gives 0 and frame 10 gives 0x10; the last mask has no line after it and holds
    // for as long as anyone asks.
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
        {"version 4\n", "line 1: expected 'version N' with N from 1 to 3"},
        {"version 0\n", "line 1: expected 'version N'"},
        {"version\n", "line 1: expected 'version N'"},
        {"# first\n0 0x1\nversion 2\n", "line 3: 'version' comes before every other line"},
        {"version 2\nversion 2\n", "line 2: 'version' comes before"},
        {"end\n", "line 1: expected 'end FRAME'"},
        {"end -1\n", "line 1: expected 'end FRAME'"},
        {"end 2147483648\n", "line 1: expected 'end FRAME'"},
        {"version 2\nend 5\nend 6\n", "line 3: a run ends once"},
        {"town\n", "line 1: expected 'town N' with a town from 1 to 3"},
        {"town 0\n", "line 1: expected 'town N'"},
        {"town 4\n", "line 1: expected 'town N'"},
        {"town 2 3\n", "line 1: expected 'town N'"},
        {"version 2\ntown 2\n0 0x1\ntown 2\n", "line 4: a script is played in one town"},
        {"day\n", "line 1: expected 'day YYYY-MM-DD'"},
        {"day 2027-02-30\n", "line 1: expected 'day YYYY-MM-DD'"},
        {"day 20270104\n", "line 1: expected 'day YYYY-MM-DD'"},
        {"day 2027-01-04\nday 2027-01-04\n", "line 2: a script holds one day"},
        {"town 2\nversion 2\n", "line 2: 'version' comes before"},
    };
    // Needed for the rows with a town line: that number is checked against the same list as the
    // command line's, so "town 4" is out of range only while exactly three towns are registered.
    ThreeTowns towns;
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        // A reverse search from position 0 can match only at the very start, so this demands that
        // the message begins with the line number. Finding it somewhere further on would not be
        // enough.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "script '" << c.text << "' gave: " << error;
    }
}

// What a mask means follows the script's version: version 1 (no version line) is every script
// written before version lines; its Escape bit ends the run.
TEST(InputScript, VersionAndEndLinesAreRead) {
    struct Case {
        const char* text;
        int version;
        bool hasEnd;
        int endFrame;
        int lastFrame;
    };
    // The last frame is the end line's frame when there is one, even if masks follow it: "end 3"
    // with a mask at frame 30 gives 3. Without an end line it is the frame of the last mask, here
    // 30. The last row takes the largest frame number that a 32-bit signed integer can hold.
    const Case cases[] = {
        {"0 0x10\n30 0x1000\n", 1, false, 0, 30},
        {"# comment first\n\nversion 1\n0 0x10\n30 0x1000\n", 1, false, 0, 30},
        {"version 2\nseed 4\n0 0x10\n30 0x1000\nend 45\n", 2, true, 45, 45},
        {"version 2\nend 3\n0 0x10\n30 0x0\n", 2, true, 3, 30},  // masks after the end are never reached
        {"end 7\n", 1, true, 7, 7},
        {"version 2\ngame 0x1 0x3\n0 0x8\nend 2147483647\n", 2, true, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(c.text, error)) << c.text << ": " << error;
        EXPECT_EQ(script.version, c.version) << c.text;
        // Version 1 alone gives the Escape bit its special meaning, whether the script says
        // "version 1" or has no version line at all.
        EXPECT_EQ(script.EscapeBitEnds(), c.version == 1) << c.text;
        EXPECT_EQ(script.hasEnd, c.hasEnd) << c.text;
        EXPECT_EQ(script.endFrame, c.endFrame) << c.text;
        EXPECT_EQ(script.LastFrame(), c.lastFrame) << c.text;
    }
}

// A script without `town` and `day` lines is an ordinary game of town 1, as every script
// written before there were towns.
TEST(InputScript, TownAndDayLinesChooseTheGame) {
    ThreeTowns towns;
    struct Case {
        const char* text;
        Framework::GameChoice choice;
    };
    // The day is turned into a choice by the game's own function, so the expected value follows
    // whatever town that function picks for the date among the three.
    const Framework::DayDate day{2027, 1, 4};
    const Framework::GameChoice daily = Framework::DailyChoice(day);
    // Everything of the day's game is kept and only the town is replaced. That is the result
    // expected when a script names both a town and a day.
    Framework::GameChoice dailyInTown2 = daily;
    dailyInTown2.town = 2;
    // Unlike the version line, a town line may stand after the masks. "town 1" must give the same
    // choice as no town line, because town 1 is the default.
    const Case cases[] = {
        {"version 2\n0 0x10\n", {}},
        {"version 2\ngame 0x1 0x3\n0 0x8\n", {}},
        {"version 2\ntown 1\n0 0x10\n", {}},
        {"version 2\ntown 3\n0 0x10\n", {3, false, {}}},
        {"version 2\n0 0x10\n50 0x0\ntown 2 # after the masks too\n", {2, false, {}}},
        {"version 2\nday 2027-01-04\n0 0x10\n", daily},
        // The town it was played in stands, whatever the day's town is with the towns of today.
        {"version 2\ntown 2\nday 2027-01-04\ngame 0x1 0x3\n", dailyInTown2},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(c.text, error)) << c.text << ": " << error;
        EXPECT_EQ(script.Choice(), c.choice) << c.text;
    }
}

TEST(InputScript, TheGameChoiceLinesReadBackAsTheSameChoice) {
    ThreeTowns towns;
    // The town is set by hand after the day's choice is made, so the expected text "town 3" does
    // not depend on the town the date happens to pick.
    Framework::GameChoice daily = Framework::DailyChoice({2028, 2, 29});
    daily.town = 3;
    // The default choice is written as nothing at all. A day always brings its town line along,
    // even for town 1, so a replay does not have to work the town out from the date.
    const struct {
        Framework::GameChoice choice;
        const char* lines;
    } cases[] = {
        {{}, ""},
        {{2, false, {}}, "town 2\n"},
        {{1, true, {2027, 1, 4}}, "town 1\nday 2027-01-04\n"},
        {daily, "town 3\nday 2028-02-29\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(App::GameChoiceLines(c.choice), c.lines);
        InputScript script;
        std::string error;
        // The version line is put in front because it must come before every other line; the
        // choice lines can then follow directly, or be empty.
        ASSERT_TRUE(script.Parse(std::string("version 2\n") + c.lines + "0 0x10\n", error)) << error;
        EXPECT_EQ(script.Choice(), c.choice) << c.lines;
    }
}

TEST(InputRecorder, ARecordingSaysTheTownAndDayOfItsFirstGame) {
    ThreeTowns towns;
    const std::string path = (std::filesystem::temp_directory_path() / "tw_fw_recorder_town_test.txt").string();
    const Framework::GameChoice first{2, true, {2027, 1, 4}};
    {
        // The recorder lives in a block of its own, so it is closed and gone before the same file
        // is opened for reading.
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, 5, error)) << error;
        recorder.Record(0, 0);
        // The choice arrives after frame 0 was recorded, as it does when the game starts later
        // than the program. It still has to end up in the finished script.
        recorder.RecordChoice(first);
        recorder.Record(40, 0x10);
        recorder.RecordChoice(first);           // the same game again: nothing to say
        ::testing::internal::CaptureStderr();
        // Both calls differ from the recorded choice, the second one only by having no day.
        // Standard error is captured across the two, so together they may produce just one notice.
        recorder.RecordChoice({3, false, {}});  // a later game of the run: not written again
        recorder.RecordChoice({2, false, {}});
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("keeps the town of its first game"), std::string::npos) << said;
        // The second search starts one character after the first hit, so it would find a repeated
        // notice but not the first one again.
        EXPECT_EQ(said.find("keeps the town", said.find("keeps the town") + 1), std::string::npos) << "said once";
        ASSERT_TRUE(recorder.Close());
    }
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(path, error)) << error;
    EXPECT_EQ(script.Choice(), first);
    EXPECT_EQ(script.MaskAt(40), 0x10);
    std::filesystem::remove(path);
}

// Parsing text gives line numbers in its errors; a file that cannot be opened has none, so its
// message has to name the path.
TEST(InputScript, MissingFileIsAnError) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

TEST(InputRecorder, RecordingReadsBackAsTheSameMasks) {
    const std::string path = (std::filesystem::temp_directory_path() / "tw_fw_recorder_test.txt").string();
    // 0x80000000 sets the top bit and is negative as an int, so writing and reading it back must
    // keep all 32 bits. Repeated values stand next to each other to show that frames without a
    // change add no line.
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
    // The changes fall in frames 0, 2, 4, 5, 6, 8 and 9, which makes seven lines for ten frames.
    // Frame 0 is written although its mask is 0, the value a script has before its first line.
    EXPECT_EQ(script.changes.size(), 7u);  // one line per change, the first frame always
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(script.MaskAt(frame), masks[frame]) << frame;
    EXPECT_EQ(script.version, App::CurrentScriptVersion) << "a recording says what its masks mean";
    EXPECT_FALSE(script.EscapeBitEnds()) << "its last frame's 0x1000 is a button, not the end";
    // Recording masks and closing the file adds no end by itself, so an end line in a recording
    // tells that the run was stopped from outside the scene.
    EXPECT_FALSE(script.hasEnd);
    std::filesystem::remove(path);
}

// The folder does not exist, and opening must report that at once and name the path, before a run
// is played whose recording would be lost.
TEST(InputRecorder, UnwritablePathFailsToOpen) {
    InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open("/nonexistent/dir/rec.txt", 1, error));
    EXPECT_NE(error.find("/nonexistent/dir/rec.txt"), std::string::npos);
}

TEST(RunReport, WithoutAGameOnlyTheRunIsDescribed) {
    // A default scene report has no game, so its zeros must not appear as if they were results.
    // The whole text is compared, which also fixes the layout and the final line break.
    const std::string json = App::FormatRunReport(120, Scene::SceneReport{}, 0);
    EXPECT_EQ(json, "{\n  \"frames\": 120,\n  \"scene\": \"none\",\n  \"exitCode\": 0\n}\n");
}

TEST(RunReport, AGameAddsItsFigures) {
    Scene::SceneReport scene;
    scene.scene = "gameplay";
    scene.hasGame = true;
    scene.score = 300;
    scene.bonus = -15;
    // Index 1 is left at 0 on purpose: the expected [1, 0, 3] shows that each count keeps its
    // place and that zeros are written out.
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
    // The pieces carry their commas and, for the last one, the closing brace. This pins the snow
    // count as the final entry of an ordinary game in town 1, so a new entry after it would fail
    // here.
    const char* expectedParts[] = {
        "\"frames\": 900,", "\"scene\": \"gameplay\",", "\"exitCode\": -1,", "\"score\": 300,",
        "\"bonus\": -15,", "\"explodeCount\": [1, 0, 3],", "\"giftCount\": [0, 2, 0],",
        "\"timeLeft\": 10000,", "\"launched\": true,", "\"finished\": false,",
        "\"player\": {\"x\": -256, \"y\": 512, \"speedX\": 384, \"speedY\": -20, \"facingLeft\": true},",
        "\"bullets\": 4,", "\"persons\": 12,", "\"snow\": 256\n}",
    };
    for (const char* part : expectedParts) EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    EXPECT_EQ(json.find("town"), std::string::npos) << "a game of town 1 is reported as before";
    EXPECT_EQ(json.find("day"), std::string::npos);
    EXPECT_EQ(json.find("ghost"), std::string::npos) << "no ghost flew";
}

TEST(RunReport, AGameOfAnotherTownOrOfTheDaySaysWhich) {
    Scene::SceneReport scene;
    scene.scene = "gameplay";
    scene.hasGame = true;
    scene.town = 3;
    std::string json = App::FormatRunReport(900, scene, 0);
    EXPECT_NE(json.find("\"snow\": 0,\n  \"town\": 3\n}"), std::string::npos) << json;
    EXPECT_EQ(json.find("\"day\""), std::string::npos) << json;
    // The same report is changed from an ordinary game in town 3 to a daily one in town 1. The
    // town is left out only for an ordinary game of town 1; with a day it is written in any case,
    // as in the scripts.
    scene.town = 1;
    scene.daily = true;
    scene.day = {2027, 1, 4};
    json = App::FormatRunReport(900, scene, 0);
    EXPECT_NE(json.find("\"town\": 1,\n  \"day\": \"2027-01-04\"\n}"), std::string::npos) << json;
}

TEST(RunReport, AGameThatRacedAGhostSaysItsScore) {
    Scene::SceneReport scene;
    scene.scene = "gameplay";
    scene.hasGame = true;
    scene.score = 300;
    scene.snow = 256;
    scene.ghostFlew = true;
    scene.ghostScore = 4250;
    const std::string json = App::FormatRunReport(900, scene, 0);
    // The ghost's entry follows the snow count and closes the report. In this game of town 1
    // without a day, neither a town nor a day stands between them.
    EXPECT_NE(json.find("\"snow\": 256,\n  \"ghost\": {\"score\": 4250}\n}"), std::string::npos) << json;
}

}  // namespace

// The hooks around real runs of the main loop on the recording backend.
namespace {

using FrameworkFixtures::ProbeScene;

// The application is given a plain function to create its first scene, and a plain function cannot
// carry a test's variables. It forwards to this object, which a test can fill with a lambda. It
// must be filled before a run, since calling an empty std::function throws.
std::function<Framework::SceneBase*()> hookSceneFactory;
Framework::SceneBase* CreateHookScene(const Framework::SceneContext&) { return hookSceneFactory(); }

// An application that reads no settings file; HalfDraw as the test says.
class HookTestApp : public FrameworkFixtures::TestApp {
public:
    explicit HookTestApp(bool withHalfDraw) : withHalfDraw_(withHalfDraw) {
        createFirstScene = &CreateHookScene;
        framePacing = false;
    }
    // Takes the place of reading the settings, so no settings file on the machine can change a
    // run; the one value these tests vary is put in here.
    int LoadSettings() override {
        halfDraw = withHalfDraw_;
        return 0;
    }

private:
    bool withHalfDraw_;
};

// A test shapes its scene through onUpdate, or replaces hookSceneFactory when it needs several
// scenes, and then calls Run, which builds a new application, script input and hooks each time. A
// live run and its replay can therefore follow each other in one test and share only what the test
// itself keeps.
class AutomationRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UseBackend(Platform::BackendKind::Recording);
        Platform::Recording::Reset();
        hookSceneFactory = [this] {
            auto* scene = new ProbeScene("scene", log);
            // The callback is looked up again in each frame, so a test can set or clear it after
            // this point. Without one the scene returns itself and goes on; returning null ends
            // the run.
            scene->onUpdate = [this](ProbeScene& s) { return onUpdate ? onUpdate(s) : &s; };
            return scene;
        };
    }
    void TearDown() override {
        // The factory holds a pointer to this fixture, or references to a test's locals, and must
        // not outlive them.
        hookSceneFactory = nullptr;
        // Done here so that files are removed even when a failed assertion leaves a test early.
        // Removing a path that was never written is not an error; the call just returns false.
        for (const std::string& path : scratchFiles) std::filesystem::remove(path);
    }

    struct Result {
        int exitCode = 0;
        // Frames count from 0, so a limit of 5 gives 5. The frame in which a scene returns null is
        // not counted: ending that way in frame 10 gives 10, while Escape or an end line at frame
        // 10 gives 11.
        int frames = 0;  // frameCounter at the end
        bool screenshotsFailed = false;
        std::string errors;  // what the hooks wrote to stderr
    };

    // One life cycle of a fresh application with these options, from a clean recording backend.
    Result Run(const Options& options, const InputScript* script = nullptr, InputRecorder* recorder = nullptr,
               bool halfDraw = false) {
        // Matters most for the second run of a test: the live run before it may have left the
        // window closed or the Escape key down, and a replay starting from that state would stop
        // too soon.
        Platform::Recording::Reset();
        HookTestApp runApp(halfDraw);
        std::unique_ptr<App::ScriptInput> scriptInput;
        if (script != nullptr) scriptInput = std::make_unique<App::ScriptInput>(*script);
        // Must happen before the run starts. The recorder takes over the script's game or random
        // lines, which could not be recovered from the masks it is given frame by frame.
        if (script != nullptr && recorder != nullptr) recorder->StartLike(*script);  // as the program does
        App::AutomationHooks hooks(options, recorder, scriptInput.get());
        runApp.hooks = &hooks;
        // Without a script this is null and the buttons come from the simulated keyboard and pad,
        // which is how the live runs below are played.
        runApp.inputSource = scriptInput.get();
        Result result;
        ::testing::internal::CaptureStderr();
        result.exitCode = Framework::RunApplication(runApp);
        result.errors = ::testing::internal::GetCapturedStderr();
        // The hooks and the script input are declared after the application, so they are destroyed
        // before it. Clearing both pointers keeps the application from holding addresses of
        // destroyed objects.
        runApp.hooks = nullptr;
        runApp.inputSource = nullptr;
        result.frames = runApp.frameCounter;
        // Asked only after the run, because a shot whose frame was never drawn can be told from a
        // pending one only then.
        result.screenshotsFailed = hooks.ScreenshotsFailed();
        return result;
    }

    // Each path handed out is noted for TearDown, so a test has to ask here for every file it
    // writes. The same name gives the same path again, and a later round of a loop then writes
    // over the earlier file.
    std::string ScratchPath(const std::string& name) {
        const std::string path = (std::filesystem::temp_directory_path() / ("tw_fw_hooks_" + name)).string();
        scratchFiles.push_back(path);
        return path;
    }

    // How often each operation was called before the n-th SaveScreenshot call (from 1).
    static std::map<std::string, int> CountsBeforeScreenshot(int n) {
        std::map<std::string, int> counts;
        int shots = 0;
        for (const auto& call : Platform::Recording::Calls()) {
            // The counter goes up only for screenshot calls, since the second half of the test is
            // not evaluated for others. Earlier screenshots are counted like any other operation.
            // With fewer than n shots the loop runs through, and the result covers the whole run.
            if (call.op == "SaveScreenshot" && ++shots == n) break;
            counts[call.op] += 1;
        }
        return counts;
    }

    std::vector<std::string> log;
    std::function<Framework::SceneBase*(ProbeScene&)> onUpdate;
    std::vector<std::string> scratchFiles;
};

TEST_F(AutomationRunTest, FramesNRunsFramesZeroToNMinusOne) {
    std::vector<int> updatedFrames;
    onUpdate = [&](ProbeScene& s) -> Framework::SceneBase* {
        // The counter read during an update is the number of the frame in progress, the same
        // number that scripts, recordings and screenshots use.
        updatedFrames.push_back(theApp->frameCounter);
        return &s;
    };
    Options options;
    options.frameLimit = 5;
    const Result result = Run(options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.frames, 5);
    EXPECT_EQ(updatedFrames, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(AutomationRunTest, ScreenshotNIsFrameNOnceDrawnBeforeItIsShown) {
    Options options;
    options.frameLimit = 6;
    // The later frame is asked for first, which shows that shots are taken when their frame comes
    // and not in the order of the list.
    options.screenshots.push_back({3, ScratchPath("shot3.png")});
    options.screenshots.push_back({0, ScratchPath("shot0.png")});
    Run(options);
    const auto shots = Platform::Recording::CallsNamed("SaveScreenshot");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].text, options.screenshots[1].path);  // frame 0 comes first
    EXPECT_EQ(shots[1].text, options.screenshots[0].path);
    // Frame 0: cleared, drawn by the scene (its marker is a circle), not presented yet.
    std::map<std::string, int> before = CountsBeforeScreenshot(1);
    // Looking up an operation that never happened gives 0 and no error, so the check for no
    // presented frame works whether or not the name is in the map.
    EXPECT_EQ(before["ClearBackBuffer"], 1);
    EXPECT_EQ(before["DrawCircleShape"], 1);
    EXPECT_EQ(before["PresentFrame"], 0);
    // Frame 3: the fourth frame, drawn, with frames 0 to 2 presented before it.
    before = CountsBeforeScreenshot(2);
    EXPECT_EQ(before["ClearBackBuffer"], 4);
    EXPECT_EQ(before["DrawCircleShape"], 4);
    EXPECT_EQ(before["PresentFrame"], 3);
}

TEST_F(AutomationRunTest, ScreenshotOfAFrameThatIsNotDrawnIsAFailure) {
    struct Case {
        bool halfDraw;
        int endsAtFrame;  // the scene returns null in this frame
        int shotFrame;
        bool taken;
        const char* says;
    };
    // With HalfDraw frame 4 is drawn and frame 3 is not, although the run passes through both.
    // That case has a message of its own, different from a run that ended before the frame. Frame
    // 2 of a scene that ends in frame 2 counts as not reached.
    const Case cases[] = {
        {true, 10, 4, true, ""},
        {true, 10, 3, false, "frame 3 was not drawn (HalfDraw=1"},
        {false, 10, 3, true, ""},
        {false, 2, 2, false, "the run ended before frame 2 was drawn"},  // the null frame is not drawn
        {false, 2, 7, false, "the run ended before frame 7 was drawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.shotFrame) + (c.halfDraw ? " with HalfDraw" : ""));
        onUpdate = [&c](ProbeScene& s) -> Framework::SceneBase* {
            return theApp->frameCounter == c.endsAtFrame ? nullptr : &s;
        };
        Options options;
        options.screenshots.push_back({c.shotFrame, ScratchPath("missed.png")});
        const Result result = Run(options, nullptr, nullptr, c.halfDraw);
        // A missed or unsaved picture does not change what the run itself returns; it is reported
        // separately through the hooks.
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(Platform::Recording::CallsNamed("SaveScreenshot").size(), c.taken ? 1u : 0u);
        // Taken ones fail as well: the recording backend saves no picture.
        EXPECT_TRUE(result.screenshotsFailed);
        if (!c.taken) {
            EXPECT_NE(result.errors.find(c.says), std::string::npos) << result.errors;
            EXPECT_NE(result.errors.find("missed.png"), std::string::npos) << result.errors;
        }
    }
}

TEST_F(AutomationRunTest, ScriptAndRecordingUseTheSameFrameNumbers) {
    const std::string path = ScratchPath("numbers.txt");
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 0x0\n2 0x10\n3 0x0\n", error)) << error;
    std::vector<int> phases;  // Button1's phase as each frame's update sees it
    onUpdate = [&phases](ProbeScene& s) -> Framework::SceneBase* {
        phases.push_back(s.input.buttons[Framework::Button1].phase);
        return &s;
    };
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(path, 5, error)) << error;
    Options options;
    options.frameLimit = 5;
    EXPECT_EQ(Run(options, &script, &recorder).frames, 5);
    ASSERT_TRUE(recorder.Close());
    // The bit is set for one frame only, so the phase goes from 1, just pressed, straight to 3,
    // just released, with no held frame between. Phase 1 at index 2 shows that the script's frame
    // 2 is the frame the scene sees as 2.
    EXPECT_EQ(phases, (std::vector<int>{0, 0, 1, 3, 0}));  // pressed in frame 2, released in 3

    InputScript recorded;
    ASSERT_TRUE(recorded.Load(path, error)) << error;
    // Frames 0, 2 and 3, the same three as in the script. An offset of one between reading the
    // script and writing the recording would show here.
    ASSERT_EQ(recorded.changes.size(), 3u);
    EXPECT_EQ(recorded.changes[1].frame, 2);
    EXPECT_EQ(recorded.changes[1].mask, 0x10);
    EXPECT_EQ(recorded.changes[2].frame, 3);
    EXPECT_EQ(recorded.changes[2].mask, 0);
}

// A real key press reaches the game between frames: the main loop's Escape test sees it after
// the frame's input was read. The recording ends with that frame (`end`), so its replay ends
// after the same frame; closing the window is recorded the same way.
TEST_F(AutomationRunTest, ARunEndedByEscapeOrTheWindowReplaysToTheSameEnd) {
    struct Case {
        const char* name;
        bool closeWindow;  // otherwise the Escape key
    };
    for (const Case& c : {Case{"escape", false}, Case{"close", true}}) {
        SCOPED_TRACE(c.name);
        onUpdate = [&c](ProbeScene& s) -> Framework::SceneBase* {
            // The key is pressed during the update of frame 1, after that frame's input was read,
            // so the first mask that contains it belongs to frame 2.
            if (theApp->frameCounter == 1) Platform::Recording::SetKeyDown(0x2C, true);  // Z from frame 2 on
            if (theApp->frameCounter == 3) {
                if (c.closeWindow) {
                    Platform::Recording::SetWindowClosed(true);
                } else {
                    Platform::Recording::SetKeyDown(0x01, true);
                }
            }
            return &s;
        };
        const std::string first = ScratchPath(std::string(c.name) + "_first.txt");
        std::string error;
        InputRecorder firstRecorder;
        ASSERT_TRUE(firstRecorder.Open(first, 9, error)) << error;
        // No frame limit is set, so only the Escape key or the closed window can end this run. It
        // happens in the update of frame 3, and that frame is still completed and counted.
        EXPECT_EQ(Run(Options{}, nullptr, &firstRecorder).frames, 4);  // frames 0 to 3
        ASSERT_TRUE(firstRecorder.Close());
        InputScript recorded;
        ASSERT_TRUE(recorded.Load(first, error)) << error;
        EXPECT_EQ(recorded.MaskAt(1), 0);
        EXPECT_EQ(recorded.MaskAt(2), 0x10);
        EXPECT_EQ(recorded.MaskAt(3), 0x10);  // Z still held, as the frame read it
        // The last change is Z in frame 2: neither Escape nor the closed window was written as a
        // mask. The end line alone carries the stop.
        EXPECT_EQ(recorded.changes.back().frame, 2);
        EXPECT_TRUE(recorded.hasEnd);
        EXPECT_EQ(recorded.endFrame, 3) << "the run ended here";

        // The replay, with no key touched, ends after frame 3 too and records the same masks.
        onUpdate = nullptr;
        const std::string second = ScratchPath(std::string(c.name) + "_second.txt");
        InputRecorder secondRecorder;
        ASSERT_TRUE(secondRecorder.Open(second, 9, error)) << error;
        Options replay;
        replay.frameLimit = 50;  // a replay that missed its end stops here
        // The scene's callback is gone, so nothing presses a key or closes the window this time.
        // Four frames can only come from the recorded end, since the limit would give 50.
        EXPECT_EQ(Run(replay, &recorded, &secondRecorder).frames, 4);
        ASSERT_TRUE(secondRecorder.Close());
        InputScript replayed;
        ASSERT_TRUE(replayed.Load(second, error)) << error;
        // The lists must be equally long before the loop uses one index for both.
        ASSERT_EQ(replayed.changes.size(), recorded.changes.size());
        for (std::size_t i = 0; i < recorded.changes.size(); ++i) {
            EXPECT_EQ(replayed.changes[i].frame, recorded.changes[i].frame);
            EXPECT_EQ(replayed.changes[i].mask, recorded.changes[i].mask);
        }
        EXPECT_TRUE(replayed.hasEnd);
        EXPECT_EQ(replayed.endFrame, 3);
    }
}

// The title of these runs: it starts a game at once when asked, and must run no frame itself.
class StartingTitle : public ProbeScene {
public:
    using ProbeScene::ProbeScene;
    bool CanStartGame() const override { return true; }
    // The test must have set makeGame by the time the title is up, because calling an empty one
    // throws. It runs at the moment the game is built, which lets a test see the random state the
    // game starts from.
    Framework::SceneBase* StartGame() override { return makeGame(); }
    std::function<Framework::SceneBase*()> makeGame;
};

// A script holding one game (a saved best run) builds it in the first frame the title is up,
// however long loading took: with the script's chance, and the game's frame k sees the script's
// frame k, pressed and released as in the game that was saved (its frame 0 is the building one).
TEST_F(AutomationRunTest, AGameScriptStartsItsGameWheneverTheTitleComes) {
    InputScript script;
    std::string error;
    // The frame numbers count from the frame that builds the game, not from the program's start.
    // The script has no version line, so 0x1000 in the game's frame 5 ends the run.
    ASSERT_TRUE(script.Parse("game 0x1234 0x77\n0 0x10\n2 0x0\n3 0x10\n5 0x1000\n", error)) << error;
    for (const int loadingFrames : {1, 4, 90}) {
        SCOPED_TRACE(loadingFrames);
        int built = -1;
        Platform::RandomState start;
        std::vector<int> phases;  // Button1's phase by the game's frames from 1
        std::vector<int> masks;   // the masks the loading scene was given
        hookSceneFactory = [&]() -> Framework::SceneBase* {
            auto* loading = new ProbeScene("loading", log);
            loading->onUpdate = [&](ProbeScene& s) -> Framework::SceneBase* {
                masks.push_back(s.input.rawBits);
                // The scene's own count starts at 0. With 4 loading frames it stays for counts 0
                // to 2 and hands over to the title at 3, so the title's first frame is frame 4 of
                // the program, equal to loadingFrames.
                if (s.frameCount + 1 < loadingFrames) return &s;
                auto* title = new StartingTitle("title", log);
                title->onUpdate = [](ProbeScene& t) -> Framework::SceneBase* {
                    ADD_FAILURE() << "the title ran a frame before the game";
                    return &t;
                };
                title->makeGame = [&]() -> Framework::SceneBase* {
                    built = theApp->frameCounter;
                    // Read before anything in the game can draw a number, so it is exactly the
                    // state the game is built with.
                    start = Platform::GetRandomState();
                    auto* game = new ProbeScene("game", log);
                    game->onUpdate = [&phases](ProbeScene& g) -> Framework::SceneBase* {
                        phases.push_back(g.input.buttons[Framework::Button1].phase);
                        return &g;
                    };
                    return game;
                };
                return title;
            };
            return loading;
        };
        // A state unlike the script's: finding 0x1234 and 0x77 when the game is built shows that
        // the script's game line set them.
        Platform::SetRandomState({0x5, 0x9});
        const Result result = Run(Options{}, &script);
        EXPECT_EQ(built, loadingFrames) << "the title's first frame";
        EXPECT_EQ(start.state, 0x1234u);
        EXPECT_EQ(start.increment, 0x77u);
        // The script's frame 0 holds 0x10, yet each loading frame sees 0, since the script has not
        // begun to count. The length of the list also shows that the loading scene ran the
        // expected number of times.
        EXPECT_EQ(masks, std::vector<int>(static_cast<std::size_t>(loadingFrames), 0)) << "no buttons before the game";
        using Framework::JustPressed, Framework::Held, Framework::JustReleased;
        // Button 1 is down in the building frame 0, so the game's first own update sees it held in
        // frame 1. It is released in 2, pressed in 3, held in 4 and released in 5, where 0x1000
        // replaces 0x10.
        EXPECT_EQ(phases, (std::vector<int>{Held, JustReleased, JustPressed, Held, JustReleased}));
        // The loading frames, then the game's frames 0 to 5: with 4 loading frames that makes 10.
        EXPECT_EQ(result.frames, loadingFrames + 6) << "Escape in the game's frame 5 ends the run";
    }
}

TEST_F(AutomationRunTest, ARunEndedByItsSceneOrItsFrameLimitGetsNoEscape) {
    struct Case {
        const char* name;
        int frameLimit;
        bool sceneEnds;  // the scene returns null in frame 3
    };
    // A limit of 0 means no limit, so the first run can end only by its scene and the second only
    // by its limit.
    for (const Case& c : {Case{"scene", 0, true}, Case{"limit", 4, false}}) {
        SCOPED_TRACE(c.name);
        onUpdate = [&c](ProbeScene& s) -> Framework::SceneBase* {
            Platform::Recording::SetKeyDown(0x2C, true);  // Z from frame 1 on
            return c.sceneEnds && theApp->frameCounter == 3 ? nullptr : &s;
        };
        const std::string path = ScratchPath(std::string(c.name) + "_end.txt");
        std::string error;
        InputRecorder recorder;
        ASSERT_TRUE(recorder.Open(path, 1, error)) << error;
        Options options;
        options.frameLimit = c.frameLimit;
        Run(options, nullptr, &recorder);
        ASSERT_TRUE(recorder.Close());
        InputScript recorded;
        ASSERT_TRUE(recorded.Load(path, error)) << error;
        // One line for frame 0 with no button and one for Z in frame 1. A third line would mean
        // that the end of the run had been written as a mask.
        ASSERT_EQ(recorded.changes.size(), 2u);
        EXPECT_EQ(recorded.changes[1].frame, 1);
        EXPECT_EQ(recorded.MaskAt(3), 0x10);  // the last frame as it was read, nothing added
    }
}

// A scene that keeps Escape in some frames, as the title does while its demonstration plays.
class KeepingScene : public ProbeScene {
public:
    using ProbeScene::ProbeScene;
    // A scene with no callback keeps nothing, so Escape has its usual effect unless a test says
    // otherwise.
    bool KeepsEscape() const override { return keeps && keeps(); }
    std::function<bool()> keeps;
};

// Escape's bit ends a run only in a version 1 script; in a recording (version 2) it is a button
// like any other (a pad's button 9 sets it) and only its `end` ends the run, whatever the scene.
TEST_F(AutomationRunTest, EscapesBitEndsOnlyOldScriptsAndTheEndAlwaysEnds) {
    struct Case {
        const char* name;
        const char* script;
        bool sceneKeepsEscape;
        int frames;  // the run's length; 12 is the limit
    };
    // In the third row the scene keeps Escape in frame 3 and the bit is gone in frame 4, so
    // nothing stops the run before its limit of 12. An end line is not subject to the scene: with
    // "end 6" frames 0 to 6 run, seven in all.
    const Case cases[] = {
        {"version 1: Escape's bit ends after its frame", "0 0x0\n3 0x1000\n4 0x0\n", false, 4},
        {"version 1 said so", "version 1\n0 0x0\n3 0x1000\n4 0x0\n", false, 4},
        {"version 1 under a scene that keeps Escape", "0 0x0\n3 0x1000\n4 0x0\n", true, 12},
        {"version 2: Escape's bit is a button", "version 2\n0 0x0\n3 0x1000\n4 0x0\n", false, 12},
        {"version 2: its end", "version 2\n0 0x0\n3 0x1000\n4 0x0\nend 6\n", false, 7},
        {"version 2: its end under a scene that keeps Escape", "version 2\n3 0x1000\nend 6\n", true, 7},
        {"version 2: an end at frame 0", "version 2\nend 0\n", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(c.script, error)) << error;
        std::vector<int> button9;  // Button9's phase by frame, as the scene saw it
        hookSceneFactory = [&]() -> Framework::SceneBase* {
            auto* scene = new KeepingScene("scene", log);
            scene->keeps = [&c] { return c.sceneKeepsEscape; };
            scene->onUpdate = [&button9](ProbeScene& self) -> Framework::SceneBase* {
                button9.push_back(self.input.buttons[Framework::Button9].phase);
                return &self;
            };
            return scene;
        };
        Options options;
        options.frameLimit = 12;
        EXPECT_EQ(Run(options, &script).frames, c.frames);
        // Index 3 is read below, so a run that should reach frame 3 must have four entries first;
        // a run with "end 0" has just one.
        ASSERT_GE(button9.size(), c.frames > 3 ? 4u : 1u);
        if (c.frames > 3) {
            EXPECT_EQ(button9[3], Framework::JustPressed) << "the scene sees the button either way";
        }
    }
}

// A live run: a pad's button 9 (Escape's bit, which ends nothing live) held in a few frames, and
// the Escape key pressed while the scene keeps it (a demonstration ended by Escape); the run then
// goes on and ends by its scene (EXIT) or by the Escape key. Its recording replays to the same
// end, frame for frame, with a scene that keeps nothing (a replay's title shows no
// demonstration).
TEST_F(AutomationRunTest, ARecordedLiveRunReplaysWholeWhateverItsEscapeBitsMeant) {
    struct Case {
        const char* name;
        bool padButtonNine;  // held in frames 2 to 4
        bool escapeKept;     // the Escape key down in frames 5 and 6, kept by the scene then
        bool endsByEscape;   // the Escape key in frame 10; else the scene ends in frame 10
        int frames;
        bool recordedEnd;
    };
    const Case cases[] = {
        {"pad button 9, ended by the scene", true, false, false, 10, false},
        {"pad button 9, ended by Escape", true, false, true, 11, true},
        {"Escape kept by the scene, ended by the scene", false, true, false, 10, false},
        {"both, ended by Escape", true, true, true, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same scene code serves both runs. Once this is false, the scene neither touches the
        // simulated devices nor keeps Escape, so whatever the replay sees comes from the
        // recording.
        bool live = true;
        std::vector<int> seen;  // the masks the scene ran on
        hookSceneFactory = [&]() -> Framework::SceneBase* {
            auto* scene = new KeepingScene("scene", log);
            scene->keeps = [&] { return live && c.escapeKept && theApp->frameCounter >= 5 && theApp->frameCounter <= 7; };
            scene->onUpdate = [&](ProbeScene& self) -> Framework::SceneBase* {
                seen.push_back(self.input.rawBits);
                const int frame = theApp->frameCounter;
                if (live) {
                    // Set in a frame's update: the devices are read at the next frame's start.
                    Platform::Recording::SetPadMask(0, c.padButtonNine && frame >= 1 && frame <= 3 ? 0x1000 : 0);
                    Platform::Recording::SetKeyDown(0x2C, frame >= 0 && frame <= 2);  // Z in frames 1 to 3
                    Platform::Recording::SetKeyDown(0x01, (c.escapeKept && (frame == 4 || frame == 5)) ||
                                                              (c.endsByEscape && frame == 10));
                }
                // This line holds in the replay too, as a game that ends by itself would end again
                // on the same input. In the Escape cases the scene never ends, so the replay can
                // stop in time only through the recorded end line.
                return !c.endsByEscape && frame == 10 ? nullptr : &self;
            };
            return scene;
        };
        const std::string path = ScratchPath("live.txt");
        std::string error;
        InputRecorder recorder;
        ASSERT_TRUE(recorder.Open(path, 3, error)) << error;
        Options options;
        options.frameLimit = 40;
        EXPECT_EQ(Run(options, nullptr, &recorder).frames, c.frames);
        ASSERT_TRUE(recorder.Close());
        // Copied because the same list is cleared and filled again by the replay.
        const std::vector<int> liveMasks = seen;
        if (c.padButtonNine) {
            // The scene adds one mask per update starting with frame 0, so index 3 is frame 3, in
            // the middle of the frames where the pad button is held.
            EXPECT_EQ(liveMasks[3] & 0x1000, 0x1000) << "the pad's button reached the scene";
        }

        InputScript recorded;
        ASSERT_TRUE(recorded.Load(path, error)) << error;
        // Only a run stopped by Escape has an end line. When the scene ended it, or when the scene
        // kept the key to itself, the recording must not claim an end, or the replay would stop
        // too early.
        EXPECT_EQ(recorded.hasEnd, c.recordedEnd);
        if (c.recordedEnd) {
            EXPECT_EQ(recorded.endFrame, 10);
        }

        live = false;
        seen.clear();
        Platform::Recording::Reset();
        EXPECT_EQ(Run(options, &recorded).frames, c.frames) << "the replay ends where the live run did";
        // In the pad cases these masks contain 0x1000, so the replay passes through Escape's bit
        // as a button and goes on. It can do so because the recording does not carry version 1.
        EXPECT_EQ(seen, liveMasks) << "and runs on the same masks";
    }
}

// The recording of a replay holds the replayed script's `game` line (its frames then count from
// that game) or `random` lines: replayed, it builds the same game with the same chance, and runs
// the same frames, whether loading takes as long or not.
TEST_F(AutomationRunTest, ARecordingOfAReplayStartsItsGameLikeTheReplay) {
    struct Case {
        const char* name;
        const char* script;
    };
    // The first row ends by Escape's bit in the game's frame 9. The second has that bit in frame 2
    // as a plain button and ends by its end line. The third has no game line: its frames count
    // from the program's start and its random state is set anew in frames 2 and 6.
    const Case cases[] = {
        {"a best run (version 1)", "game 0x1234 0x77\n0 0x10\n2 0x0\n3 0x10\n9 0x1000\n"},
        {"a best run (version 2)", "version 2\ngame 0x1234 0x77\n0 0x10\n2 0x1000\n3 0x10\n8 0x0\nend 9\n"},
        {"a run from program start", "0 0x0\nrandom 2 0x55 0x3\n3 0x10\nrandom 6 0x99 0x5\n7 0x0\n12 0x1000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(c.script, error)) << error;
        // The loading scene reads this through a reference, so raising it later lengthens the
        // loading without building a new factory.
        int loadingFrames = 3;
        struct Seen {
            std::string scene;
            int frame;
            int mask;
            std::uint64_t state;
            // Compares all four fields, which lets whole lists of frames be checked for equality
            // in one step below.
            bool operator==(const Seen&) const = default;
        };
        std::vector<Seen> seen;
        std::vector<Seen> gameSeen;  // the game's frames alone
        hookSceneFactory = [&]() -> Framework::SceneBase* {
            auto* loading = new ProbeScene("loading", log);
            loading->onUpdate = [&](ProbeScene& s) -> Framework::SceneBase* {
                // The random state is noted beside the mask, so a random line that took effect a
                // frame too early or too late shows up even when the buttons agree.
                seen.push_back({"loading", theApp->frameCounter, s.input.rawBits, Platform::GetRandomState().state});
                if (s.frameCount + 1 < loadingFrames) return &s;
                auto* title = new StartingTitle("title", log);
                // The title runs frames of its own only in the case without a game line, where
                // nothing asks it to start a game.
                title->onUpdate = [&](ProbeScene& t) -> Framework::SceneBase* {
                    seen.push_back({"title", theApp->frameCounter, t.input.rawBits, Platform::GetRandomState().state});
                    return &t;
                };
                title->makeGame = [&]() -> Framework::SceneBase* {
                    auto* game = new ProbeScene("game", log);
                    // Frame and mask are fixed at 0 because the game has not run yet; the entry is
                    // there for the random state at the moment of building.
                    const Seen built{"built", 0, 0, Platform::GetRandomState().state};
                    gameSeen.push_back(built);
                    game->onUpdate = [&](ProbeScene& g) -> Framework::SceneBase* {
                        // The game's own frame count is used and not the program's, so the list
                        // stays the same when loading takes longer and the game starts later.
                        gameSeen.push_back({"game", g.frameCount, g.input.rawBits, Platform::GetRandomState().state});
                        return &g;
                    };
                    return game;
                };
                return title;
            };
            return loading;
        };
        Options options;
        options.frameLimit = 40;
        const std::string path = ScratchPath("replay_record.txt");
        InputRecorder recorder;
        ASSERT_TRUE(recorder.Open(path, 3, error)) << error;
        // Each run starts from the same known state. The loading frames note it too, and would
        // otherwise differ between the replay and the run made from its recording.
        Platform::SetRandomState({0x5, 0x9});
        const int frames = Run(options, &script, &recorder).frames;
        ASSERT_TRUE(recorder.Close());
        const std::vector<Seen> replayed = seen;
        const std::vector<Seen> replayedGame = gameSeen;
        EXPECT_LT(frames, 40) << "the replay ends by its script";

        InputScript recorded;
        ASSERT_TRUE(recorded.Load(path, error)) << error;
        // The lines a script holds beyond its masks have to pass unchanged through the replay into
        // the new recording. For the random lines the frame counts as much as the state, since the
        // same state set in another frame gives another run.
        EXPECT_EQ(recorded.hasGame, script.hasGame);
        EXPECT_EQ(recorded.gameStart.state, script.gameStart.state);
        EXPECT_EQ(recorded.gameStart.increment, script.gameStart.increment);
        ASSERT_EQ(recorded.randomAt.size(), script.randomAt.size());
        for (std::size_t i = 0; i < script.randomAt.size(); ++i) {
            EXPECT_EQ(recorded.randomAt[i].frame, script.randomAt[i].frame);
            EXPECT_EQ(recorded.randomAt[i].state, script.randomAt[i].state);
            EXPECT_EQ(recorded.randomAt[i].increment, script.randomAt[i].increment);
        }

        // Replayed with the same loading: the very same frames.
        seen.clear();
        gameSeen.clear();
        Platform::SetRandomState({0x5, 0x9});
        EXPECT_EQ(Run(options, &recorded).frames, frames);
        EXPECT_EQ(seen, replayed);
        EXPECT_EQ(gameSeen, replayedGame);
        // Left out for the run from program start: its frame numbers include the loading, so a
        // longer loading would shift its input against the scenes.
        if (script.hasGame) {
            ASSERT_FALSE(gameSeen.empty());
            EXPECT_EQ(gameSeen.front().state, 0x1234u) << "the game is built with the script's chance";
            // With a longer loading, a game is still the same game.
            loadingFrames = 20;
            seen.clear();
            gameSeen.clear();
            Platform::SetRandomState({0x5, 0x9});
            // Loading grew from 3 to 20 frames, so the run is 17 longer. The first case goes from
            // 3 + 10 = 13 frames to 30, still under the limit of 40, so the script and not the
            // limit ends it.
            EXPECT_EQ(Run(options, &recorded).frames, frames + 17);
            EXPECT_EQ(gameSeen, replayedGame);
        }
    }
}

}  // namespace
