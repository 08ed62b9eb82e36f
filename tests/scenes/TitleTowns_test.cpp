// The title's town chooser: which towns are open, the order Left and Right go through them and
// the town of the day, live play only, and PLAY starting the town chosen.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/DailyTown.h"
#include "framework/TownUnlock.h"
#include "framework/Towns.h"
#include "platform/Recording.h"
#include "scenes/GamePlay.h"
#include "scenes/QuietRecords.h"
#include "scenes/TownFixture.h"
#include "scenes/Title.h"

namespace SceneTests {
namespace {

using Framework::GameChoice;

// The best score of each town's games, as the player's records keep them.
class TownBests final : public QuietRecords {
public:
    // With the default empty map no town has a kept score, so both HasBestScore overloads answer
    // false.
    explicit TownBests(std::map<int, int> bests = {}) : best(std::move(bests)) {}
    bool HasBestScore() const override { return HasBestScore(1); }
    int BestScore() const override { return BestScore(1); }
    bool HasBestScore(int town) const override { return best.count(town) > 0; }
    // A town without an entry scores 0. The lookup goes through at() because operator[] would
    // insert an entry and cannot be used in a const method.
    int BestScore(int town) const override { return best.count(town) > 0 ? best.at(town) : 0; }
    std::map<int, int> best;
};

// Four towns (all with town 1's pictures), for the rule alone.
class FourTowns : public ::testing::Test {
protected:
    // The table handed over is a member of the fixture, so TearDown must replace it with null and
    // 0 before the fixture and its array are destroyed.
    void SetUp() override { Framework::UseTownsForTesting(towns, 4); }
    void TearDown() override { Framework::UseTownsForTesting(nullptr, 0); }
    const Framework::Town towns[4] = {
        {1, "Resource/level/01.fmf", Framework::Rc::mapchip, Framework::Rc::background},
        {2, "Resource/level/02.fmf", Framework::Rc::mapchip, Framework::Rc::background},
        {3, "Resource/level/03.fmf", Framework::Rc::mapchip, Framework::Rc::background},
        {4, "Resource/level/04.fmf", Framework::Rc::mapchip, Framework::Rc::background},
    };
};

TEST_F(FourTowns, EachTownOpensAtTheScoreOfTheTownBefore) {
    EXPECT_EQ(Framework::OpensAtScore(1), 0);
    EXPECT_EQ(Framework::OpensAtScore(2), 3000);
    EXPECT_EQ(Framework::OpensAtScore(3), 3500);
    EXPECT_EQ(Framework::OpensAtScore(4), 4000);
    EXPECT_EQ(Framework::OpensAtScore(9), 4000) << "towns beyond the table ask what its last row asks";
    struct Case {
        const char* what;
        std::map<int, int> bests;
        std::set<int> open;
        // 0 when no town is closed.
        int firstClosed;
    };
    // Each town is judged by the score in the town before it. With 3000 in town 1 and 3499 in town
    // 2, town 2 opens but town 3 misses its 3500, so towns 1 and 2 are open and 3 is the first
    // closed. The last town's own score is not needed: 4000 in town 3 opens town 4.
    const Case cases[] = {
        {"nothing kept yet", {}, {1}, 2},
        {"just short in town 1", {{1, 2999}}, {1}, 2},
        {"exactly the score in town 1", {{1, 3000}}, {1, 2}, 3},
        {"town 2 just short", {{1, 3000}, {2, 3499}}, {1, 2}, 3},
        {"towns 1 and 2 reached", {{1, 5000}, {2, 3500}}, {1, 2, 3}, 4},
        {"every town", {{1, 9000}, {2, 9000}, {3, 4000}}, {1, 2, 3, 4}, 0},
        // A score in a town not open (played with --town) opens nothing beyond it.
        {"town 2 played while closed", {{2, 9000}, {3, 9000}}, {1}, 2},
        {"a gap in the chain", {{1, 9000}, {2, 100}, {3, 9000}}, {1, 2}, 3},
    };
    for (const Case& c : cases) {
        const TownBests records(c.bests);
        std::set<int> open;
        // The loop runs one past each end of the table, so comparing the sets also proves that
        // towns 0 and 5 never count as open.
        for (int town = 0; town <= 5; ++town) {
            if (Framework::TownIsOpen(town, &records)) open.insert(town);
        }
        EXPECT_EQ(open, c.open) << c.what;
        EXPECT_EQ(Framework::FirstClosedTown(&records), c.firstClosed) << c.what;
    }
    EXPECT_TRUE(Framework::TownIsOpen(1, nullptr)) << "without records town 1 is open";
    EXPECT_FALSE(Framework::TownIsOpen(2, nullptr));
}

TEST_F(FourTowns, LeftAndRightGoRoundTheOpenTownsAndTheDay) {
    const TownBests records(std::map<int, int>{{1, 3000}});  // towns 1 and 2 open
    const Framework::DayDate today{2027, 1, 4};
    const GameChoice day = Framework::DailyChoice(today);
    const GameChoice town1{1, false, {}};
    const GameChoice town2{2, false, {}};
    const GameChoice town4{4, false, {}};
    struct Case {
        GameChoice now;
        int direction;
        GameChoice next;
    };
    // Right goes 1, 2, day and back to 1; Left goes the other way. From closed town 4, Right finds
    // no open town above it and reaches the day, while Left drops to 2, the nearest open one
    // below. The last row holds a day choice from an earlier date: it still takes the day's place
    // in the round, so Right leads to town 1.
    const Case cases[] = {
        {town1, +1, town2}, {town2, +1, day},   {day, +1, town1},
        {town1, -1, day},   {day, -1, town2},   {town2, -1, town1},
        {town4, +1, day},   {town4, -1, town2},  // a closed town given by the command line
        {Framework::DailyChoice({2026, 12, 31}), +1, town1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scene::Title::NextChoice(c.now, c.direction, &records, today), c.next)
            << "from town " << c.now.town << (c.now.daily ? " (day)" : "") << " by " << c.direction;
    }
    // Without records: town 1 and the day.
    EXPECT_EQ(Scene::Title::NextChoice(town1, +1, nullptr, today), day);
    EXPECT_EQ(Scene::Title::NextChoice(day, +1, nullptr, today), town1);
}

class TitleTownTest : public TownGameTest {
protected:
    // The base installs the two towns first, because the title made here already works with them.
    void SetUp() override {
        TownGameTest::SetUp();
        MakeTitle(Framework::SceneContext{});
    }
    // The scenes are destroyed before the base withdraws the town table they were made with.
    void TearDown() override {
        next.reset();
        title.reset();
        TownGameTest::TearDown();
    }
    void MakeTitle(Framework::SceneContext context) {
        // Replaces whatever records the caller's context held. The title is given a pointer to the
        // fixture's member, which is declared before the title and so outlives it.
        context.records = &records;
        title = std::make_unique<Scene::Title>(context);
        for (int i = 0; i < 40; ++i) Frame(*title);  // faded in, at rest on PLAY
    }
    // A press of the pad's direction and its release, in live play.
    void Press(int mask) {
        Frame(*title, mask);
        Frame(*title);
    }
    // Matches the whole text of a call, not a part of it, among the calls recorded since the last
    // ClearCalls; tests that ask about one drawing clear the list first.
    bool Drew(const std::string& text) const {
        for (const auto& call : Platform::Recording::CallsNamed("DrawTextFormat")) {
            if (call.text == text) return true;
        }
        return false;
    }

    TownBests records{std::map<int, int>{{1, 3000}}};  // town 2 is open
    std::unique_ptr<Scene::Title> title;
    std::unique_ptr<Framework::SceneBase> next;
};

TEST_F(TitleTownTest, RightChoosesTheNextTownAndPlayStartsIt) {
    EXPECT_EQ(title->context.game, GameChoice{});
    // Only the difference is checked, so plays during the frames of the fade-in do not matter.
    const int before = TimesPlayed(Cursor18Sound);
    Press(PadRight);
    EXPECT_EQ(title->context.game, (GameChoice{2, false, {}}));
    EXPECT_EQ(TimesPlayed(Cursor18Sound), before + 1);
    EXPECT_EQ(title->menu->current, 0) << "the menu stays on PLAY";

    Frame(*title, PadButton1);
    // RunFrame's result is the title itself for as long as it stays. The first other scene is
    // owned by next and ends the loop; after 60 frames without one, next is still null and the
    // assertion below stops the test before the game is used.
    for (int i = 0; i < 60 && next == nullptr; ++i) {
        Framework::SceneBase* handed = Frame(*title);
        if (handed != title.get()) next.reset(handed);
    }
    auto* game = dynamic_cast<Scene::GamePlay*>(next.get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->town, 2);
    // 16 is the length of the rows the fixture writes to 02.fmf, so this shows that the level was
    // loaded too, not just the number set.
    EXPECT_EQ(game->stage->columnCount, 16) << "town 2's level";
}

TEST_F(TitleTownTest, LeftFromTownOneIsTheTownOfTheDay) {
    Press(PadLeft);
    const Framework::DayDate today = Framework::TodayUtc();
    // The press and this reading of the clock may fall on different days; the choice then carries
    // yesterday's date and the comparison below would fail for no fault of the title.
    if (title->context.game.day != today) GTEST_SKIP() << "midnight UTC passed during the test";
    EXPECT_EQ(title->context.game, Framework::DailyChoice(today));
    Platform::Recording::ClearCalls();
    title->Draw();
    EXPECT_TRUE(Drew("The town of the day"));
    // A town may have no name, and the line then ends after its number; town 1 gives the date
    // followed by ": Town 1: Tinselwick".
    const char* name = Framework::TownName(title->context.game.town);
    EXPECT_TRUE(Drew(Framework::FormatDayDate(today) + ": Town " + std::to_string(title->context.game.town) +
                     (name != nullptr ? std::string(": ") + name : std::string())));
}

TEST_F(TitleTownTest, AScriptsLeftAndRightNeverChangeTheTown) {
    // The main loop hands a script's buttons to the scene without the live step, from its first
    // frame on.
    Framework::SceneContext context;
    context.records = &records;
    Scene::Title scriptedTitle(context);
    Framework::InputControl scripted;
    for (int frame = 0; frame < 40; ++frame) {
        scripted.Advance(0);
        ASSERT_EQ(scriptedTitle.RunFrame(scripted), &scriptedTitle);
    }
    // The zeros release the button, making each direction a new press. If the presses counted,
    // they would go from town 1 to 2, to the day and back to 2, so the choice checked below would
    // differ from the default.
    for (int mask : {PadRight, 0, PadRight, 0, PadLeft, 0}) {
        scripted.Advance(mask);
        ASSERT_EQ(scriptedTitle.RunFrame(scripted), &scriptedTitle);
    }
    EXPECT_FALSE(scriptedTitle.liveInput);
    EXPECT_EQ(scriptedTitle.context.game, GameChoice{});
}

TEST_F(TitleTownTest, AClickOnAnArrowChangesTheTown) {
    // The right arrow: the strip's right end, 172 pixels above the bottom and 72 high.
    Platform::PointerState click;
    click.inside = true;
    click.x = 990;
    // This gives 632, the middle of a strip that reaches from 596 to 668.
    click.y = 768 - 172 + 36;
    click.moved = true;
    click.clicked = true;
    Platform::Recording::SetPointer(click);
    Frame(*title);
    // The pointer stays where it is but no longer moves or clicks, so the click lasts a single
    // frame.
    Platform::Recording::SetPointer(Platform::PointerState{true, click.x, click.y, false, false});
    EXPECT_EQ(title->context.game, (GameChoice{2, false, {}}));
    Frame(*title);
    // Only x changes: the height and the click flag are still those of the first click.
    click.x = 590;  // the left arrow: back to town 1
    Platform::Recording::SetPointer(click);
    Frame(*title);
    Platform::Recording::SetPointer(Platform::PointerState{});
    EXPECT_EQ(title->context.game, GameChoice{});
}

TEST_F(TitleTownTest, TheChooserSaysWhatOpensNext) {
    // The title reads the records through its pointer when it draws, so new scores show without
    // making another title. 1200 is short of the 3000 that town 2 asks.
    records.best = {{1, 1200}};
    Platform::Recording::ClearCalls();
    title->Draw();
    EXPECT_TRUE(Drew("Town 1: Tinselwick"));
    EXPECT_TRUE(Drew("Town 2 opens at 3,000 in Town 1"));
    // Exactly 3000 is enough, and with two towns in the fixture's table none is left to open.
    records.best = {{1, 3000}};
    Platform::Recording::ClearCalls();
    title->Draw();
    EXPECT_TRUE(Drew("Every town is open"));
}

TEST_F(TitleTownTest, ATownGivenThatIsNoTownIsTownOne) {
    Framework::SceneContext context;
    // The table has only towns 1 and 2, so 7 names none of them and the title falls back to town
    // 1.
    context.game.town = 7;
    MakeTitle(context);
    EXPECT_EQ(title->context.game.town, 1);
}

}  // namespace
}  // namespace SceneTests
