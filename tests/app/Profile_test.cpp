// The player's saved data: the score table's rules and file, the best run as a script, and the
// profile folder written safely (damaged tables set aside, two writers, unwritable folders).
#include "app/BestRun.cpp"
#include "app/InputScript.cpp"
#include "app/ProfileStore.cpp"
#include "app/ScoreTable.cpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "framework/Application.h"
#include "framework/FrameworkFixtures.h"
#include "framework/InputControl.h"
#include "framework/Towns.h"
#include "framework/resources/Resources.h"
#include "platform/Recording.h"

namespace {

namespace fs = std::filesystem;

// Builds a table entry whose counts follow from its arguments, so a test can tell the fields apart
// after a round trip. Entry(4550, 60) gives explodeCount[1] = 45 by integer division and
// giftCount[0] = 3.
App::ScoreEntry Entry(int score, int bonus = 0) {
    App::ScoreEntry entry;
    entry.score = score;
    entry.bonus = bonus;
    entry.explodeCount[1] = score / 100;
    entry.giftCount[0] = bonus / 20;
    entry.date = "2026-12-24T18:30:00Z";
    return entry;
}

// A game of the table as JSON with these values.
std::string GameJson(const std::string& score, const std::string& counts, const std::string& date) {
    return "{\"score\": " + score + ", \"bonus\": 0, \"explodeCount\": " + counts + ", \"giftCount\": [0, 0, 0], \"date\": " +
           date + "}";
}

std::string ElevenGames() {
    std::string text = "{\"version\": 1, \"lastScore\": null, \"games\": [";
    for (int i = 0; i < 11; ++i) text += (i == 0 ? "" : ", ") + GameJson("5", "[0, 0, 0]", "\"d\"");
    return text + "]}";
}

TEST(ScoreTable, RanksKeepTheTenBestAndTheLastScore) {
    App::ScoreTable table;
    struct Step { int score; int rank; };
    // Equal scores go after the ones already there; an eleventh worst game is not kept.
    const Step steps[] = {{500, 1}, {900, 1}, {500, 3}, {100, 4}, {700, 2}, {0, 6},  {50, 6},
                          {60, 6},  {70, 6},  {80, 6},  {10, 10}, {5, 0},  {1000, 1}};
    // The tenth game (80) fills the table, with 0 at the bottom. Then 10 takes rank 10 and pushes
    // the 0 out, 5 is below all ten and gets rank 0, and 1000 enters at the top and pushes the 10
    // out.
    for (const Step& step : steps) {
        EXPECT_EQ(table.Enter(Entry(step.score)), step.rank) << "score " << step.score;
        EXPECT_TRUE(table.hasLast);
        // The last score follows a game that did not make the table as well: after the 5 it is 5,
        // although no entry holds it.
        EXPECT_EQ(table.lastScore, step.score);
    }
    ASSERT_EQ(table.games.size(), 10u);
    const int expected[] = {1000, 900, 700, 500, 500, 100, 80, 70, 60, 50};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(table.games[static_cast<std::size_t>(i)].score, expected[i]) << i;
}

TEST(ScoreTable, WrittenTablesReadBackWhole) {
    App::ScoreTable table;
    table.Enter(Entry(4550, 60));
    table.Enter(Entry(2000, 0));
    const std::string text = App::FormatScoreTable(table);
    App::ScoreTable read;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable(text, read, reason)) << reason << "\n" << text;
    ASSERT_EQ(read.games.size(), 2u);
    EXPECT_EQ(read.games[0].score, 4550);
    EXPECT_EQ(read.games[0].bonus, 60);
    EXPECT_EQ(read.games[0].explodeCount[1], 45);
    EXPECT_EQ(read.games[0].giftCount[0], 3);
    EXPECT_EQ(read.games[0].date, "2026-12-24T18:30:00Z");
    EXPECT_TRUE(read.hasLast);
    // The last score is that of the game entered last, not of the best one, so it has to be stored
    // apart from the ranking.
    EXPECT_EQ(read.lastScore, 2000);
    // Formatting what was read must give the same text, which also covers the array elements that
    // the checks above do not look at.
    EXPECT_EQ(App::FormatScoreTable(read), text);

    App::ScoreTable empty;
    // `read` still holds two games and a last score here, so this also shows that parsing replaces
    // the table instead of adding to it.
    ASSERT_TRUE(App::ParseScoreTable(App::FormatScoreTable(empty), read, reason)) << reason;
    EXPECT_TRUE(read.games.empty());
    EXPECT_FALSE(read.hasLast);
}

// The writer's text, as every version has written it: a table it wrote reads back and is written
// again byte for byte.
// Town 1's games are written as they always were, in the file's own "games" list; version 2
// adds the towns and the daily bests after it.
TEST(ScoreTable, ItsOwnTextIsWrittenAsItAlwaysWas) {
    App::ScoreTable table;
    table.Enter(Entry(4550, 60));
    table.Enter(Entry(2000, 0));
    const std::string games =
        "  \"games\": [\n"
        "    {\"score\": 4550, \"bonus\": 60, \"explodeCount\": [0, 45, 0], \"giftCount\": [3, 0, 0], "
        "\"date\": \"2026-12-24T18:30:00Z\"},\n"
        "    {\"score\": 2000, \"bonus\": 0, \"explodeCount\": [0, 20, 0], \"giftCount\": [0, 0, 0], "
        "\"date\": \"2026-12-24T18:30:00Z\"}\n  ]";
    const std::string expected = "{\n  \"version\": 2,\n  \"lastScore\": 2000,\n" + games +
                                 ",\n  \"towns\": [],\n  \"daily\": []\n}\n";
    EXPECT_EQ(App::FormatScoreTable(table), expected);
    EXPECT_EQ(App::FormatScoreTable(App::ScoreTable{}),
              "{\n  \"version\": 2,\n  \"lastScore\": null,\n  \"games\": [],\n  \"towns\": [],\n  \"daily\": []\n}\n");
    App::ScoreTable read;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable(expected, read, reason)) << reason;
    EXPECT_EQ(App::FormatScoreTable(read), expected);
    // The same games as version 1 wrote them read as town 1's and are written back as above.
    const std::string versionOne = "{\n  \"version\": 1,\n  \"lastScore\": 2000,\n" + games + "\n}\n";
    App::ScoreTable migrated;
    ASSERT_TRUE(App::ParseScoreTable(versionOne, migrated, reason)) << reason;
    EXPECT_EQ(App::FormatScoreTable(migrated), expected);
}

// Any JSON of the table's shape is read: keys in any order, escapes, whitespace of any kind, keys
// of its own (kept, and written back after the table's own, in their order).
TEST(ScoreTable, AnyJsonOfItsShapeIsRead) {
    struct Case {
        const char* label;
        std::string text;
        int score;
        const char* date;
        bool hasLast;
        const char* written;  // the text written back
    };
    const std::string game = "{\"score\": 800, \"bonus\": -7, \"explodeCount\": [4, 5, 6], \"giftCount\": [1, 2, 3], ";
    const std::string head = "{\n  \"version\": 1,\n  \"lastScore\": null,\n  \"games\": [\n    ";
    const Case cases[] = {
        {"keys in another order",
         "{\"games\":[{\"date\":\"d\",\"giftCount\":[1,2,3],\"explodeCount\":[4,5,6],\"bonus\":-7,\"score\":800}],"
         "\"lastScore\":null,\"version\":1}",
         800, "d", false, nullptr},
        {"escapes in the date",
         "{\"version\":1,\"lastScore\":800,\"games\":[{\"score\":800,\"bonus\":-7,\"explodeCount\":[4,5,6],"
         "\"giftCount\":[1,2,3],\"date\":\"No\\u00ebl \\u2603 \\ud83c\\udf84\"}]}",
         800, "No\xC3\xABl \xE2\x98\x83 \xF0\x9F\x8E\x84", true, nullptr},
        {"tabs, line ends, a byte order mark",
         "\xEF\xBB\xBF{\t\"version\" :\r\n1 ,\"lastScore\":\n800,\"games\" : [ {\"score\" :800,\"bonus\":-7,"
         "\"explodeCount\":[ 4 ,5,6 ],\"giftCount\":[1,2,3],\"date\":\"d\"} ] }\n",
         800, "d", true, nullptr},
        {"keys of its own",
         "{\"version\":1,\"app\":\"other\",\"lastScore\":null,\"games\":[{\"score\":800,\"note\":{\"by\":[\"x\",1.5,null]},"
         "\"bonus\":-7,\"explodeCount\":[4,5,6],\"giftCount\":[1,2,3],\"date\":\"d\",\"level\":2}],\"z\":[]}",
         800, "d", false,
         "{\n  \"version\": 2,\n  \"lastScore\": null,\n  \"games\": [\n"
         "    {\"score\": 800, \"bonus\": -7, \"explodeCount\": [4, 5, 6], \"giftCount\": [1, 2, 3], \"date\": \"d\", "
         "\"note\": {\"by\":[\"x\",1.5,null]}, \"level\": 2}\n  ],\n  \"towns\": [],\n  \"daily\": [],\n"
         "  \"app\": \"other\",\n  \"z\": []\n}\n"},
        {"a date of an older table with stray bytes",
         "{\"version\":1,\"lastScore\":null,\"games\":[" + game + "\"date\": \"\xff" + std::string(64, 'x') + "\"}]}",
         800, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        App::ScoreTable read;
        std::string reason;
        ASSERT_TRUE(App::ParseScoreTable(c.text, read, reason)) << reason;
        ASSERT_EQ(read.games.size(), 1u);
        EXPECT_EQ(read.games[0].score, 800);
        EXPECT_EQ(read.games[0].bonus, -7);
        EXPECT_EQ(read.games[0].explodeCount[2], 6);
        EXPECT_EQ(read.games[0].giftCount[0], 1);
        if (c.date != nullptr) {
            EXPECT_EQ(read.games[0].date, c.date);
        }
        EXPECT_EQ(read.hasLast, c.hasLast);
        const std::string written = App::FormatScoreTable(read);
        if (c.written != nullptr) {
            EXPECT_EQ(written, c.written);
        }
        App::ScoreTable again;
        ASSERT_TRUE(App::ParseScoreTable(written, again, reason)) << reason << "\n" << written;
        EXPECT_EQ(App::FormatScoreTable(again), written) << "written back, it stays as it is";
    }
}

// Keys of the file's own are kept while they take at most 16 KB, so that a table written back
// always stays a table that is read (64 KB at most).
TEST(ScoreTable, KeysOfItsOwnAreKeptWithinABound) {
    std::string text = "{\"version\": 1, \"lastScore\": null, \"games\": [], ";
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\": [\"" + std::string(1000, 'x') + "\"], ";
    text.resize(text.size() - 2);
    text += "}";
    // Numbers written longer than they were read take no more room than the bound either.
    std::string floats = "{\"version\": 1, \"lastScore\": null, \"games\": [], \"f\": [";
    for (int i = 0; i < 12000; ++i) floats += "1e9,";
    floats.back() = ']';
    floats += "}";
    for (const std::string& input : {text, floats}) {
        ASSERT_LE(input.size(), 64u * 1024);
        App::ScoreTable read;
        std::string reason;
        ASSERT_TRUE(App::ParseScoreTable(input, read, reason)) << reason;
        for (int i = 0; i < 10; ++i) read.Enter(Entry(1000 - i));
        const std::string written = App::FormatScoreTable(read);
        EXPECT_LE(written.size(), 20u * 1024);
        App::ScoreTable again;
        EXPECT_TRUE(App::ParseScoreTable(written, again, reason)) << reason;
    }
    App::ScoreTable read;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable(text, read, reason));
    EXPECT_EQ(read.kept.size(), 16u) << "kept in their order while they fit (about 1 KB each)";
    EXPECT_EQ(read.kept.front().name, "\"k0\"");
}

TEST(ScoreTable, AnythingElseIsDamaged) {
    App::ScoreTable table;
    table.Enter(Entry(300));
    const std::string good = App::FormatScoreTable(table);
    const std::string cases[] = {
        "",
        "{}",
        good.substr(0, good.size() / 2),
        good + "x",
        "{\"version\": 2, \"lastScore\": null, \"games\": []}",
        "{\"version\": 1, \"lastScore\": \"300\", \"games\": []}",
        "{\"version\": 1, \"lastScore\": 300, \"games\": [{\"score\": 1}]}",
        "{\"version\": 1, \"lastScore\": 99999999999, \"games\": []}",
        // out of order
        "{\"version\": 1, \"lastScore\": 1, \"games\": ["
            "{\"score\": 1, \"bonus\": 0, \"explodeCount\": [0, 0, 0], \"giftCount\": [0, 0, 0], \"date\": \"d\"},"
            "{\"score\": 2, \"bonus\": 0, \"explodeCount\": [0, 0, 0], \"giftCount\": [0, 0, 0], \"date\": \"d\"}]}",
        std::string("\x00\x01\x02", 3),
        "[]",
        "{\"version\": \"1\", \"lastScore\": null, \"games\": []}",
        "{\"version\": 1.0, \"lastScore\": null, \"games\": []}",
        "{\"version\": 1, \"games\": []}",
        "{\"version\": 1, \"lastScore\": null}",
        "{\"version\": 1, \"lastScore\": null, \"games\": {}}",
        "{\"version\": 1, \"lastScore\": 2147483648, \"games\": []}",
        "{\"version\": 1, \"lastScore\": -2147483649, \"games\": []}",
        "{\"version\": 1, \"lastScore\": 1e2, \"games\": []}",
        "{\"version\": 1, \"lastScore\": null, \"games\": [" + GameJson("1.0", "[0, 0, 0]", "\"d\"") + "]}",
        "{\"version\": 1, \"lastScore\": null, \"games\": [" + GameJson("true", "[0, 0, 0]", "\"d\"") + "]}",
        "{\"version\": 1, \"lastScore\": null, \"games\": [" + GameJson("1", "[0, 0]", "\"d\"") + "]}",
        "{\"version\": 1, \"lastScore\": null, \"games\": [" + GameJson("1", "[0, 0, 0, 0]", "\"d\"") + "]}",
        "{\"version\": 1, \"lastScore\": null, \"games\": [" + GameJson("1", "[0, \"0\", 0]", "\"d\"") + "]}",
        "{\"version\": 1, \"lastScore\": null, \"games\": [" + GameJson("1", "[0, 0, 0]", "20261224") + "]}",
        "{\"version\": 1, \"lastScore\": null, \"games\": [" + GameJson("1", "[0, 0, 0]", "null") + "]}",
        // a date longer than any date read
        "{\"version\": 1, \"lastScore\": null, \"games\": [" +
            GameJson("1", "[0, 0, 0]", "\"" + std::string(196, 'x') + "\"") + "]}",
        "{\"version\": 1, \"lastScore\": null, \"games\": [{\"score\": 1, \"bonus\": 0, \"explodeCount\": [0, 0, 0], "
            "\"giftCount\": [0, 0, 0]}]}",
        "{\"version\": 1, \"lastScore\": null, \"games\": [7]}",
        ElevenGames(),
        // nested deeper than a table's own keys may be
        "{\"version\": 1, \"lastScore\": null, \"games\": [], \"deep\": " + std::string(16, '[') + std::string(16, ']') + "}",
        // not JSON: a comment, a trailing comma, single quotes
        "{\"version\": 1, /* c */ \"lastScore\": null, \"games\": []}",
        "{\"version\": 1, \"lastScore\": null, \"games\": [],}",
        "{'version': 1, 'lastScore': null, 'games': []}",
    };
    for (const std::string& text : cases) {
        App::ScoreTable read;
        read.Enter(Entry(77));
        std::string reason;
        EXPECT_FALSE(App::ParseScoreTable(text, read, reason)) << text;
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(read.lastScore, 77) << "a damaged text leaves the table as it was";
    }
}

// A scratch profile folder; theApp's frame counter under the test's hand.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tinselwick-profile-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // `root` can be taken from it only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // theApp is shared by the whole process, and PlayGame overwrites its counter; other tests
        // must find the old value again.
        savedFrame = theApp->frameCounter;
    }
    void TearDown() override {
        theApp->frameCounter = savedFrame;
        std::error_code ignored;
        // A folder without write permission could not be emptied, so the owner's rights come back
        // before the removal. The error_code overloads keep a failed cleanup from throwing out of
        // the teardown.
        fs::permissions(root, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
    }

    // A file that cannot be opened reads as an empty string, so a missing file shows up in the
    // caller's comparison or parse and not here.
    static std::string Read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // One finished game through the store as the program runs it: the game built at frame
    // `built` (whenever the title got there), its buttons by its own frame k, its end at
    // `built + length`. Each frame's buttons are observed before its scene runs.
    static int GameMask(int k) { return (k / 7) % 3 == 0 ? 0x10 : 0x4; }
    int PlayGame(App::ProfileStore& store, int built, int length, int score,
                 const Framework::GameChoice* choice = nullptr) {
        for (int frame = 0; frame < built; ++frame) store.ObserveFrame(frame, frame == built / 2 ? 0x10 : 0);
        store.ObserveFrame(built, 0x8);
        theApp->frameCounter = built;
        if (choice != nullptr) {
            store.GameCreatedAs(*choice);
        } else {
            store.GameCreated();
        }
        for (int frame = built + 1; frame < built + length; ++frame) store.ObserveFrame(frame, GameMask(frame - built));
        theApp->frameCounter = built + length;
        store.ObserveFrame(built + length, 0x20);
        Framework::GameResult result;
        result.score = score;
        result.explodeCount[1] = 3;
        return store.GameFinished(result);
    }

    fs::path root;
    // theApp's counter as it was before the test, put back in TearDown.
    int savedFrame = 0;
};

TEST_F(ProfileTest, FinishedGamesAreKeptAndTheBestIsSavedAsARun) {
    const fs::path folder = root / "deep" / "tinselwick";
    {
        App::ProfileStore store(folder.string());
        store.Open();
        EXPECT_TRUE(fs::is_directory(folder)) << "the folder is created";
        EXPECT_TRUE(store.Keeps());
        EXPECT_FALSE(store.HasBestScore());
        EXPECT_EQ(PlayGame(store, 100, 600, 700), 1);
        EXPECT_EQ(PlayGame(store, 900, 400, 300), 2);
        EXPECT_EQ(store.FinishedGameRank(), 2) << "saved at once: the rank is known";
        EXPECT_TRUE(store.HasBestScore());
        EXPECT_EQ(store.BestScore(), 700);
        EXPECT_EQ(store.LastScore(), 300);
    }
    App::ScoreTable table;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable(Read(folder / "scores.json"), table, reason)) << reason;
    ASSERT_EQ(table.games.size(), 2u);
    EXPECT_EQ(table.games[0].score, 700);
    EXPECT_EQ(table.games[0].explodeCount[1], 3);
    EXPECT_EQ(table.lastScore, 300);

    // The best run: the generator's state the game was built with, then the game's masks from
    // the frame it was built in (0), nothing of the title before it.
    App::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(Read(folder / "best-run.txt"), error)) << error;
    ASSERT_TRUE(script.hasGame);
    EXPECT_TRUE(script.randomAt.empty());
    EXPECT_EQ(script.changes.front().frame, 0);
    EXPECT_EQ(script.changes.front().mask, 0x8) << "the buttons held when the game was built";
    for (int k = 1; k < 600; ++k) EXPECT_EQ(script.MaskAt(k), GameMask(k)) << "game frame " << k;
    EXPECT_EQ(script.MaskAt(600), 0x20) << "the last frame's buttons";
    EXPECT_EQ(script.version, App::CurrentScriptVersion);
    EXPECT_EQ(script.changes.back().frame, 600 + App::BestRunResultsFrames - 1);
    EXPECT_EQ(script.changes.back().mask, 0) << "the buttons are let go before the end";
    EXPECT_TRUE(script.hasEnd);
    EXPECT_EQ(script.endFrame, 600 + App::BestRunResultsFrames) << "the replay ends after the results";

    // A new session reads both back; the demonstration is the saved game.
    App::ProfileStore again(folder.string());
    again.Open();
    EXPECT_EQ(again.BestScore(), 700);
    EXPECT_EQ(again.LastScore(), 300);
    const Framework::DemoRun* demo = again.Demo();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->start.state, script.gameStart.state);
    EXPECT_EQ(demo->start.increment, script.gameStart.increment);
    EXPECT_EQ(demo->MaskAt(0), 0x8);
    for (int k = 1; k < 600; ++k) ASSERT_EQ(demo->MaskAt(k), GameMask(k)) << "game frame " << k;
    EXPECT_EQ(demo->MaskAt(600), 0x20);
    EXPECT_EQ(demo->MaskAt(100000) & 0x1000, 0) << "a demonstration never presses Escape";
    EXPECT_EQ(demo->lastFrame, 600 + App::BestRunResultsFrames) << "the demonstration plays to the run's end";
}

// A best run says the town (and day) its game was played in, so it replays and shows there; a
// game of town 1 is saved as every best run was before there were towns.
TEST_F(ProfileTest, TheBestRunKeepsItsTownAndDay) {
    const Framework::Town towns[3] = {
        {1, "Resource/level/01.fmf", Framework::Rc::mapchip, Framework::Rc::background},
        {2, "Resource/level/02.fmf", Framework::Rc::mapchip, Framework::Rc::background},
        {3, "Resource/level/03.fmf", Framework::Rc::mapchip, Framework::Rc::background},
    };
    Framework::UseTownsForTesting(towns, 3);
    const struct {
        Framework::GameChoice choice;
        const char* lines;
    } cases[] = {
        {{1, false, {}}, ""},
        {{3, false, {}}, "town 3\n"},
        {{2, true, {2027, 1, 4}}, "town 2\nday 2027-01-04\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const fs::path folder = root / ("p" + std::to_string(n++));
        {
            App::ProfileStore store(folder.string());
            store.Open();
            ASSERT_EQ(PlayGame(store, 100, 600, 700, &c.choice), 1);
        }
        // Each town's best run is kept in its own file, headed by its town (and day).
        const std::string run = Read(folder / App::BestRunFileName(c.choice.town));
        const std::string versionLine = "version " + std::to_string(App::CurrentScriptVersion) + "\n";
        const std::size_t version = run.find(versionLine);
        ASSERT_NE(version, std::string::npos) << run;
        EXPECT_EQ(run.substr(version + versionLine.size(), std::string(c.lines).size() + 5), std::string(c.lines) + "game ")
            << run;
        App::InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(run, error)) << error;
        EXPECT_EQ(script.Choice(), c.choice);
        App::ProfileStore again(folder.string());
        again.Open();
        // The title's demonstration is town 1's ordinary best run; the others are raced and replayed.
        const Framework::DemoRun* demo = again.Demo();
        if (c.choice.town == 1 && !c.choice.daily) {
            ASSERT_NE(demo, nullptr);
            EXPECT_EQ(demo->town, 1);
        }
        const Framework::DemoRun* best = again.BestRun(c.choice.town);
        ASSERT_NE(best, nullptr) << "town " << c.choice.town;
        EXPECT_EQ(best->town, c.choice.town) << "the run plays in its own town";
    }
    Framework::UseTownsForTesting(nullptr, 0);
}

// A saved game does not depend on how long loading and the title took before it: the same game
// built at another frame of the program is saved as the same file.
TEST_F(ProfileTest, TheBestRunIsTheSameWheneverItsGameWasBuilt) {
    std::string runs[3];
    // 1 is the shortest wait PlayGame can act out: a single title frame, which also carries the
    // title's press.
    const int builtAt[3] = {1, 100, 5000};
    for (int i = 0; i < 3; ++i) {
        const fs::path folder = root / std::to_string(i);
        App::ProfileStore store(folder.string());
        store.Open();
        // The generator's state goes into the file, so it is set to the same value before each
        // game. Otherwise the 'game' lines would differ for a reason that has nothing to do with
        // the frame of building.
        Platform::SetRandomState({0x1234, 0x77});
        ASSERT_EQ(PlayGame(store, builtAt[i], 700, 900), 1);
        const std::string text = Read(folder / "best-run.txt");
        runs[i] = text.substr(text.find("\ngame "));  // after the comments, which hold the date
    }
    EXPECT_EQ(runs[1], runs[0]);
    EXPECT_EQ(runs[2], runs[0]);
    // The state and increment are written with sixteen hexadecimal digits. Then come the mask held
    // at building as frame 0 and the first of GameMask's as frame 1.
    EXPECT_EQ(runs[0].rfind("\ngame 0x0000000000001234 0x0000000000000077\n0 0x8\n1 0x10\n", 0), 0u) << runs[0];
}

TEST_F(ProfileTest, ADamagedTableIsSetAsideAndANewOneStarted) {
    // Valid up to the middle of its first game, like a file whose writing was cut short. Its last
    // score of 12 must not be taken over either.
    const std::string damaged = "{\"version\": 1, \"lastScore\": 12, \"games\": [{\"score\": ";
    {
        std::ofstream(root / "scores.json") << damaged;
    }
    App::ProfileStore store(root.string());
    store.Open();
    // A damaged table does not stop saving: the store goes on with an empty one, so the next game
    // has rank 1.
    EXPECT_TRUE(store.Keeps());
    EXPECT_FALSE(store.HasBestScore());
    EXPECT_EQ(PlayGame(store, 50, 100, 400), 1);

    std::vector<fs::path> asides;
    for (const auto& item : fs::directory_iterator(root)) {
        // The end of the name is chosen by the store, so the file is looked for by its prefix.
        if (item.path().filename().string().rfind("scores.json.damaged-", 0) == 0) asides.push_back(item.path());
    }
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(Read(asides[0]), damaged) << "kept as it was";
    App::ScoreTable table;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable(Read(root / "scores.json"), table, reason)) << reason;
    ASSERT_EQ(table.games.size(), 1u);
    EXPECT_EQ(table.games[0].score, 400);

    // Damaged again: a second name, the first aside untouched.
    { std::ofstream(root / "scores.json") << "garbage"; }
    App::ProfileStore third(root.string());
    third.Open();
    int count = 0;
    for (const auto& item : fs::directory_iterator(root)) {
        count += item.path().filename().string().rfind("scores.json.damaged-", 0) == 0 ? 1 : 0;
    }
    // The two files are set aside shortly after one another, so the chosen names must differ even
    // then.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Read(asides[0]), damaged);
}

// A table another program wrote (its own key order, an escape, keys of its own) is the player's
// table: its games stay on the title, a new game joins them, and its own keys are written back.
TEST_F(ProfileTest, ATableOfAnotherWriterIsKeptAndItsOwnKeysWrittenBack) {
    const std::string other =
        "{\"games\": [{\"date\": \"No\\u00ebl\", \"score\": 900, \"bonus\": 5, \"giftCount\": [1, 0, 0], "
        "\"explodeCount\": [0, 9, 0], \"player\": \"Ann\"}, {\"score\": 100, \"bonus\": 0, \"explodeCount\": [0, 1, 0], "
        "\"giftCount\": [0, 0, 0], \"date\": \"2026-12-25T10:00:00Z\"}], \"lastScore\": 100, \"version\": 1, "
        "\"synced\": {\"at\": 1735000000}}";
    { std::ofstream(root / "scores.json") << other; }
    App::ProfileStore store(root.string());
    store.Open();
    ASSERT_TRUE(store.HasBestScore());
    EXPECT_EQ(store.BestScore(), 900);
    EXPECT_EQ(store.LastScore(), 100);
    EXPECT_EQ(PlayGame(store, 50, 100, 400), 2);
    for (const auto& item : fs::directory_iterator(root)) {
        EXPECT_NE(item.path().filename().string().rfind("scores.json.damaged-", 0), 0u) << "nothing is set aside";
    }
    const std::string written = Read(root / "scores.json");
    const std::string best = "    {\"score\": 900, \"bonus\": 5, \"explodeCount\": [0, 9, 0], \"giftCount\": [1, 0, 0], "
                             "\"date\": \"No\xC3\xABl\", \"player\": \"Ann\"},\n";
    EXPECT_EQ(written.rfind("{\n  \"version\": 2,\n  \"lastScore\": 400,\n  \"games\": [\n" + best, 0), 0u) << written;
    const std::string end = "  ],\n  \"towns\": [],\n  \"daily\": [],\n  \"synced\": {\"at\":1735000000}\n}\n";
    ASSERT_GE(written.size(), end.size());
    EXPECT_EQ(written.substr(written.size() - end.size()), end) << written;
    App::ScoreTable table;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable(written, table, reason)) << reason;
    ASSERT_EQ(table.games.size(), 3u);
    EXPECT_EQ(table.games[1].score, 400);
    EXPECT_TRUE(table.games[1].kept.empty());
    EXPECT_EQ(table.games[2].score, 100);
}

// The title of the runs below: PLAY (a scene's own) or a saved game builds the game scene.
class ProbeTitle : public FrameworkFixtures::ProbeScene {
public:
    using ProbeScene::ProbeScene;
    bool CanStartGame() const override { return true; }
    Framework::SceneBase* StartGame() override { return makeGame(); }
    std::function<Framework::SceneBase*()> makeGame;
};

// The first scene of the runs below.
std::function<Framework::SceneBase*()> firstProbeScene;
Framework::SceneBase* CreateFirstProbeScene(const Framework::SceneContext&) { return firstProbeScene(); }

// Each frame's buttons for the profile's record of a game, as the program's hooks give them.
class ObservingHooks : public Framework::FrameHooks {
public:
    explicit ObservingHooks(App::ProfileStore* store) : store_(store) {}
    void InputRead(Framework::Application& app, int mask) override {
        if (store_ != nullptr) store_->ObserveFrame(app.frameCounter, mask);
    }

private:
    App::ProfileStore* store_;
};

// A live game on the devices with the first pad's button 9 (its left-stick click, which sets
// Escape's bit) held in some of its frames, and its Z presses as its score. Live, the pad's
// button ends nothing; the best run saved from the game keeps the presses and replays to the
// same score and to its end, in whichever frames of the game the button is held.
TEST_F(ProfileTest, ALivePadsButtonNineIsSavedAndReplaysToTheSameScore) {
    constexpr int GameFrames = 150;  // the game's time; its results follow
    struct Case {
        const char* label;
        int padFrom, padTo;  // game frames with the pad's button 9 held
    };
    const Case cases[] = {{"early in the game", 20, 45}, {"held over a press of Z", 70, 100},
                          {"to the game's last frame", GameFrames - 30, GameFrames}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(root / "live");
        Platform::UseBackend(Platform::BackendKind::Recording);
        Platform::Recording::Reset();
        App::ProfileStore store((root / "live").string());
        store.Open();
        std::vector<std::string> log;
        struct Played {
            int score = 0;      // Z presses x 100
            int lastFrame = -1;  // the game's last frame that ran
        };
        Played live;
        Played replayed;
        // The game: it counts Z presses until its time is up, then shows its results.
        auto makeGame = [&](Played& played, bool onDevices) -> Framework::SceneBase* {
            if (theApp->sceneContext.records != nullptr) theApp->sceneContext.records->GameCreated();
            auto* game = new FrameworkFixtures::ProbeScene("game", log);
            game->onUpdate = [&played, onDevices, &c](FrameworkFixtures::ProbeScene& g) -> Framework::SceneBase* {
                const int k = g.frameCount + 1;  // the game's frame (0 built it)
                played.lastFrame = k;
                if (k <= GameFrames && g.input.buttons[Framework::Button1].phase == Framework::JustPressed) {
                    played.score += 100;
                }
                if (k == GameFrames && theApp->sceneContext.records != nullptr) {
                    Framework::GameResult result;
                    result.score = played.score;
                    theApp->sceneContext.records->GameFinished(result);
                }
                if (onDevices) {
                    // Read by the next frame: Z pressed every 25 frames, the pad's button 9 held
                    // a while, and the Escape key after the results.
                    Platform::Recording::SetKeyDown(0x2C, (k + 1) % 25 == 0 && k + 1 <= GameFrames);
                    Platform::Recording::SetPadMask(0, k + 1 >= c.padFrom && k + 1 <= c.padTo ? 0x1000 : 0);
                    Platform::Recording::SetKeyDown(0x01, k == GameFrames + App::BestRunResultsFrames + 20);
                }
                return &g;
            };
            return game;
        };
        // One run of a fresh application: live (the store keeps its games) or on a script.
        auto run = [&](App::ProfileStore* records, Framework::InputSource* input, Played& played) {
            FrameworkFixtures::TestApp app;
            app.framePacing = false;
            app.settingsEnabled = false;
            ObservingHooks hooks(records);
            app.hooks = &hooks;
            app.sceneContext.records = records;
            app.inputSource = input;
            app.createFirstScene = &CreateFirstProbeScene;
            firstProbeScene = [&]() -> Framework::SceneBase* {
                auto* title = new ProbeTitle("title", log);
                title->makeGame = [&] { return makeGame(played, input == nullptr); };
                title->onUpdate = [](FrameworkFixtures::ProbeScene& t) -> Framework::SceneBase* {
                    return t.frameCount == 5 ? static_cast<ProbeTitle&>(t).StartGame() : &t;  // PLAY
                };
                return title;
            };
            Framework::RunApplication(app);
            app.hooks = nullptr;
            app.sceneContext.records = nullptr;
            app.inputSource = nullptr;
        };
        run(&store, nullptr, live);
        EXPECT_EQ(live.score, 600) << "six presses of Z in the game";
        EXPECT_EQ(live.lastFrame, GameFrames + App::BestRunResultsFrames + 20) << "live, only the Escape key ended it";

        App::InputScript saved;
        std::string error;
        ASSERT_TRUE(saved.Parse(Read(root / "live" / "best-run.txt"), error)) << error;
        EXPECT_EQ(saved.MaskAt(c.padFrom) & 0x1000, 0x1000) << "the saved run keeps the pad's button";
        EXPECT_TRUE(saved.hasEnd);
        Platform::Recording::Reset();
        App::ScriptInput input(saved);
        run(nullptr, &input, replayed);
        EXPECT_EQ(replayed.score, live.score) << "the replay scores the same";
        EXPECT_EQ(replayed.lastFrame, saved.endFrame) << "and plays to the run's end";
    }
}

TEST_F(ProfileTest, TwoCopiesWritingAtOnceLoseNoGame) {
    constexpr int Writers = 2;
    constexpr int GamesEach = 40;
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w) {
        // `w` is captured by value because the loop changes it, and ends its life, while the
        // thread is running.
        threads.emplace_back([this, w] {
            App::ProfileStore store(root.string());  // its own copy: never saw a title, keeps no run
            store.Open();
            for (int g = 0; g < GamesEach; ++g) {
                Framework::GameResult result;
                // Writer 0 makes 0, 20, 40 and so on, writer 1 makes 10, 30, 50. Together they
                // cover 0 to 790 in steps of ten without a repeat, so a game can be traced by its
                // score alone.
                result.score = 10 * (g * Writers + w);
                store.GameFinished(result);
            }
        });
    }
    // Both stores live inside their threads, so after the joins nothing writes to the folder any
    // more.
    for (std::thread& thread : threads) thread.join();

    App::ScoreTable table;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable(Read(root / "scores.json"), table, reason)) << reason;
    ASSERT_EQ(table.games.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // With 80 games the table must hold 790 down to 700. If one writer overwrote what the
        // other had just added, one of these would be missing and a lower score would move up.
        EXPECT_EQ(table.games[static_cast<std::size_t>(i)].score, 10 * (Writers * GamesEach - 1 - i)) << i;
    }
    for (const auto& item : fs::directory_iterator(root)) {
        const std::string name = item.path().filename().string();
        // No run may appear, since GameCreated was never called, and no scratch file may remain.
        // The lock file is the one thing that stays besides the table.
        EXPECT_TRUE(name == "scores.json" || name == "scores.lock") << "left behind: " << name;
    }
}

TEST_F(ProfileTest, AFolderThatCannotBeMadeMeansPlayingWithoutSaving) {
    // A plain file where a folder should be: no folder can be made inside it, whoever runs this.
    { std::ofstream(root / "file") << "x"; }
    // The capture spans both Open and the finished game, so the count below shows that the message
    // comes once and is not repeated when the game ends.
    testing::internal::CaptureStderr();
    App::ProfileStore store((root / "file" / "tinselwick").string());
    store.Open();
    EXPECT_FALSE(store.Keeps());
    // Without a folder the game can still be played through the store; it just gets no rank.
    EXPECT_EQ(PlayGame(store, 50, 100, 400), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("not saved"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(store.HasBestScore());
}

// Names in `folder` that start with `prefix`.
std::vector<std::string> NamesStarting(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// Walks from character to character: the lead byte gives the length, and the bytes after it must
// start with the bits 10. It looks at form alone; surrogates and overlong forms are covered by the
// exact texts expected in the cases that use them.
bool ValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so three; 0xF0 >> 3 is 30, so four. A
        // continuation byte such as 0x80 fits none of these and gives 0.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The second condition catches a sequence cut off by the end of the text and keeps the
        // inner loop from reading past it.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// Whatever stands where a saved file should be, the start neither blocks nor reads without end:
// the thing is set aside under a new name (kept, never deleted), one line says so, and the next
// finished game is saved in its place.
TEST_F(ProfileTest, SavedFilesThatAreNotSmallRegularFilesAreSetAside) {
    struct Case {
        const char* label;
        const char* file;
        // Puts the obstacle at the given path. A failed ASSERT in it leaves only the lambda, so
        // the case goes on and fails at the checks that follow.
        void (*make)(const fs::path&);
    };
    // A pipe without a writer blocks a plain open for reading, and /dev/zero never ends. The large
    // files are made by resizing a one-byte file, which usually takes hardly any disk space while
    // the reported size is full.
    const Case cases[] = {
        {"table is a folder", "scores.json", [](const fs::path& p) { fs::create_directory(p); }},
        {"table is a named pipe", "scores.json", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"table links to /dev/zero", "scores.json", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"table of 256 MB", "scores.json", [](const fs::path& p) { std::ofstream(p) << "x"; fs::resize_file(p, 256u << 20); }},
        {"run is a folder", "best-run.txt", [](const fs::path& p) { fs::create_directory(p); }},
        {"run is a named pipe", "best-run.txt", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"run links to /dev/zero", "best-run.txt", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"run of 128 MB", "best-run.txt", [](const fs::path& p) { std::ofstream(p) << "x"; fs::resize_file(p, 128u << 20); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A numbered folder for the case, so files set aside by earlier cases are not counted.
        const fs::path folder = root / std::to_string(n++);
        fs::create_directory(folder);
        c.make(folder / c.file);
        testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        App::ProfileStore store(folder.string());
        store.Open();
        const auto took = std::chrono::steady_clock::now() - start;
        const std::string said = testing::internal::GetCapturedStderr();
        // The limit catches a start that reads a large file through. A start that blocks on the
        // pipe would not get here: the test would hang in Open.
        EXPECT_LT(took, std::chrono::seconds(2)) << c.label;
        EXPECT_TRUE(store.Keeps()) << c.label;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.label << ": " << said;
        EXPECT_NE(said.find(c.file), std::string::npos) << c.label << ": " << said;
        EXPECT_EQ(NamesStarting(folder, std::string(c.file) + ".damaged-").size(), 1u) << c.label;
        // Rank 1 shows that the table is new or empty, and the finished game makes the store write
        // both files, including the one whose place was taken.
        EXPECT_EQ(PlayGame(store, 100, 300, 500), 1) << c.label;

        App::ScoreTable table;
        std::string reason;
        ASSERT_TRUE(App::ParseScoreTable(Read(folder / "scores.json"), table, reason)) << c.label << ": " << reason;
        EXPECT_EQ(table.games.size(), 1u) << c.label;
        App::InputScript script;
        std::string error;
        EXPECT_TRUE(fs::is_regular_file(folder / "best-run.txt")) << c.label;
        EXPECT_TRUE(script.Parse(Read(folder / "best-run.txt"), error)) << c.label << ": " << error;
    }
}

// A table from elsewhere whose dates are not UTF-8 (or hold what JSON must escape) is read, and
// written back as UTF-8 JSON that reads again.
TEST_F(ProfileTest, TextWrittenBackIsUtf8WhateverWasRead) {
    // Bytes put into the table's date, and what the date must be after the store has written the
    // table again.
    struct Case {
        std::string date;
        const char* written;  // null: as read
    };
    // Stray bytes, a cut sequence, a UTF-16 surrogate and an overlong '/' are each replaced.
    const Case cases[] = {{"\xff\xfe", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                          {"2026-12-24\xc3", "2026-12-24\xEF\xBF\xBD"},
                          {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                          {"\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                          {"caf\xc3\xa9 \xf0\x9f\x8e\x84", nullptr},
                          {std::string(65, '\x80'), nullptr}};
    for (const Case& c : cases) {
        const std::string& date = c.date;
        // The text is put together by hand because the date has to reach the file as raw bytes,
        // which is exactly what the store's own writing prevents.
        const std::string text = "{\"version\": 1, \"lastScore\": 9000, \"games\": [{\"score\": 9000, \"bonus\": 0, "
                                  "\"explodeCount\": [0, 0, 0], \"giftCount\": [0, 0, 0], \"date\": \"" + date + "\"}]}";
        std::ofstream(root / "scores.json", std::ios::binary | std::ios::trunc) << text;
        App::ProfileStore store(root.string());
        store.Open();
        ASSERT_EQ(store.BestScore(), 9000);
        // The table is written again only because a game ends. Its 500 ranks below the 9000, so
        // the entry with the odd date stays at index 0.
        EXPECT_EQ(PlayGame(store, 100, 300, 500), 2);
        const std::string written = Read(root / "scores.json");
        EXPECT_TRUE(ValidUtf8(written)) << written;
        App::ScoreTable table;
        std::string reason;
        ASSERT_TRUE(App::ParseScoreTable(written, table, reason)) << reason << "\n" << written;
        EXPECT_EQ(table.games[0].score, 9000);
        if (c.written != nullptr) {
            EXPECT_EQ(table.games[0].date, c.written);
        } else if (ValidUtf8(date)) {
            EXPECT_EQ(table.games[0].date, date) << "valid text is kept as it is";
        } else {
            // Replacing all 65 stray bytes would take 195. The 63 bytes are 21 whole replacement
            // characters, so the cut falls between characters and not inside one.
            EXPECT_EQ(table.games[0].date.size(), 63u) << "replaced up to the longest text read back";
        }
    }
}

// Another copy of the game holding the lock costs a bounded wait, at the start and at the end of
// a game; the table is left untouched and stderr says what was not saved.
TEST_F(ProfileTest, TheLockIsWaitedForABoundedTime) {
    {
        App::ProfileStore store(root.string());
        store.Open();
        // Leaves a table with one game of 500 and the lock file for the steps below.
        EXPECT_EQ(PlayGame(store, 100, 300, 500), 1);
    }
    const std::string before = Read(root / "scores.json");
    // Opened without O_CREAT, so this works only if the lock file stays behind when its store is
    // gone.
    const int holder = ::open((root / "scores.lock").c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    // A flock lock belongs to the open file description, so this descriptor keeps the store out
    // although both are in the same process.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    struct Case {
        const char* label;
        bool lockedAtStart;
        const char* said;
    };
    const Case cases[] = {{"at the start", true, "scores are not saved this time"},
                          {"when the game ends", false, "this game (800 points) was not saved"}};
    for (const Case& c : cases) {
        if (!c.lockedAtStart) {
            // The first case leaves the lock held. The second needs a start that succeeds, so the
            // lock is let go here and taken again between Open and the end of the game.
            ASSERT_EQ(::flock(holder, LOCK_UN), 0);
        }
        // The second argument is the longest wait in milliseconds, kept short here; the lower
        // limit on the time below is the same 300.
        App::ProfileStore store(root.string(), 300);
        testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        store.Open();
        if (!c.lockedAtStart) {
            ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        }
        EXPECT_EQ(store.Keeps(), !c.lockedAtStart) << c.label;
        // 800 would beat the stored 500, so rank 0 and the unchanged file show that the game was
        // refused for the lock and not for its score.
        EXPECT_EQ(PlayGame(store, 100, 300, 800), 0) << c.label;
        const auto took = std::chrono::steady_clock::now() - start;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_LT(took, std::chrono::seconds(3)) << c.label;
        // The lower limit shows that the store really waits for the lock, the upper one that it
        // gives up in the end.
        EXPECT_GE(took, std::chrono::milliseconds(300)) << c.label;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.label << ": " << said;
        EXPECT_NE(said.find("scores.lock"), std::string::npos) << c.label << ": " << said;
        EXPECT_EQ(Read(root / "scores.json"), before) << c.label;
    }
    ::close(holder);
}

// Scratch files of copies that died while writing are removed under the lock; those of a process
// that is still there are not.
TEST_F(ProfileTest, ScratchFilesOfDeadCopiesAreCleared) {
    // A child that ends at once supplies a process id that was real and is now free.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips the exit handlers and stream buffers copied from the parent, so the child prints
    // and cleans up nothing of the test program's.
    if (child == 0) ::_exit(0);
    // Until it is waited for, an ended child still counts as an existing process, and its files
    // would rightly be kept.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    // The parent stands for another copy of the game that is still running.
    const std::string alive = std::to_string(::getppid());
    // The last name has no process id and no saved file's name in front. It is spelled as a
    // std::string because the elements of the list must have one type, and the others are sums of
    // strings.
    for (const std::string& name : {"scores.json.new-" + dead, "best-run.txt.new-" + dead,
                                    "best-run.txt.pending.new-" + dead, "scores.json.new-" + alive, std::string("notes.new-x")}) {
        std::ofstream(root / name) << "half";
    }
    App::ProfileStore store(root.string());
    store.Open();
    EXPECT_FALSE(fs::exists(root / ("scores.json.new-" + dead)));
    EXPECT_FALSE(fs::exists(root / ("best-run.txt.new-" + dead)));
    EXPECT_FALSE(fs::exists(root / ("best-run.txt.pending.new-" + dead)));
    EXPECT_TRUE(fs::exists(root / ("scores.json.new-" + alive))) << "a living process's file";
    EXPECT_TRUE(fs::exists(root / "notes.new-x")) << "not a scratch file of ours";
}

// A best run left pending by a copy that stopped while saving: put in place when the table
// holds its game (the table was written), dropped when it does not (the table was not).
TEST_F(ProfileTest, APendingBestRunIsSettledAtTheNextStart) {
    {
        App::ProfileStore store(root.string());
        store.Open();
        EXPECT_EQ(PlayGame(store, 100, 300, 700), 1);
    }
    // A run the program really saved, so the pending files below are usable scripts and only their
    // headers decide.
    const std::string run = Read(root / "best-run.txt");
    App::ScoreTable table;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable(Read(root / "scores.json"), table, reason)) << reason;
    // The store stamps the date itself when the game ends, so the only way to name the game
    // exactly is to read the date back from the table.
    const std::string date = table.games[0].date;

    struct Case {
        const char* label;
        std::string header;
        bool putInPlace;
    };
    // A pending run belongs to a game by score and date together: the right score with another
    // date is dropped, as is a score of 900 that the table does not hold.
    const Case cases[] = {
        {"the table's best game", "pending 700 " + date + "\n", true},
        {"a game the table never got", "pending 900 " + date + "\n", false},
        {"another date", "pending 700 2020-01-01T00:00:00Z\n", false},
        {"no header", "", false},
    };
    for (const Case& c : cases) {
        // The first case replaces the best run, so it is put back before each case.
        std::ofstream(root / "best-run.txt", std::ios::trunc) << run;
        // The extra comment line makes the pending run differ from the saved one; otherwise the
        // last check could not tell which of them is in place.
        const std::string pending = c.header + "# the new run\n" + run;
        std::ofstream(root / "best-run.txt.pending", std::ios::trunc) << pending;
        App::ProfileStore store(root.string());
        store.Open();
        EXPECT_FALSE(fs::exists(root / "best-run.txt.pending")) << c.label;
        // The header serves only to settle the run and must not reach best-run.txt: what is put in
        // place is the pending text from behind it.
        EXPECT_EQ(Read(root / "best-run.txt"), c.putInPlace ? pending.substr(c.header.size()) : run) << c.label;
    }
}

// Lines that an input script refuses: the message names the line and shows the file's bytes
// only as printable text.
TEST(InputScriptErrors, RefusedLinesAreNamedAndShownSafely) {
    struct Case {
        std::string text;
        std::string said;
    };
    // 2147483648 is one more than the largest 32-bit int, and 0x1 followed by sixteen zeros needs
    // 65 bits. The plain 12 is refused because states are written with 0x.
    const Case cases[] = {
        {"0 0x0\n2147483648 0x1\n", "line 2: frame 2147483648 is too large (at most 2147483647)"},
        {"random 99999999999 0x1 0x1\n", "line 1: frame 99999999999 is too large"},
        {"0 0x0\n5 \x1b[2J\n", "line 2: mask '\\x1B[2J' is not hexadecimal"},
        {"7 0x1\n\x1b]0;title\x07 0x2\n", "line 2: expected 'FRAME MASK'"},
        {"0 0x0\n" + std::string(5000, '1') + " 0x1\n", "line 2: longer than 4096 characters"},
        {"# note\n" + std::string(1u << 20, ' ') + "\n", "line 2: longer than 4096 characters"},
        {"game 0x1\n", "line 1: expected 'game STATE INCREMENT'"},
        {"game 12 0x1\n", "line 1: expected 'game STATE INCREMENT'"},
        {"game 0x1 0x10000000000000000\n", "line 1: expected 'game STATE INCREMENT'"},
        {"game 0x1 0x3\n0 0x0\ngame 0x1 0x3\n", "line 3: a script holds one game"},
        {"game 0x1 0x3\nrandom 9 0x1 0x3\n", "line 2: a script with a 'game' line counts its frames from its game"},
        {"random 9 0x1 0x3\ngame 0x1 0x3\n", "line 2: a script with a 'game' line counts its frames from its game"},
    };
    for (const Case& c : cases) {
        App::InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.said;
        // Only the start of the message is compared, so it may go on after the expected part.
        EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
        // Printable ASCII only: an escape sequence in a script would otherwise act on the terminal
        // that shows the message.
        for (const char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << error;
    }
    App::InputScript script;
    std::string error;
    EXPECT_TRUE(script.Parse("0 0x0\n2147483647 0x1\n", error)) << error << ": the largest frame is read";
    EXPECT_EQ(script.changes.back().frame, 2147483647);
}

TEST(ProfileFolder, FollowsXdgDataHomeThenHome) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied at once, because setenv may overwrite what the getenv pointers refer to. Afterwards
    // the pointers are only compared with null, to tell an unset variable from an empty one.
    const std::string data = savedData != nullptr ? savedData : "";
    const std::string home = savedHome != nullptr ? savedHome : "";
    ::setenv("XDG_DATA_HOME", "/data/here", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(App::DefaultProfileFolder(), "/data/here/tinselwick");
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    // A relative XDG_DATA_HOME is treated as if it were unset, so the folder never depends on
    // where the program was started.
    EXPECT_EQ(App::DefaultProfileFolder(), "/home/someone/.local/share/tinselwick");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(App::DefaultProfileFolder(), "/home/someone/.local/share/tinselwick");
    // Both branches return int, so the conditional can stand as a statement. An unset variable is
    // removed again rather than left empty, for the tests that follow in the same process.
    savedData != nullptr ? ::setenv("XDG_DATA_HOME", data.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome != nullptr ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

TEST(InputScriptRandom, RandomLinesAreReadAndChecked) {
    App::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("random 68 0x0123456789abcdef 0x11\n100 0x10\n", error)) << error;
    ASSERT_EQ(script.randomAt.size(), 1u);
    EXPECT_EQ(script.randomAt[0].frame, 68);
    EXPECT_EQ(script.randomAt[0].state, 0x0123456789abcdefull);
    EXPECT_EQ(script.randomAt[0].increment, 0x11u);
    EXPECT_NE(script.RandomAtFrame(68), nullptr);
    // A random line holds for its own frame only, unlike a mask, which stays until the next
    // change.
    EXPECT_EQ(script.RandomAtFrame(69), nullptr);
    // In turn: one number missing, a state without 0x, a frame that is no number, an increment
    // over 64 bits, and the same frame given twice.
    const char* bad[] = {"random 68 0x1\n", "random 68 12 0x1\n", "random x 0x1 0x1\n",
                         "random 5 0x1 0x10000000000000000\n", "random 9 0x1 0x1\nrandom 9 0x1 0x1\n"};
    for (const char* text : bad) EXPECT_FALSE(script.Parse(text, error)) << text;
}

TEST(InputScriptGame, AGameLineIsReadWhereverItStands) {
    // The same script with its 'game' line first and last. The state has its top bit set, so
    // reading it as a signed number would fail.
    for (const char* text : {"game 0xfedcba9876543210 0x2b\n0 0x8\n5 0x10\n", "0 0x8\n5 0x10\ngame 0xfedcba9876543210 0x2b\n"}) {
        App::InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(text, error)) << error;
        EXPECT_TRUE(script.hasGame);
        EXPECT_EQ(script.gameStart.state, 0xfedcba9876543210ull);
        EXPECT_EQ(script.gameStart.increment, 0x2bu);
        EXPECT_EQ(script.MaskAt(5), 0x10);
        // The same object parses a second text here, so Parse has to clear what the first one
        // left.
        ASSERT_TRUE(script.Parse("0 0x8\n", error)) << error;
        EXPECT_FALSE(script.hasGame) << "a script read again forgets the game";
    }
}

// A saved run is shown only when it is a game the program could have saved: bounded, starting
// a game, launching it. What it costs follows its changes, never its frame numbers.
struct RunCase {
    const char* name;
    const char* text;
    const char* why;  // empty: accepted
};

TEST(BestRunCheck, OnlyABoundedRunThatStartsAndLaunchesAGameIsShown) {
    // In the runs of the whole program 68 presses PLAY, the 'random' line at 100 marks the
    // building of the game and 168 launches it, 68 frames in. A 'game' run counts from the
    // building, so 11000 there is 10900 here. Forty minutes of pause are 144000 frames at 60 a
    // second, from 500 to 144500.
    const RunCase cases[] = {
        {"a whole game", "68 0x10\n69 0x0\nrandom 100 0x1 0x3\n168 0x10\n169 0x0\n11000 0x1000\n", ""},
        {"a game with forty minutes of pauses",
         "68 0x10\n69 0x0\nrandom 100 0x1 0x3\n168 0x10\n169 0x0\n500 0x800\n501 0x0\n144500 0x800\n144501 0x0\n"
         "155500 0x1000\n", ""},
        {"the last frame at the largest frame number",
         "68 0x10\n69 0x0\nrandom 100 0x1 0x3\n168 0x10\n169 0x0\n2147483647 0x1000\n", "longer than a game"},
        {"frames 0 to the largest frame number", "0 0x10\n1 0x0\nrandom 2 0x1 0x3\n3 0x10\n2147483647 0x0\n",
         "longer than a game"},
        {"150,000,000 frames", "68 0x10\n69 0x0\nrandom 100 0x1 0x3\n168 0x10\n150000100 0x0\n",
         "longer than a game"},
        {"the game built after a long wait", "68 0x10\n69 0x0\nrandom 9000000 0x1 0x3\n9000068 0x10\n9000069 0x0\n",
         "longer than a game"},
        {"never presses Z", "random 100 0x1 0x3\n200 0x8\n300 0x0\n5000 0x1000\n", "never presses PLAY"},
        {"Z held from before the title", "0 0x10\nrandom 100 0x1 0x3\n5000 0x1000\n", "never launched"},
        {"PLAY but no launch", "68 0x10\n69 0x0\nrandom 100 0x1 0x3\n200 0x8\n5000 0x1000\n", "never launched"},
        {"no game at all", "68 0x10\n69 0x0\n", "no game"},
        // The game alone: its frames count from the frame it is built in.
        {"a game run", "game 0x1 0x3\n0 0x8\n68 0x10\n69 0x0\n10900 0x1000\n", ""},
        {"a game run with forty minutes of pauses",
         "game 0x1 0x3\n68 0x10\n69 0x0\n400 0x800\n401 0x0\n144400 0x800\n144401 0x0\n155400 0x1000\n", ""},
        {"a game run to the largest frame number", "game 0x1 0x3\n68 0x10\n69 0x0\n2147483647 0x1000\n",
         "longer than a game"},
        {"a game run that never launches", "game 0x1 0x3\n0 0x10\n300 0x8\n10900 0x1000\n", "never launched"},
        {"a game line without buttons", "game 0x1 0x3\n", "no game"},
    };
    for (const RunCase& c : cases) {
        App::InputScript script;
        std::string why;
        // All the texts are valid scripts, so a refusal below comes from the check of the run and
        // not from the syntax.
        ASSERT_TRUE(script.Parse(c.text, why)) << c.name << ": " << why;
        Framework::DemoRun run;
        const bool shown = App::DemoFromScript(script, run, why);
        EXPECT_EQ(shown, c.why[0] == '\0') << c.name;
        if (!shown) {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
            // After a refusal the contents of `run` are not looked at.
            continue;
        }
        // The accepted runs of the whole program build their game at frame 100, while a 'game' run
        // counts from 0 already. This is the offset between script frames and demonstration
        // frames.
        const int built = script.hasGame ? 0 : 100;
        EXPECT_EQ(run.start.increment, 0x3u) << c.name;
        // The demonstration keeps a list of changes and never one entry per frame, so a long pause
        // costs no more than a short one.
        EXPECT_LE(run.changes.size(), script.changes.size()) << c.name;
        EXPECT_EQ(run.lastFrame, script.changes.back().frame - built) << c.name;
        EXPECT_EQ(run.MaskAt(68), 0x10) << c.name << ": the launch, 68 frames after the game was built";
        EXPECT_EQ(run.MaskAt(0), script.MaskAt(built)) << c.name << ": the buttons of the frame it was built in";
        // The accepted scripts end with Escape in their last change; for the first one that is
        // demonstration frame 11000 - 100 = 10900, and the mask there must be 0.
        EXPECT_EQ(run.MaskAt(run.lastFrame), 0) << c.name << ": never Escape";
    }
}

TEST_F(ProfileTest, AnUnusableBestRunIsSetAsideAndNotShown) {
    // PLAY, a game and its launch are all in order, so only the last frame number makes this run
    // unusable.
    const std::string endless = "68 0x10\n69 0x0\nrandom 100 0x1 0x3\n168 0x10\n2147483647 0x0\n";
    {
        std::ofstream(root / "best-run.txt") << endless;
    }
    App::ProfileStore store(root.string());
    ::testing::internal::CaptureStderr();
    store.Open();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot be shown as a demonstration (it is longer than a game)"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(root / "best-run.txt"));
    std::vector<fs::path> asides;
    for (const auto& item : fs::directory_iterator(root)) {
        if (item.path().filename().string().rfind("best-run.txt.unusable-", 0) == 0) asides.push_back(item.path());
    }
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(Read(asides[0]), endless) << "kept as it was";
    const Framework::DemoRun* demo = store.Demo();
    // A missing demonstration passes as well. If there is one, its increment tells it from the
    // refused file, whose 'random' line gives 0x3.
    if (demo != nullptr) {
        EXPECT_NE(demo->start.increment, 0x3u) << "the game's own demonstration, not the set-aside run";
    }
}

// The profile's towns: a game of a town through the store as the program runs one.
class TownProfileTest : public ProfileTest {
protected:
    // Three towns, so that scripts of towns 2 and 3 read (their pictures are town 1's).
    void SetUp() override {
        ProfileTest::SetUp();
        for (int i = 0; i < 3; ++i) towns[i] = {i + 1, "Resource/level/01.fmf", nullptr, nullptr};
        Framework::UseTownsForTesting(towns, 3);
    }
    void TearDown() override {
        Framework::UseTownsForTesting(nullptr, 0);
        ProfileTest::TearDown();
    }
    Framework::Town towns[3];
    // A game through the store as the program runs one: built, launched by Z, its time run out.
    int Play(App::ProfileStore& store, int town, int score, const char* day = "", bool inOwnBlast = true) {
        store.ObserveFrame(100, 0);
        theApp->frameCounter = 100;
        store.GameCreated();
        for (int frame = 101; frame < 400; ++frame) store.ObserveFrame(frame, frame % 20 < 3 ? 0x10 : 0x4);
        theApp->frameCounter = 400;
        Framework::FinishedGame game;
        game.result.score = score;
        game.result.giftCount[0] = 25;
        game.feats.sleighInOwnBlast = inOwnBlast;
        game.choice.town = town;
        game.choice.daily = day[0] != '\0';
        if (game.choice.daily) {
            EXPECT_TRUE(Framework::ParseDayDate(day, game.choice.day)) << day;
        }
        return store.GameFinishedIn(game);
    }
    static fs::path Fixture(const char* name) { return fs::path(TW_SOURCE_DIR) / "tests/fixtures/scores-v1" / name; }
    static App::ScoreEntry Game(int score, const char* date) {
        App::ScoreEntry entry;
        entry.score = score;
        entry.date = date;
        return entry;
    }
};

// A version-1 profile opens with its games as town 1's; a game of town 2 then saves the table
// as version 2 with every one of those games, and its best run in town 2's own file, headed by
// its town, leaving town 1's run as it was.
TEST_F(TownProfileTest, AVersionOneProfileKeepsItsGamesAndATownTwoGameGetsItsOwnRun) {
    fs::copy_file(Fixture("full.json"), root / "scores.json");
    const fs::path townOneRun = fs::path(TW_SOURCE_DIR) / "tests/fixtures/best-runs/gift-then-bomb.txt";
    fs::copy_file(townOneRun, root / "best-run.txt");
    App::ProfileStore store(root.string());
    store.Open();
    EXPECT_EQ(store.TownGamesKept(1), 10);
    EXPECT_EQ(store.Standing(1).best, 7700);
    EXPECT_EQ(store.TownGamesKept(2), 0);

    EXPECT_EQ(Play(store, 2, 5200), 1);
    const std::string table = Read(root / "scores.json");
    App::ScoreTable read;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable(table, read, reason)) << reason;
    App::ScoreTable before;
    ASSERT_TRUE(App::ParseScoreTable(Read(Fixture("full.json")), before, reason)) << reason;
    ASSERT_EQ(read.games.size(), before.games.size());
    for (std::size_t i = 0; i < read.games.size(); ++i) {
        EXPECT_EQ(read.games[i].score, before.games[i].score);
        EXPECT_EQ(read.games[i].date, before.games[i].date);
    }
    ASSERT_EQ(read.GamesOf(2).size(), 1u);
    EXPECT_EQ(read.GamesOf(2)[0].score, 5200);
    const Framework::TownStanding two = store.Standing(2);
    EXPECT_EQ(two.medal, Framework::SilverMedal);
    EXPECT_EQ(two.goals, 0u) << "town 2's goals: no one blast of 3, no broken hearts, a blast";
    EXPECT_EQ(Read(root / "best-run.txt"), Read(townOneRun));
    const std::string run = Read(root / App::BestRunFileName(2));
    EXPECT_NE(run.find("\nversion "), std::string::npos);
    EXPECT_NE(run.find("\ntown 2\n"), std::string::npos) << run;
    EXPECT_EQ(run.find("\nday "), std::string::npos);
    EXPECT_LT(run.find("\ntown 2\n"), run.find("\ngame ")) << "its town heads the game";
    // Read back as --input and the title read it, it is a game of town 2.
    App::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(run, error)) << error;
    EXPECT_EQ(script.Choice().town, 2);
    EXPECT_FALSE(script.Choice().daily);
    Framework::DemoRun demo;
    ASSERT_TRUE(App::DemoFromScript(script, demo, error)) << error;
    EXPECT_EQ(demo.town, 2);
    EXPECT_FALSE(fs::exists(root / (App::BestRunFileName(2) + ".pending")));
}

// Goals and medals are earned once and kept; a daily game stands for its day and its town.
TEST_F(TownProfileTest, MedalsGoalsAndDailyBestsAreKept) {
    {
        App::ProfileStore store(root.string());
        store.Open();
        Play(store, 1, 2500, "", false);
        Play(store, 1, 600, "2027-01-04", true);
        Play(store, 3, 100, "2027-01-05", true);
    }
    App::ProfileStore store(root.string());
    store.Open();
    const Framework::TownStanding one = store.Standing(1);
    EXPECT_EQ(one.medal, Framework::BronzeMedal);
    EXPECT_EQ(one.goals, 0b110u) << "20 gifts to singles and no blast, from the first game";
    EXPECT_EQ(one.best, 2500);
    ASSERT_EQ(store.DailyBestsKept(), 2);
    EXPECT_EQ(store.DailyBestAt(0)->day, "2027-01-05");
    EXPECT_EQ(store.DailyBestAt(0)->town, 3);
    EXPECT_EQ(store.DailyBestAt(1)->score, 600);
    EXPECT_EQ(store.DailyBestAt(2), nullptr);
    ASSERT_NE(store.TownGame(1, 1), nullptr);
    EXPECT_EQ(store.TownGame(1, 1)->day, "2027-01-04");
    EXPECT_EQ(store.TownGame(1, 2), nullptr);
    const std::string run = Read(root / App::BestRunFileName(3));
    EXPECT_NE(run.find("\ntown 3\nday 2027-01-05\n"), std::string::npos) << run;
    App::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(run, error)) << error;
    EXPECT_TRUE(script.Choice().daily);
    EXPECT_EQ(script.Choice().town, 3);
    EXPECT_EQ(Framework::FormatDayDate(script.Choice().day), "2027-01-05");
}

struct PendingCase {
    const char* what;
    bool tableHoldsItsGame;
    bool runInPlace;
};

// A town's best run left pending by a kill between its two renames is put in place at the next
// start when the table holds its game, and dropped when the table never got it: the table and
// the town's best run never disagree.
TEST_F(TownProfileTest, APendingRunOfATownIsSettledByItsTable) {
    const PendingCase cases[] = {{"the table was written", true, true}, {"the table was not written", false, false}};
    for (const PendingCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::create_directories(root);
        App::ScoreTable table;
        table.EnterIn(2, Game(c.tableHoldsItsGame ? 3000 : 1000, "2027-01-04T10:00:00Z"));
        { std::ofstream(root / "scores.json") << App::FormatScoreTable(table); }
        { std::ofstream(root / (App::BestRunFileName(2) + ".pending")) << "pending 3000 2027-01-04T10:00:00Z\nthe run\n"; }
        App::ProfileStore store(root.string());
        store.Open();
        EXPECT_FALSE(fs::exists(root / (App::BestRunFileName(2) + ".pending")));
        EXPECT_EQ(fs::exists(root / App::BestRunFileName(2)), c.runInPlace);
        if (c.runInPlace) {
            EXPECT_EQ(Read(root / App::BestRunFileName(2)), "the run\n");
        }
        EXPECT_FALSE(fs::exists(root / "best-run.txt")) << "town 1's run is not touched";
    }
}

}  // namespace
