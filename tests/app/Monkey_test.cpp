// The random player of --monkey, its option, and the count of whole games in the run report.
// The program's own sources live in app/, outside the game library, so they are compiled in here.
#include "app/CommandLine.cpp"
#include "app/Monkey.cpp"
#include "app/RunReport.cpp"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/GamePlay.h"
#include "scenes/SceneFixture.h"
#include "scenes/Title.h"

namespace {

using App::Monkey;

std::vector<int> Masks(std::uint64_t seed, int frames, bool onTitle) {
    Monkey monkey(seed);
    std::vector<int> masks;
    masks.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) masks.push_back(monkey.NextMask(onTitle));
    return masks;
}

TEST(Monkey, TheSameSeedPlaysTheSameButtonsAndAnotherSeedOthers) {
    EXPECT_EQ(Masks(42, 5000, false), Masks(42, 5000, false));
    EXPECT_NE(Masks(42, 5000, false), Masks(43, 5000, false));
}

TEST(Monkey, PressesEveryPlayButtonButNeverEscapeOrAnyOther) {
    for (std::uint64_t seed : {0ull, 1ull, 20251224ull, 18446744073709551615ull}) {
        int seen = 0;
        int changes = 0;
        const std::vector<int> masks = Masks(seed, 100000, false);
        for (std::size_t i = 0; i < masks.size(); ++i) {
            ASSERT_EQ(masks[i] & ~Monkey::PlayableBits, 0) << "seed " << seed << " frame " << i;
            seen |= masks[i];
            if (i > 0 && masks[i] != masks[i - 1]) ++changes;
        }
        EXPECT_EQ(seen, Monkey::PlayableBits) << "seed " << seed;
        // Short spans: the buttons change on average well within a second.
        EXPECT_GT(changes, 100000 / 60) << "seed " << seed;
    }
}

// On the title only Z passes, and it is pressed afresh again and again, so the title is always
// left soon, and always towards PLAY.
TEST(Monkey, OnTheTitleOnlyConfirmsAndDoesSoSoon) {
    for (std::uint64_t seed : {3ull, 77ull, 9001ull}) {
        const std::vector<int> masks = Masks(seed, 100000, true);
        int lastFreshPress = 0;
        int longestWait = 0;
        for (std::size_t i = 0; i < masks.size(); ++i) {
            ASSERT_EQ(masks[i] & ~Monkey::ConfirmBit, 0) << "seed " << seed << " frame " << i;
            const bool fresh = masks[i] != 0 && (i == 0 || masks[i - 1] == 0);
            if (!fresh) continue;
            longestWait = std::max(longestWait, static_cast<int>(i) - lastFreshPress);
            lastFreshPress = static_cast<int>(i);
        }
        EXPECT_LT(longestWait, 600) << "seed " << seed;  // never ten seconds without confirming
    }
}

}  // namespace

// The real title scene, fed by the monkey, whatever the buttons held when the title came up.
namespace SceneTests {
namespace {

class MonkeyOnTitleTest : public SceneTest {
protected:
    // Plays `playFrames` frames of gameplay buttons into player 1's control, then runs a new
    // title on the monkey's masks (as the program sends them, or unfiltered) until it hands over.
    // The next scene, or the title itself when it did not hand over within `limit` frames.
    Framework::SceneBase* PlayTitle(Monkey& monkey, int playFrames, bool titleRule, int limit = 5000) {
        for (int i = 0; i < playFrames; ++i) control.Advance(monkey.NextMask(false));
        title = std::make_unique<Scene::Title>();
        for (int frame = 0; frame < limit; ++frame) {
            Framework::SceneBase* next = Frame(*title, monkey.NextMask(titleRule));
            if (next != title.get()) {
                handedOver.reset(next);
                return next;
            }
        }
        return title.get();
    }
    void TearDown() override {
        handedOver.reset();
        title.reset();
        SceneTest::TearDown();
    }

    LevelFolder folder{SmallRoom()};
    std::unique_ptr<Scene::Title> title;
    std::unique_ptr<Framework::SceneBase> handedOver;
};

TEST_F(MonkeyOnTitleTest, AlwaysChoosesPlay) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Monkey monkey(seed);
        // Several titles in a row, each after a stretch of play of its own length.
        for (int round = 0; round < 3; ++round) {
            const int playFrames = static_cast<int>((seed * 37 + static_cast<std::uint64_t>(round) * 101) % 300);
            Framework::SceneBase* next = PlayTitle(monkey, playFrames, true);
            ASSERT_NE(next, title.get()) << "seed " << seed << ": the title was never left";
            ASSERT_NE(dynamic_cast<Scene::GamePlay*>(next), nullptr) << "seed " << seed << ": EXIT was chosen";
            EXPECT_EQ(title->menu->current, 0);
        }
    }
}

// Without the title rule the same buttons do choose EXIT now and then: the rule is what keeps
// the run going.
TEST_F(MonkeyOnTitleTest, UnfilteredButtonsWouldSometimesExit) {
    int exits = 0;
    for (std::uint64_t seed = 1; seed <= 40 && exits == 0; ++seed) {
        Monkey monkey(seed);
        if (PlayTitle(monkey, 50, false) == nullptr) ++exits;
    }
    EXPECT_GT(exits, 0);
}

}  // namespace
}  // namespace SceneTests

namespace {

Scene::SceneReport TitleScene() {
    Scene::SceneReport scene;
    scene.scene = "title";
    return scene;
}

Scene::SceneReport GameScene(bool launched, bool finished) {
    Scene::SceneReport scene;
    scene.scene = "gameplay";
    scene.hasGame = true;
    scene.launched = launched;
    scene.finished = finished;
    return scene;
}

TEST(GameTally, CountsEachGameOnceWhenItsClockStartsAndWhenItsTimeRunsOut) {
    const Scene::SceneReport waiting = GameScene(false, false);
    const Scene::SceneReport playing = GameScene(true, false);
    const Scene::SceneReport results = GameScene(true, true);
    struct Case {
        const char* what;
        std::vector<Scene::SceneReport> frames;
        int started, finished;
    };
    const Case cases[] = {
        {"title only", {TitleScene(), TitleScene()}, 0, 0},
        {"waiting for the start", {TitleScene(), waiting, waiting}, 0, 0},
        {"one game, many frames of each state",
         {TitleScene(), waiting, playing, playing, playing, results, results, results, TitleScene()}, 1, 1},
        {"ended during play", {TitleScene(), playing, playing}, 1, 0},
        {"launched on its first frame, twice in a row with a title between",
         {TitleScene(), playing, results, TitleScene(), playing, results, TitleScene(), playing}, 3, 2},
        {"from the loading screen", {Scene::SceneReport{}, TitleScene(), waiting, playing, results}, 1, 1},
    };
    for (const Case& c : cases) {
        App::GameTally tally;
        for (const Scene::SceneReport& frame : c.frames) tally.Observe(frame);
        EXPECT_EQ(tally.started, c.started) << c.what;
        EXPECT_EQ(tally.finished, c.finished) << c.what;
    }
}

TEST(GameTally, ComesLastInTheReport) {
    App::GameTally tally;
    tally.started = 7;
    tally.finished = 6;
    EXPECT_EQ(App::FormatRunReport(120, Scene::SceneReport{}, 0, &tally),
              "{\n  \"frames\": 120,\n  \"scene\": \"none\",\n  \"exitCode\": 0,\n"
              "  \"gamesStarted\": 7,\n  \"gamesFinished\": 6\n}\n");

    const std::string json = App::FormatRunReport(900, GameScene(true, false), 0, &tally);
    EXPECT_NE(json.find("  \"snow\": 0,\n  \"gamesStarted\": 7,\n  \"gamesFinished\": 6\n}\n"), std::string::npos)
        << json;
    EXPECT_EQ(App::FormatRunReport(900, GameScene(true, false), 0).find("games"), std::string::npos);
}

bool Parse(std::vector<const char*> args, App::Options& options, std::string& error) {
    args.insert(args.begin(), "tinselwick");
    return App::ParseCommandLine(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(MonkeyOption, TakesItsSeed) {
    App::Options options;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--monkey", "18446744073709551615", "--record", "r.txt"}, options, error)) << error;
    EXPECT_TRUE(options.hasMonkey);
    EXPECT_EQ(options.monkeySeed, 18446744073709551615ull);

    App::Options inlineForm;
    ASSERT_TRUE(Parse({"--monkey=0"}, inlineForm, error)) << error;
    EXPECT_TRUE(inlineForm.hasMonkey);
    EXPECT_EQ(inlineForm.monkeySeed, 0u);

    App::Options none;
    ASSERT_TRUE(Parse({"--seed", "5"}, none, error)) << error;
    EXPECT_FALSE(none.hasMonkey);
    EXPECT_NE(std::string(App::UsageText()).find("--monkey SEED"), std::string::npos);
}

TEST(MonkeyOption, RejectsABadSeedAndAnInputScriptBeside) {
    struct Case {
        std::vector<const char*> args;
        const char* errorMentions;
    };
    const Case cases[] = {
        {{"--monkey"}, "needs a value"},
        {{"--monkey", "-1"}, "--monkey needs a non-negative whole number"},
        {{"--monkey=12ab"}, "not '12ab'"},
        {{"--monkey", "18446744073709551616"}, "--monkey needs"},
        {{"--monkey", "3", "--input", "in.txt"}, "--monkey and --input cannot be used together"},
        {{"--input=in.txt", "--monkey=3"}, "--monkey and --input cannot be used together"},
    };
    for (const Case& c : cases) {
        App::Options options;
        std::string error;
        EXPECT_FALSE(Parse(c.args, options, error)) << c.errorMentions;
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
    }
}

}  // namespace
