// What a game frame shows: the backdrop, the camera, the messages, the time bar and the score.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/GameFixture.h"

namespace SceneTests {
namespace {

// Builds an empty level of the given size with one 'P' in the third row and third column, so the
// map needs at least three of each. The test that uses it requires the game built on it to have a
// player.
std::vector<std::string> Rows(int columns, int rows) {
    std::vector<std::string> map(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
    map[2][2] = 'P';
    return map;
}

// One map size in cells, the sleigh's pixel position put on it, and the scroll offset Draw must
// leave behind. Offsets are negative because they are added to a world position to get the screen
// position.
struct CameraCase {
    const char* what;
    int columns;
    int rows;
    int px;
    int py;
    int scrollX;
    int scrollY;
};

// Expected offsets are 512 - px and 400 - py, held between -8 and a far stop of picture size minus
// map size plus 8. Sleigh (1000, 600) gives (-488, -200), and (521, 393) gives -9 across but 7
// down, which is held at -8. On the 2048 x 1280 map the far stops are 1024 - 2048 + 8 = -1016 and
// 768 - 1280 + 8 = -504. An axis on which the map is smaller than the picture stays at -8.
TEST_F(GamePlayTest, TheCameraFollowsTheSleighAndStopsAtTheMapEdges) {
    const CameraCase cases[] = {
        // A map smaller than the screen stays put, wherever the sleigh is.
        {"small map", 10, 8, 112, 80, -8, -8},
        {"small map, far right", 10, 8, 3000, 2000, -8, -8},
        {"small map, far left", 10, 8, -500, -500, -8, -8},
        // 2048 x 1280: centred on the sleigh, 16 pixels below the middle.
        {"large map, middle", 64, 40, 1000, 600, -488, -200},
        {"large map, top left", 64, 40, 100, 100, -8, -8},
        {"large map, just inside the left stop", 64, 40, 521, 393, -9, -8},
        {"large map, bottom right", 64, 40, 2000, 1250, -1016, -504},
        {"large map, negative pixel", 64, 40, -1, -1, -8, -8},
        // Narrow but tall: only the vertical follows.
        {"narrow tall map", 16, 40, 300, 600, -8, -200},
        {"wide low map", 64, 10, 1000, 100, -488, -8},
    };
    for (const CameraCase& c : cases) {
        // The level has to be written before the game is built, because the game loads it on
        // construction. Each case therefore replaces the fixture's game with a new one.
        LevelFolder level(Rows(c.columns, c.rows));
        game = std::make_unique<Scene::GamePlay>();
        ASSERT_NE(game->player, nullptr) << c.what;
        game->player->x = Game::Fixed::WithPixel(game->player->x, c.px);
        game->player->y = Game::Fixed::WithPixel(game->player->y, c.py);
        // A value no case expects, so the check passes only if Draw itself sets both parts of the
        // offset rather than keeping an earlier one.
        Game::ScrollOffset = {12345, 12345};
        game->Draw();
        EXPECT_EQ(Game::ScrollOffset.x, c.scrollX) << c.what;
        EXPECT_EQ(Game::ScrollOffset.y, c.scrollY) << c.what;
    }
}

// Gives each kind of image its own handle, draws a single frame and reduces the recorded calls to
// the order in which the kinds appear. The game is not launched, so the start message is part of
// that order.
TEST_F(GamePlayTest, DrawingOrderBackdropWorldPersonsBulletsSleighSnowDisplay) {
    namespace Rc = Framework::Rc;
    Rc::person[4].handle = 800;   // figure 0, walking single
    Rc::bullet[0].handle = 900;   // a fresh bomb
    // Both images share one handle, so the sleigh is recognised whichever of the two is drawn.
    Rc::player1[0].handle = 950;
    Rc::player1[1].handle = 950;
    Rc::snow[0].handle = 960;
    Rc::mapchip[16].handle = 716;
    PlacePerson(7, 160, FloorY, Game::Single);
    PlaceBullet(4, Game::Bomb, 200, 120);

    game->Draw();
    const auto& calls = Platform::Recording::Calls();
    std::vector<std::string> order;
    for (const auto& call : calls) {
        std::string step;
        if (call.op == "DrawImageRotated") {
            // The third integer of the call is the image handle. Images with other handles leave
            // the step empty and so drop out of the order.
            switch (call.ints[2]) {
            case BackgroundImage: step = "backdrop"; break;
            case 716: step = "tile"; break;
            case 800: step = "person"; break;
            case 900: step = "bomb"; break;
            case 950: step = "sleigh"; break;
            case 960: step = "snow"; break;
            default: break;
            }
        } else if (call.op == "DrawRect" && call.ints[5] != 0) {
            step = "rect";
        } else if (call.op == "DrawTextFormat") {
            step = "text";
        }
        // A run of the same step counts once, however many calls it takes: tile, tile, tile,
        // person becomes tile, person. Skipped calls do not break a run.
        if (!step.empty() && (order.empty() || order.back() != step)) order.push_back(step);
    }
    // Snow also lights the sleigh's glow, so "snow" appears first inside the sleigh's drawing.
    EXPECT_EQ(order, (std::vector<std::string>{"backdrop", "tile", "person", "bomb", "snow", "sleigh", "snow",
                                               "rect", "text", "rect", "text"}));

    const auto images = Platform::Recording::CallsNamed("DrawImageRotated");
    EXPECT_EQ(images.front().ints, (std::vector<long long>{512, 384, BackgroundImage, 0, 0}));
    EXPECT_EQ(images.front().reals, (std::vector<double>{2.0, 0.0}));
    EXPECT_EQ(calls.back().op, "DrawTextFormat");
    EXPECT_EQ(calls.back().text, "Score: 0 (+100)");
    EXPECT_EQ(calls.back().ints, (std::vector<long long>{8, 6, Rgb(255, 255, 255)}));
}

// One state of the game with the texts it shows; positions and texts run in parallel, entry by
// entry.
struct MessageCase {
    const char* what;
    bool launched;
    bool finished;
    std::vector<std::vector<long long>> positions;  // of every text but the score line
    std::vector<std::string> texts;
    bool band;
};

TEST_F(GamePlayTest, MessagesByState) {
    const MessageCase cases[] = {
        {"before launch", false, false, {{64, 372}}, {"Dedur Oreruz!"}, true},
        {"playing", true, false, {}, {}, false},
        {"finished",
         true,
         true,
         {{64, 336}, {256, 354}, {256, 394}, {256, 414}},
         {"Finished!", "Score: 1234 point(s)", "[Explode]    Single:  1 / Couple: 22 / BrokenHeart:333",
          "[GiftGiving] Single:  4 / Couple:  5 / BrokenHeart:  6"},
         true},
    };
    for (const MessageCase& c : cases) {
        game->launched = c.launched;
        game->finished = c.finished;
        game->tally.score = 1234;
        game->tally.bonus = 45;
        // Counts of one, two and three digits show the padding to three places: "  1", " 22" and
        // "333".
        const int explode[3] = {1, 22, 333};
        const int gifts[3] = {4, 5, 6};
        for (int i = 0; i < 3; ++i) {
            game->tally.explodeCount[i] = explode[i];
            game->tally.giftCount[i] = gifts[i];
        }
        // Copied after the score, bonus and counts are filled in, so both tallies hold the same
        // numbers.
        game->atTimeUp = game->tally;  // as the clock ran out
        theApp->showScanner = false;  // its marks are rectangles too
        Platform::Recording::ClearCalls();
        game->Draw();
        theApp->showScanner = true;

        const auto texts = Platform::Recording::CallsNamed("DrawTextFormat");
        // The extra one is the score line, drawn last in every state. A wrong count stops the test
        // here, before the loop indexes the list.
        ASSERT_EQ(texts.size(), c.texts.size() + 1) << c.what;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.texts[i]) << c.what;
            EXPECT_EQ(texts[i].ints, (std::vector<long long>{c.positions[i][0], c.positions[i][1], Rgb(255, 255, 255)}))
                << c.what << ": " << c.texts[i];
        }
        // The bonus shown is 100 more than the tally's: 45 appears as +145, and a new game shows
        // +100.
        EXPECT_EQ(texts.back().text, "Score: 1234 (+145)") << c.what;

        const auto rects = FilledRects();
        // The band spans the picture's width and reaches 64 pixels either side of its middle: 384
        // - 64 = 320 to 384 + 64 = 448.
        const std::vector<long long> band = {0, 320, 1024, 448, Rgb(0, 0, 0)};
        // The score lines' backing, the band when there is one, the time bar's two.
        ASSERT_EQ(rects.size(), c.band ? 4u : 3u) << c.what;
        if (c.band) {
            EXPECT_EQ(rects[1], band) << c.what;
        }
    }
}

// The play screen in pictures of other sizes (a window's view): the backdrop covers it at a
// whole-number scale, the score lines stay at the top left, the time bar in the middle of the
// top, the town map at the top right, the start band spans the picture with its text in the middle.
TEST_F(GamePlayTest, TheHudSitsAtTheEdgesOfEveryPictureSize) {
    // panelLeft is where a centred panel 1024 wide begins, (w - 1024) / 2: 171 for a width of
    // 1366, 448 for 1920.
    struct Case {
        int w, h;
        double backdropScale;
        int panelLeft;
    };
    const Case cases[] = {{1024, 768, 2.0, 0}, {1366, 768, 3.0, 171}, {1920, 1080, 4.0, 448}, {1280, 720, 3.0, 128}};
    for (const Case& c : cases) {
        Platform::Recording::SetPictureSize({c.w, c.h});
        Platform::Recording::ClearCalls();
        // The same unlaunched game is drawn at every size, so the start band and its message are
        // there each time, and the layout has to follow the picture size in force when drawing.
        game->Draw();
        const std::string size = std::to_string(c.w) + " x " + std::to_string(c.h);
        const auto images = Platform::Recording::CallsNamed("DrawImageRotated");
        ASSERT_FALSE(images.empty());
        EXPECT_EQ(images.front().ints, (std::vector<long long>{c.w / 2, c.h / 2, BackgroundImage, 0, 0})) << size;
        EXPECT_EQ(images.front().reals[0], c.backdropScale) << size;
        const auto rects = FilledRects();
        const int barLeft = (c.w - 256) / 2;
        ASSERT_GE(rects.size(), 2u);
        // The bar's red and green parts are the last two filled rectangles, so they are found from
        // the end; the town map is on here and may add rectangles before them.
        EXPECT_EQ(rects[rects.size() - 2], (std::vector<long long>{barLeft, 10, barLeft + 256, 14, Rgb(255, 0, 0)}))
            << size;
        EXPECT_NE(std::find(rects.begin(), rects.end(),
                            std::vector<long long>{0, c.h / 2 - 64, c.w, c.h / 2 + 64, Rgb(0, 0, 0)}),
                  rects.end())
            << size << ": the start band across the picture";
        const auto texts = Platform::Recording::CallsNamed("DrawTextFormat");
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front().text, "Dedur Oreruz!");
        EXPECT_EQ(texts.front().ints[0], c.panelLeft + 64) << size;
        EXPECT_EQ(texts.front().ints[1], c.h / 2 - 12) << size;
        EXPECT_EQ(texts.back().ints, (std::vector<long long>{8, 6, Rgb(255, 255, 255)})) << size << ": the score line";
        // The town map's frame sits at the picture's right edge.
        bool mapAtTheRight = false;
        // Looks through outlined as well as filled rectangles for one whose left side is where the
        // scanner places itself for this width.
        for (const auto& call : Platform::Recording::CallsNamed("DrawRect")) {
            mapAtTheRight = mapAtTheRight || call.ints[0] == game->scanner.Left(c.w);
        }
        EXPECT_TRUE(mapAtTheRight) << size;
        EXPECT_EQ(Scene::PlayView::Current(theApp->screenWidth).width, c.w);
    }
    // The picture size outlives this game, so it is set back to the default for the tests that
    // follow.
    Platform::Recording::SetPictureSize({});
}

TEST_F(GamePlayTest, TheTimeBarShowsTheTimeLeftInGreenOverRed) {
    // Pairs of time left and green width, where width = time * 256 / 10800 rounded down. 10799
    // gives 255.98, so 255; 42 gives 0.996, so 0; 43 gives 1.02, so 1.
    const int cases[][2] = {{10800, 256}, {5400, 128}, {10799, 255}, {1, 0}, {0, 0}, {42, 0}, {43, 1}};
    for (const auto& c : cases) {
        game->player->timeLeft = c[0];
        Platform::Recording::ClearCalls();
        game->Draw();
        const auto rects = FilledRects();
        ASSERT_GE(rects.size(), 2u);
        EXPECT_EQ(rects[rects.size() - 2], (std::vector<long long>{384, 10, 640, 14, Rgb(255, 0, 0)})) << c[0];
        // Green is drawn after red and over its left part. With no time left it is still drawn,
        // from 384 to 384, so the last rectangle is the green one in every case.
        EXPECT_EQ(rects[rects.size() - 1], (std::vector<long long>{384, 10, 384 + c[1], 14, Rgb(0, 255, 0)})) << c[0];
    }
}

}  // namespace
}  // namespace SceneTests
