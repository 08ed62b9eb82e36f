// What the player sees of the consequences of play: the town map with its marks, the sleigh
// caught in its own blast, and the score lines on their backing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Recording.h"
#include "scenes/GameFixture.h"

namespace SceneTests {
namespace {

using Rect = std::vector<long long>;  // x1, y1, x2, y2, colour, filled

std::vector<Rect> AllRects() {
    std::vector<Rect> rects;
    for (const auto& call : Platform::Recording::CallsNamed("DrawRect")) {
        rects.push_back({call.ints[0], call.ints[1], call.ints[2], call.ints[3], call.ints[4], call.ints[5]});
    }
    return rects;
}

bool Has(const std::vector<Rect>& rects, const Rect& wanted) {
    return std::find(rects.begin(), rects.end(), wanted) != rects.end();
}

class PlayVisibilityTest : public GamePlayTest {
protected:
    void TearDown() override {
        theApp->showScanner = true;
        GamePlayTest::TearDown();
    }
};

// The small room is 320 x 256 pixels: the map shows it at a quarter, 80 x 64, its top left at
// (936, 8). A person at (x, y) is marked around (936 + x / 4, 8 + y / 4).
TEST_F(PlayVisibilityTest, TheTownMapMarksEachKindOfPersonByItsShape) {
    StartPlaying();
    PlacePerson(0, 160, FloorY, Game::Single);
    PlacePerson(1, 100, FloorY, Game::Couple);
    PlacePerson(2, 220, FloorY, Game::BrokenHeart);
    ASSERT_EQ(game->scanner.Scale(), 4);
    ASSERT_EQ(game->scanner.Left(1024), 936);

    struct Case {
        const char* what;
        bool shown;
    };
    for (const Case& c : {Case{"map on", true}, Case{"map off", false}}) {
        theApp->showScanner = c.shown;
        Platform::Recording::ClearCalls();
        game->Draw();
        const std::vector<Rect> rects = AllRects();
        const long long white = Rgb(235, 235, 235);
        const long long pink = Rgb(255, 120, 200);
        const long long orange = Rgb(255, 170, 60);
        // A single: one filled dot. A couple: two dots side by side. A broken heart: a hollow
        // square two pixels thick. Every mark at least 4 pixels across.
        EXPECT_EQ(Has(rects, {974, 58, 978, 62, white, 1}), c.shown) << c.what;
        EXPECT_EQ(Has(rects, {957, 58, 961, 62, pink, 1}), c.shown) << c.what;
        EXPECT_EQ(Has(rects, {963, 58, 967, 62, pink, 1}), c.shown) << c.what;
        EXPECT_EQ(Has(rects, {988, 57, 995, 64, orange, 0}), c.shown) << c.what;
        EXPECT_EQ(Has(rects, {989, 58, 994, 63, orange, 0}), c.shown) << c.what;
        // The view's frame: the whole room is in view, so it spans the map from the room's 8th pixel.
        EXPECT_EQ(Has(rects, {938, 10, 1016, 72, Rgb(255, 255, 255), 0}), c.shown) << c.what;
    }
}

// The legend's names, as drawn this frame.
bool LegendDrawn() {
    for (const auto& call : Platform::Recording::CallsNamed("DrawTextEdged")) {
        if (call.text == "broken heart") return true;
    }
    return false;
}

struct LegendCase {
    const char* what;
    int age;             // of the sleigh, frames into the game
    bool firstGames;
    int presses;         // of L in live play
    int clicksOnMap;
    bool shown;
};

TEST_F(PlayVisibilityTest, TheLegendShowsEarlyInAGameInTheFirstGamesAndOnAKeyOrAClick) {
    const LegendCase cases[] = {
        {"the first seconds", 60, false, 0, 0, true},
        {"later", 900, false, 0, 0, false},
        {"later, in one of the first games", 900, true, 0, 0, true},
        {"later, L pressed", 900, false, 1, 0, true},
        {"later, L pressed twice: hidden again", 900, false, 2, 0, false},
        {"later, a click on the map", 900, false, 0, 1, true},
    };
    for (const LegendCase& c : cases) {
        game.reset();
        game = std::make_unique<Scene::GamePlay>();
        StartPlaying();
        game->player->age = c.age;
        game->firstGames = c.firstGames;
        game->liveInput = true;
        for (int i = 0; i < c.presses; ++i) {
            Platform::Recording::SetKeyDown(Scene::GamePlay::LegendKey, true);
            game->Update();
            Platform::Recording::SetKeyDown(Scene::GamePlay::LegendKey, false);
            game->Update();
        }
        for (int i = 0; i < c.clicksOnMap; ++i) {
            Platform::PointerState click;
            click.inside = true;
            click.clicked = true;
            click.x = 960;
            click.y = 30;
            Platform::Recording::SetPointer(click);
            game->Update();
            Platform::Recording::SetPointer(Platform::PointerState{});
        }
        Platform::Recording::ClearCalls();
        game->Draw();
        EXPECT_EQ(LegendDrawn(), c.shown) << c.what;
    }
}

struct MapSizeCase {
    int width, height;  // the picture
    int mapWidth;       // of the 320 x 256 room
    int markUnit;
};

// The map takes a quarter of the picture's width (bounded by a share of its height), and its
// marks grow in whole steps with the picture.
TEST_F(PlayVisibilityTest, TheMapAndItsMarksGrowWithThePicture) {
    const MapSizeCase cases[] = {
        {1024, 768, 80, 4}, {1366, 768, 80, 4}, {1920, 1080, 107, 4}, {2560, 1440, 160, 4}, {2048, 1536, 160, 8},
    };
    for (const MapSizeCase& c : cases) {
        Scene::TownScanner scanner;
        scanner.Measure(*game->stage, c.width, c.height);
        EXPECT_EQ(scanner.Width(), c.mapWidth) << c.width << "x" << c.height;
        EXPECT_EQ(scanner.MarkUnit(), c.markUnit) << c.width << "x" << c.height;
        EXPECT_LE(scanner.Left(c.width) + scanner.Width(), c.width) << "inside the picture";
    }
}

TEST_F(PlayVisibilityTest, TheTownMapMarksGiftsBombsBlastsAndPlacesHit) {
    StartPlaying();
    PlaceBullet(0, Game::Bomb, 200, 120);
    PlaceBullet(1, Game::Gift, 40, 40);
    PlaceBullet(2, Game::Explosion, 280, 200);
    game->hitFigures.Add(120, 200, 180, 0);
    Platform::Recording::ClearCalls();
    game->Draw();
    const std::vector<Rect> rects = AllRects();
    EXPECT_TRUE(Has(rects, {984, 36, 988, 40, Rgb(255, 80, 80), 1})) << "the bomb";
    EXPECT_TRUE(Has(rects, {944, 16, 948, 20, Rgb(120, 200, 255), 1})) << "the gift";
    const auto circles = Platform::Recording::CallsNamed("DrawCircleShape");
    auto hasCircle = [&](long long x, long long y, long long colour) {
        for (const auto& call : circles) {
            if (call.ints[0] == x && call.ints[1] == y && call.ints[3] == colour) return true;
        }
        return false;
    };
    EXPECT_TRUE(hasCircle(1006, 58, Rgb(255, 150, 40))) << "the explosion";
    EXPECT_TRUE(hasCircle(966, 58, Rgb(255, 225, 40))) << "the place hit";
}

TEST_F(PlayVisibilityTest, InItsOwnBlastTheSleighFlashesAndCountsTheTimeLost) {
    StartPlaying();
    game->player->timeLeft = 1000;
    const int sleighX = StartX - 8;  // on screen: the room is shown from its 8th pixel
    const int sleighY = StartY - 8;
    auto ringAtSleigh = [&] {
        for (const auto& call : Platform::Recording::CallsNamed("DrawCircleShape")) {
            if (call.ints[2] == 30 && std::abs(call.ints[0] - sleighX) <= 8 && std::abs(call.ints[1] - sleighY) <= 8) {
                return true;
            }
        }
        return false;
    };
    auto lossText = [] {
        std::string text;
        for (const auto& call : Platform::Recording::CallsNamed("DrawTextEdged")) {
            if (call.text.size() > 2 && call.text[0] == '-' && call.text.back() == 's') text = call.text;
        }
        return text;
    };

    PlaceBullet(0, Game::Explosion, StartX + 4, StartY);
    PlaceBullet(1, Game::Explosion, StartX + 4, StartY);
    game->Update();
    ASSERT_TRUE(game->inBlast);
    Platform::Recording::ClearCalls();
    game->Draw();
    EXPECT_TRUE(ringAtSleigh());
    EXPECT_EQ(lossText(), "-1.0 s") << "two blasts for a frame: a second lost";

    game->Update();
    Platform::Recording::ClearCalls();
    game->Draw();
    EXPECT_EQ(lossText(), "-2.0 s");

    // Out of the blast the ring goes; the time lost stays beside the sleigh, and under the
    // time bar, for two seconds.
    auto barText = [] {
        std::string text;
        for (const auto& call : Platform::Recording::CallsNamed("DrawTextEdged")) {
            if (call.text.find("own blast") != std::string::npos && call.ints[2] != 0) text = call.text;
        }
        return text;
    };
    EXPECT_EQ(barText(), "In your own blast: the clock runs fast!  -2.0 s");
    game->bulletPool->items[0].active = false;
    game->bulletPool->items[1].active = false;
    game->Update();
    Platform::Recording::ClearCalls();
    game->Draw();
    EXPECT_FALSE(ringAtSleigh());
    EXPECT_EQ(lossText(), "-2.0 s");
    EXPECT_EQ(barText(), "Your own blast cost you 2.0 s");
    for (int i = 0; i < 118; ++i) game->Update();
    Platform::Recording::ClearCalls();
    game->Draw();
    EXPECT_EQ(lossText(), "-2.0 s") << "still there two seconds on";
    EXPECT_EQ(barText(), "Your own blast cost you 2.0 s");
    game->Update();
    Platform::Recording::ClearCalls();
    game->Draw();
    EXPECT_EQ(lossText(), "");
    EXPECT_EQ(barText(), "");
}

TEST_F(PlayVisibilityTest, TheScoreLinesStandOnABackingClearOfTheEdgeAndTheTimeBar) {
    StartPlaying();
    game->tally.score = 270;
    game->tally.bonus = 40;
    Platform::Recording::ClearCalls();
    game->Draw();
    const auto texts = Platform::Recording::CallsNamed("DrawTextFormat");
    ASSERT_FALSE(texts.empty());
    const auto& score = texts.back();
    EXPECT_EQ(score.text, "Score: 270 (+140)");
    EXPECT_GT(score.ints[0], 0) << "a margin from the screen's edge";
    EXPECT_GT(score.ints[1], 0);
    // A filled backing drawn before the lines covers both of them and ends before the time bar.
    const std::vector<Rect> rects = AllRects();
    bool backed = false;
    for (const Rect& r : rects) {
        if (r[5] == 1 && r[0] < score.ints[0] && r[1] < score.ints[1] && r[3] >= score.ints[1] + 36 && r[2] < 384) {
            backed = true;
        }
    }
    EXPECT_TRUE(backed);
    // The bonus line says the bonus once and no figure of the score line again.
    std::string bonusLine;
    for (const auto& call : Platform::Recording::CallsNamed("DrawTextEdged")) {
        if (call.text.rfind("Bonus:", 0) == 0) bonusLine = call.text;
    }
    EXPECT_EQ(bonusLine.find("140"), std::string::npos) << bonusLine;
    EXPECT_NE(bonusLine.find("40"), std::string::npos) << bonusLine;
}

}  // namespace
}  // namespace SceneTests
