// Level 1 as a player meets it: whole games on the built level with simple scripted strategies
// and the seeded random player. Most drops must reach the street, scoring must pay, and the
// sleigh must not be caught for long between two kerbs. The figures are printed for the notes.
// (The level before its roofs lost their ledges failed each of these: 34 to 40 % of the random
// player's drops reached the street, 47 scoring hits for the strategies, 942 frames caught.)
#include "app/Monkey.cpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "content_audio/ContentFiles.h"
#include "content_level/WholeGames.h"
#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Recording.h"
#include "scenes/GamePlay.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"

namespace {

using Game::Fixed::ToPixel;

constexpr int StreetTop = 26 * 32;  // the street row of level 1: a drop that gets this low reached it
using LevelTest::Strategy;

using Figures = LevelTest::GameFigures;

class LevelFeel : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UseBackend(Platform::BackendKind::Recording);
        Platform::Recording::Reset();
        Platform::PlatformInit();
        Framework::Rc::mapchip[0] = {1, 32, 32};  // the stage takes its tile size from the tiles
        previous = std::filesystem::current_path();
        std::filesystem::current_path(TW_BINARY_DIR);  // the game reads Resource/level/01.fmf
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        Platform::PlatformEnd();
    }

    // One whole game; `maskAt` gives player 1's buttons for each frame of play.
    template <typename MaskAt>
    Figures Play(std::uint64_t seed, MaskAt maskAt) {
        Platform::SeedRandom(seed);
        auto game = std::make_unique<Scene::GamePlay>();
        EXPECT_NE(game->player, nullptr);
        return LevelTest::PlayAndWatch(
            *game, control, maskAt, [](int, int lowestY) { return lowestY >= StreetTop; }, [](int) {});
    }

    static void Print(const char* what, const Figures& f) {
        std::printf("level 1, %-15s drops %4d, reached the street %4d (%3d%%), scoring hits %3d, score %6d, "
                    "longest within 200 px %5d frames\n",
                    what, f.drops, f.reachedStreet, f.Percent(),
                    f.scoringHits, f.score, f.longestWithin200);
    }

    Framework::InputControl control;  // player 1's buttons, built frame by frame
    std::filesystem::path previous;
};

TEST_F(LevelFeel, MostDropsReachTheStreetAndScoringPays) {
    const auto& names = LevelTest::StrategyNames;
    int drops = 0, reached = 0, hits = 0;
    for (int which = 0; which < LevelTest::StrategyCount; ++which) {
        const Figures f = Play(20261224, [which](int frame) { return Strategy(which, frame); });
        Print(names[which], f);
        drops += f.drops;
        reached += f.reachedStreet;
        hits += f.scoringHits;
        EXPECT_LT(f.longestWithin200, 10 * 60) << names[which] << ": caught between two kerbs";
    }
    EXPECT_GT(5 * reached, 4 * drops) << "four drops in five reach the street";
    EXPECT_GE(hits, 60) << "scoring hits of the strategies together";
}

TEST_F(LevelFeel, TheRandomPlayerIsNeverCaughtForLong) {
    int longest = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        App::Monkey monkey(seed);
        const Figures f = Play(seed, [&monkey](int) { return monkey.NextMask(false); });
        Print("random player", f);
        longest = std::max(longest, f.longestWithin200);
        EXPECT_GT(2 * f.reachedStreet, f.drops) << "seed " << seed << ": most drops reach the street";
    }
    EXPECT_LT(longest, 20 * 60) << "the sleigh stayed within 200 pixels for " << longest << " frames";
}

}  // namespace
