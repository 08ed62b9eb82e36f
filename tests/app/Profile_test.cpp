// The player's saved data: the score table's rules and file, the best run as a script, and the
// profile folder written safely (damaged tables set aside, two writers, unwritable folders).
#include "app/BestRun.cpp"
#include "app/InputScript.cpp"
#include "app/ProfileStore.cpp"
#include "app/ScoreTable.cpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "framework/Application.h"
#include "framework/InputControl.h"

namespace {

namespace fs = std::filesystem;

App::ScoreEntry Entry(int score, int bonus = 0) {
    App::ScoreEntry entry;
    entry.score = score;
    entry.bonus = bonus;
    entry.explodeCount[1] = score / 100;
    entry.giftCount[0] = bonus / 20;
    entry.date = "2026-12-24T18:30:00Z";
    return entry;
}

TEST(ScoreTable, RanksKeepTheTenBestAndTheLastScore) {
    App::ScoreTable table;
    struct Step { int score; int rank; };
    // Equal scores go after the ones already there; an eleventh worst game is not kept.
    const Step steps[] = {{500, 1}, {900, 1}, {500, 3}, {100, 4}, {700, 2}, {0, 6},  {50, 6},
                          {60, 6},  {70, 6},  {80, 6},  {10, 10}, {5, 0},  {1000, 1}};
    for (const Step& step : steps) {
        EXPECT_EQ(table.Enter(Entry(step.score)), step.rank) << "score " << step.score;
        EXPECT_TRUE(table.hasLast);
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
    EXPECT_EQ(read.lastScore, 2000);
    EXPECT_EQ(App::FormatScoreTable(read), text);

    App::ScoreTable empty;
    ASSERT_TRUE(App::ParseScoreTable(App::FormatScoreTable(empty), read, reason)) << reason;
    EXPECT_TRUE(read.games.empty());
    EXPECT_FALSE(read.hasLast);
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
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        savedFrame = theApp->frameCounter;
    }
    void TearDown() override {
        theApp->frameCounter = savedFrame;
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
    }

    static std::string Read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // One finished game through the store as the program runs it: the title seen at frame 28,
    // the game built at frame `built` (the title's frame), its buttons, its end at
    // `built + length`. Each frame's buttons are observed before its scene runs.
    int PlayGame(App::ProfileStore& store, int built, int length, int score) {
        for (int frame = 0; frame <= built; ++frame) store.ObserveFrame(frame, 0, frame >= 28);
        theApp->frameCounter = built;
        store.GameCreated();
        for (int frame = built + 1; frame < built + length; ++frame) {
            store.ObserveFrame(frame, (frame / 7) % 3 == 0 ? 0x10 : 0x4, false);
        }
        theApp->frameCounter = built + length;
        store.ObserveFrame(built + length, 0x20, false);
        Framework::GameResult result;
        result.score = score;
        result.explodeCount[1] = 3;
        return store.GameFinished(result);
    }

    fs::path root;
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

    // The best run: PLAY on the title, the generator's state, then the game's masks from the
    // frame it was built in, shifted to where a replay builds it.
    App::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(Read(folder / "best-run.txt"), error)) << error;
    const int press = 28 + App::BestRunPressAfterTitle;
    const int built = press + App::TitleFadeOutFrames;
    EXPECT_EQ(script.MaskAt(press), 0x10);
    EXPECT_EQ(script.MaskAt(press + 1), 0);
    ASSERT_EQ(script.randomAt.size(), 1u);
    EXPECT_EQ(script.randomAt[0].frame, built);
    for (int k = 1; k < 600; ++k) {
        EXPECT_EQ(script.MaskAt(built + k), (100 + k) / 7 % 3 == 0 ? 0x10 : 0x4) << "game frame " << k;
    }
    EXPECT_EQ(script.MaskAt(built + 600), 0x20) << "the last frame's buttons";
    EXPECT_EQ(script.changes.back().mask, 0x1000) << "the replay ends after the results";

    // A new session reads both back; the demonstration is the saved game.
    App::ProfileStore again(folder.string());
    again.Open();
    EXPECT_EQ(again.BestScore(), 700);
    EXPECT_EQ(again.LastScore(), 300);
    const Framework::DemoRun* demo = again.Demo();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->MaskAt(1), 0x4);
    EXPECT_EQ(demo->MaskAt(600), 0x20);
    EXPECT_EQ(demo->MaskAt(100000) & 0x1000, 0) << "a demonstration never presses Escape";
}

TEST_F(ProfileTest, ADamagedTableIsSetAsideAndANewOneStarted) {
    const std::string damaged = "{\"version\": 1, \"lastScore\": 12, \"games\": [{\"score\": ";
    {
        std::ofstream(root / "scores.json") << damaged;
    }
    App::ProfileStore store(root.string());
    store.Open();
    EXPECT_TRUE(store.Keeps());
    EXPECT_FALSE(store.HasBestScore());
    EXPECT_EQ(PlayGame(store, 50, 100, 400), 1);

    std::vector<fs::path> asides;
    for (const auto& item : fs::directory_iterator(root)) {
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
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Read(asides[0]), damaged);
}

TEST_F(ProfileTest, TwoCopiesWritingAtOnceLoseNoGame) {
    constexpr int Writers = 2;
    constexpr int GamesEach = 40;
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w) {
        threads.emplace_back([this, w] {
            App::ProfileStore store(root.string());  // its own copy: never saw a title, keeps no run
            store.Open();
            for (int g = 0; g < GamesEach; ++g) {
                Framework::GameResult result;
                result.score = 10 * (g * Writers + w);
                store.GameFinished(result);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    App::ScoreTable table;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable(Read(root / "scores.json"), table, reason)) << reason;
    ASSERT_EQ(table.games.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(table.games[static_cast<std::size_t>(i)].score, 10 * (Writers * GamesEach - 1 - i)) << i;
    }
    for (const auto& item : fs::directory_iterator(root)) {
        const std::string name = item.path().filename().string();
        EXPECT_TRUE(name == "scores.json" || name == "scores.lock") << "left behind: " << name;
    }
}

TEST_F(ProfileTest, AFolderThatCannotBeMadeMeansPlayingWithoutSaving) {
    // A plain file where a folder should be: no folder can be made inside it, whoever runs this.
    { std::ofstream(root / "file") << "x"; }
    testing::internal::CaptureStderr();
    App::ProfileStore store((root / "file" / "tinselwick").string());
    store.Open();
    EXPECT_FALSE(store.Keeps());
    EXPECT_EQ(PlayGame(store, 50, 100, 400), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("not saved"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(store.HasBestScore());
}

TEST(ProfileFolder, FollowsXdgDataHomeThenHome) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string data = savedData != nullptr ? savedData : "";
    const std::string home = savedHome != nullptr ? savedHome : "";
    ::setenv("XDG_DATA_HOME", "/data/here", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(App::DefaultProfileFolder(), "/data/here/tinselwick");
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(App::DefaultProfileFolder(), "/home/someone/.local/share/tinselwick");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(App::DefaultProfileFolder(), "/home/someone/.local/share/tinselwick");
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
    EXPECT_EQ(script.RandomAtFrame(69), nullptr);
    const char* bad[] = {"random 68 0x1\n", "random 68 12 0x1\n", "random x 0x1 0x1\n",
                         "random 5 0x1 0x10000000000000000\n", "random 9 0x1 0x1\nrandom 9 0x1 0x1\n"};
    for (const char* text : bad) EXPECT_FALSE(script.Parse(text, error)) << text;
}

// A saved run is shown only when it is a game the program could have saved: bounded, starting
// a game, launching it. What it costs follows its changes, never its frame numbers.
struct RunCase {
    const char* name;
    const char* text;
    const char* why;  // empty: accepted
};

TEST(BestRunCheck, OnlyABoundedRunThatStartsAndLaunchesAGameIsShown) {
    const RunCase cases[] = {
        {"a whole game", "68 0x10\n69 0x0\nrandom 100 0x1 0x3\n168 0x10\n169 0x0\n11000 0x1000\n", ""},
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
    };
    for (const RunCase& c : cases) {
        App::InputScript script;
        std::string why;
        ASSERT_TRUE(script.Parse(c.text, why)) << c.name << ": " << why;
        Framework::DemoRun run;
        const bool shown = App::DemoFromScript(script, run, why);
        EXPECT_EQ(shown, c.why[0] == '\0') << c.name;
        if (!shown) {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
            continue;
        }
        EXPECT_LE(run.changes.size(), script.changes.size()) << c.name;
        EXPECT_EQ(run.lastFrame, 11000 - 100) << c.name;
        EXPECT_EQ(run.MaskAt(68), 0x10) << c.name << ": the launch, 68 frames after the game was built";
        EXPECT_EQ(run.MaskAt(run.lastFrame), 0) << c.name << ": never Escape";
    }
}

TEST_F(ProfileTest, AnUnusableBestRunIsSetAsideAndNotShown) {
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
    if (demo != nullptr) {
        EXPECT_NE(demo->start.increment, 0x3u) << "the game's own demonstration, not the set-aside run";
    }
}

}  // namespace
