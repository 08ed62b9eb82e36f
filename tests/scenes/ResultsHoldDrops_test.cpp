// The results ignore a drop press in their first second when the context says so (live play,
// the random player, scripts of version 3), so a gift dropped as the clock runs out does not
// skip them; without it (older scripts) a press leaves them at once, as it always did.
#include <gtest/gtest.h>

#include <memory>

#include "scenes/GameFixture.h"

namespace SceneTests {
namespace {

struct HoldCase {
    bool holds;      // the context's resultsHoldDrops
    int pressFrame;  // the frame of the results (1: their first) with a fresh drop press
    bool leaves;
};

class ResultsHoldDropsTest : public GamePlayTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ResultsHoldDropsTest, ADropPressLeavesTheResultsOnlyWhenItMay) {
    const HoldCase c = GetParam();
    Framework::SceneContext context;
    context.resultsHoldDrops = c.holds;
    game = std::make_unique<Scene::GamePlay>(false, context);
    ASSERT_NE(game->player, nullptr);
    StartPlaying();
    game->player->timeLeft = 0;
    Frame(*game, 0);  // the clock runs out: the results' frames count from the next one
    ASSERT_TRUE(game->finished);
    for (int frame = 1; frame < c.pressFrame; ++frame) Frame(*game, 0);
    Frame(*game, PadButton1);
    EXPECT_EQ(game->leaving, c.leaves) << "press in results frame " << c.pressFrame << (c.holds ? ", held" : "");
    if (!c.leaves) {
        Frame(*game, 0);
        for (int frame = c.pressFrame + 2; frame <= Scene::GamePlay::ResultsHeldFrames; ++frame) Frame(*game, 0);
        Frame(*game, PadButton1);
        EXPECT_TRUE(game->leaving) << "a press after the first second leaves";
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, ResultsHoldDropsTest,
                         ::testing::Values(HoldCase{true, 1, false}, HoldCase{true, 30, false},
                                           HoldCase{true, Scene::GamePlay::ResultsHeldFrames, false},
                                           HoldCase{true, Scene::GamePlay::ResultsHeldFrames + 1, true},
                                           HoldCase{false, 1, true}, HoldCase{false, 30, true}));

}  // namespace
}  // namespace SceneTests
