// The records screen over the title (R or a click on its entry; back with R, Escape or a click),
// the results' records panel, and "again" on the results (R or a click): a new game of the same
// town instead of the title. Keys no script can press: a scripted title or game ignores them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/TownGoals.h"
#include "framework/Towns.h"
#include "framework/resources/Resources.h"
#include "platform/Recording.h"
#include "scenes/GameFixture.h"
#include "scenes/GamePlay.h"
#include "scenes/QuietRecords.h"
#include "scenes/RecordsScreen.h"
#include "scenes/ResultsRecords.h"
#include "scenes/SceneFixture.h"
#include "scenes/Title.h"

namespace SceneTests {
namespace {

namespace Rec = Platform::Recording;

constexpr int RKey = 0x13;

// Two games of town 2, one daily best, town 1's bronze.
class KeptRecords final : public QuietRecords {
public:
    KeptRecords() {
        games[0].score = 2500;
        games[0].bonus = 40;
        games[0].explodeCount[1] = 12;
        games[0].date = "2027-01-04T10:00:00Z";
        games[1].score = 900;
        games[1].date = "2027-01-03T09:00:00Z";
        games[1].day = "2027-01-03";
        day.day = "2027-01-03";
        day.town = 2;
        day.score = 900;
    }
    bool Keeps() const override { return true; }
    bool HasBestScore() const override { return true; }
    int BestScore() const override { return 2500; }
    Framework::TownStanding Standing(int town) const override {
        Framework::TownStanding standing;
        if (town == 1) standing.medal = Framework::BronzeMedal;
        if (town == 2) standing.goals = 0b010;
        return standing;
    }
    int TownGamesKept(int town) const override { return town == 2 ? 2 : 0; }
    const Framework::SavedGame* TownGame(int town, int index) const override {
        return town == 2 && index >= 0 && index < 2 ? &games[index] : nullptr;
    }
    int DailyBestsKept() const override { return 1; }
    const Framework::DailyBest* DailyBestAt(int index) const override { return index == 0 ? &day : nullptr; }

    Framework::SavedGame games[2];
    Framework::DailyBest day;
};

std::vector<std::string> EdgedTexts() {
    std::vector<std::string> texts;
    for (const auto& call : Rec::CallsNamed("DrawTextEdged")) texts.push_back(call.text);
    return texts;
}

// The screen drawn shows a line starting with each of `starts`.
void ExpectShown(const Scene::RecordsScreen& screen, std::initializer_list<const char*> starts) {
    Rec::ClearCalls();
    screen.Draw();
    const std::vector<std::string> texts = EdgedTexts();
    for (const char* start : starts) {
        const std::string wanted = start;
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(wanted, 0) == 0; }))
            << "town " << screen.town << ": " << wanted;
    }
}

class RecordsTitleTest : public SceneTest {
protected:
    Framework::SceneContext Kept() {
        Framework::SceneContext context;
        context.records = &records;
        return context;
    }
    void SetUp() override {
        SceneTest::SetUp();
        title = std::make_unique<Scene::Title>(Kept());
        for (int i = 0; i < 40; ++i) Frame(*title);
    }
    void TearDown() override {
        Rec::SetKeyDown(RKey, false);
        Rec::SetPointer({});
        title.reset();
        SceneTest::TearDown();
    }
    void KeyFrame(bool down) {
        Rec::SetKeyDown(RKey, down);
        Frame(*title);
    }

    KeptRecords records;
    LevelFolder folder{SmallRoom()};
    std::unique_ptr<Scene::Title> title;
};

// R opens the records over the title, which sees no buttons meanwhile; held, it stays open;
// pressed again it closes, and the title does not open it again while the key is held.
TEST_F(RecordsTitleTest, RTogglesTheRecordsOverTheTitle) {
    KeyFrame(true);
    ASSERT_TRUE(title->OptionsOpen());
    for (int i = 0; i < 5; ++i) KeyFrame(true);
    EXPECT_TRUE(title->OptionsOpen()) << "the press that opened it does not close it";
    for (int i = 0; i < 5; ++i) Frame(*title, Framework::MaskOf(Framework::Down));
    EXPECT_EQ(title->menu->current, 0) << "the title under it sees no buttons";
    KeyFrame(false);
    KeyFrame(true);
    EXPECT_FALSE(title->OptionsOpen());
    for (int i = 0; i < 5; ++i) KeyFrame(true);
    EXPECT_FALSE(title->OptionsOpen()) << "the closing press does not open it again";
    KeyFrame(false);
    EXPECT_EQ(title->menu->current, 0);
    EXPECT_FALSE(title->leaving);
}

// Escape closes it on its release; a click on the title's "R: Records" entry opens it; a
// scripted title (no live input) never opens it.
TEST_F(RecordsTitleTest, EscapeAndClicksAndScripts) {
    KeyFrame(true);
    KeyFrame(false);
    ASSERT_TRUE(title->OptionsOpen());
    Frame(*title, Framework::EscapeMask);
    EXPECT_TRUE(title->OptionsOpen());
    Frame(*title);
    EXPECT_FALSE(title->OptionsOpen());

    Platform::PointerState click;
    click.inside = true;
    click.x = 850;
    click.y = 768 - 104 + 10;
    click.clicked = true;
    Rec::SetPointer(click);
    Frame(*title);
    Rec::SetPointer({});
    EXPECT_TRUE(title->OptionsOpen());

    Scene::Title scripted(Kept());
    Framework::InputControl buttons;
    Rec::SetKeyDown(RKey, true);
    for (int i = 0; i < 40; ++i) scripted.RunFrame(buttons);
    EXPECT_FALSE(scripted.OptionsOpen());
}

// The screen shows a town's medal, goals, ten best and the daily bests; Left/Right change the
// town, round the towns the game has (four here).
TEST_F(RecordsTitleTest, TheScreenShowsEachTownsRecords) {
    struct FourTowns {
        FourTowns() {
            for (int i = 0; i < 4; ++i) towns[i] = {i + 1, "Resource/level/01.fmf", Framework::Rc::mapchip, Framework::Rc::background};
            Framework::UseTownsForTesting(towns, 4);
        }
        ~FourTowns() { Framework::UseTownsForTesting(nullptr, 0); }
        Framework::Town towns[4];
    } fourTowns;
    Scene::RecordsScreen screen(&records);
    Framework::InputControl none;
    ExpectShown(screen, {"Town 1", "Medal: Bronze", "No game in this town yet.", "2027-01-03: 900"});

    Framework::InputControl right;
    right.buttons[Framework::Right].heldFrames = 1;
    EXPECT_TRUE(screen.Update(right.buttons, Platform::PointerState{}));
    EXPECT_EQ(screen.town, 2);
    ExpectShown(screen, {"2,500", "40", "0 / 12 / 0", "0 / 0 / 0", "2027-01-04 10:00", "900",
                         "2027-01-03 09:00  (town of the day)", "[met] 10 gifts to broken hearts",
                         "[   ] 3 couples in one blast"});

    Framework::InputControl left;
    left.buttons[Framework::Left].heldFrames = 1;
    screen.Update(left.buttons, Platform::PointerState{});
    screen.Update(left.buttons, Platform::PointerState{});
    EXPECT_EQ(screen.town, 4) << "from town 1 to the last";
    Platform::PointerState arrow;
    arrow.inside = true;
    arrow.clicked = true;
    arrow.x = 72 + 48 + 200 + 10;
    arrow.y = 24 + 64 + 4;
    EXPECT_TRUE(screen.Update(none.buttons, arrow));
    EXPECT_EQ(screen.town, 1) << "a click on the arrow after the name";
    arrow.x = 500;
    arrow.y = 400;
    EXPECT_FALSE(screen.Update(none.buttons, arrow)) << "a click elsewhere goes back";
}

// The results panel: what this game earned against what the town held, and what is next.
struct PanelCase {
    const char* what;
    int score;
    int earned;
    unsigned met;
    int heldMedal;
    unsigned heldGoals;
    std::vector<std::string> lines;
};

class ResultsRecordsPanel : public SceneTest {};

TEST_F(ResultsRecordsPanel, SaysWhatThisGameEarnedAndWhatIsNext) {
    const PanelCase cases[] = {
        {"a first silver", 5200, Framework::SilverMedal, 0b001, Framework::NoMedal, 0,
         {"Silver medal, new in this town!", "New goal met: 3 couples in one blast", "Next: Gold at 9,000, and 20 gifts to singles"}},
        {"bronze again, no new goal", 2100, Framework::BronzeMedal, 0b001, Framework::SilverMedal, 0b001,
         {"Bronze medal.", "Goals met this game: 1 of 3", "Next: Gold at 9,000, and 20 gifts to singles"}},
        {"nothing", 100, Framework::NoMedal, 0, Framework::NoMedal, 0,
         {"No medal this game.", "Goals met this game: 0 of 3", "Next: Bronze at 2,000, and 3 couples in one blast"}},
        {"two new goals", 100, Framework::NoMedal, 0b110, Framework::GoldMedal, 0b001,
         {"No medal this game.", "New goals met: 20 gifts to singles, and 1 more",
          "Gold and every goal of this town: well done!"}},
        {"gold held, a goal left", 9500, Framework::GoldMedal, 0, Framework::GoldMedal, 0b011,
         {"Gold medal.", "Goals met this game: 0 of 3", "Next: 2,000 points without your own blast"}},
    };
    for (const PanelCase& c : cases) {
        Scene::ResultsRecords shown;
        shown.score = c.score;
        shown.earnedMedal = c.earned;
        shown.goalsMet = c.met;
        shown.before.medal = c.heldMedal;
        shown.before.goals = c.heldGoals;
        Rec::ClearCalls();
        Scene::DrawResultsRecordsPanel(1024, 768, 0, shown);
        std::vector<std::string> texts;
        for (const auto& call : Rec::CallsNamed("DrawTextEdged")) {
            if (call.ints.size() >= 3 && call.ints[2] == Platform::MakeColor(0, 0, 0)) continue;  // the shadows
            texts.push_back(call.text);
        }
        for (const std::string& line : c.lines) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << c.what << ": " << line;
        }
    }
    char grouped[16];
    Scene::FormatGrouped(1234567, grouped, sizeof grouped);
    EXPECT_STREQ(grouped, "1,234,567");
    Scene::FormatGrouped(999, grouped, sizeof grouped);
    EXPECT_STREQ(grouped, "999");
    Scene::FormatGrouped(-1000, grouped, sizeof grouped);
    EXPECT_STREQ(grouped, "-1,000");
}

class AgainTest : public GamePlayTest {
protected:
    void TearDown() override {
        Rec::SetKeyDown(RKey, false);
        Rec::SetPointer({});
        next.reset();
        GamePlayTest::TearDown();
    }
    // Frames until the game hands over; what it handed over to.
    Framework::SceneBase* FramesUntilHandOver() {
        for (int i = 0; i < 200; ++i) {
            Framework::SceneBase* result = Frame(*game);
            if (result != game.get()) return result;
        }
        return nullptr;
    }
    // The game leaves to the title; after "again" that title presses PLAY itself, through the
    // mask as a player would (so a recording holds the press), and a new game follows.
    void ExpectLeavesFor(bool again) {
        if (again) {
            EXPECT_EQ(game->PendingPointerBits(), Framework::MaskOf(Framework::Button1)) << "the results' Z";
            Frame(*game);
        }
        EXPECT_TRUE(game->leaving);
        EXPECT_EQ(game->againAsked, again);
        next.reset(FramesUntilHandOver());
        auto* title = dynamic_cast<Scene::Title*>(next.get());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->playAgain, again);
        Framework::SceneBase* after = nullptr;
        Frame(*title);
        EXPECT_EQ(title->PendingPointerBits(), again ? Framework::MaskOf(Framework::Button1) : 0) << "PLAY pressed";
        for (int i = 0; i < 120 && after == nullptr; ++i) {
            Framework::SceneBase* result = Frame(*title);
            if (result != title) after = result;
        }
        std::unique_ptr<Framework::SceneBase> owned(after);
        EXPECT_EQ(title->leaving, again) << title->menu->current << " " << title->fadeLevel;
        EXPECT_EQ(dynamic_cast<Scene::GamePlay*>(after) != nullptr, again) << "a new game only after again";
    }
    void FinishGame() {
        StartPlaying();
        game->player->timeLeft = 0;
        Frame(*game);
        ASSERT_TRUE(game->finished);
    }
    std::unique_ptr<Framework::SceneBase> next;
};

// R on the results plays the same town again, by way of the title's PLAY.
TEST_F(AgainTest, ROnTheResultsPlaysAgain) {
    FinishGame();
    Rec::SetKeyDown(RKey, true);
    Frame(*game);
    ExpectLeavesFor(true);
}

// Z goes back to the title as it always did; R held from play on is not a press on the results.
TEST_F(AgainTest, ZStillGoesToTheTitleAndAHeldRIsNoPress) {
    StartPlaying();
    Rec::SetKeyDown(RKey, true);
    Frame(*game);
    game->player->timeLeft = 0;
    Frame(*game);
    Frame(*game);
    EXPECT_FALSE(game->againAsked) << "held since before the results";
    Rec::SetKeyDown(RKey, false);
    Frame(*game, Framework::MaskOf(Framework::Button1));
    ExpectLeavesFor(false);
}

// A click on the "again" box does what R does; a scripted game's results ignore R.
TEST_F(AgainTest, AClickOnAgainAndScriptedGames) {
    FinishGame();
    Platform::PointerState click;
    click.inside = true;
    click.clicked = true;
    click.x = 700;
    click.y = 768 / 2 + 64 + 4 + 25;
    ASSERT_TRUE(Scene::ResultsAgainAt(768, click.x, click.y));
    Rec::SetPointer(click);
    Frame(*game);
    Rec::SetPointer({});
    EXPECT_TRUE(game->againAsked);

    Scene::GamePlay scripted;
    Framework::InputControl buttons;
    scripted.launched = true;
    scripted.player->timeLeft = 0;
    Rec::SetKeyDown(RKey, true);
    for (int i = 0; i < 5; ++i) scripted.RunFrame(buttons);
    ASSERT_TRUE(scripted.finished);
    EXPECT_FALSE(scripted.againAsked);

    // A scripted title reached by again presses nothing by itself: the script's own Z does.
    Scene::Title scriptedTitle;
    scriptedTitle.playAgain = true;
    for (int i = 0; i < 120; ++i) EXPECT_EQ(scriptedTitle.RunFrame(buttons), &scriptedTitle);
    EXPECT_FALSE(scriptedTitle.leaving);
}

}  // namespace
}  // namespace SceneTests
