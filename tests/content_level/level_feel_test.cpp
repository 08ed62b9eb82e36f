// Level 1 as a player meets it: whole games on the built level with simple scripted strategies
// and the seeded random player. Most drops must reach the street, scoring must pay, and the
// sleigh must not be caught for long between two kerbs. The figures are printed for the notes.
// (The level before its roofs lost their ledges failed each of these: 34 to 40 % of the random
// player's drops reached the street, 47 scoring hits for the strategies, 942 frames caught.)
#include "app/Monkey.cpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>

#include "content_audio/ContentFiles.h"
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
constexpr int DOWN = 0x1, LEFT = 0x2, UP = 0x8, Z = 0x10, X = 0x20;

// The same three strategies as tests/scripts/strategy.py, by frame of play.
int Strategy(int which, int frame) {
    const int phase = frame % 240;
    int mask = 0;
    switch (which) {
    case 0:  // bombs every half second, drifting down and up
        mask = frame % 4 == 0 ? (phase < 120 ? DOWN : UP) : 0;
        if (frame % 30 == 0) mask |= X;
        break;
    case 1:  // a gift, then a bomb, low over the street
        mask = phase < 200 ? DOWN : UP;
        if (frame % 40 == 0) mask |= Z;
        if (frame % 40 == 12) mask |= X;
        break;
    case 2:  // dive to the street and bomb along it, turning now and then
        mask = DOWN;
        if (frame % 24 == 0) mask |= X;
        if (frame % 600 == 300) mask |= LEFT;
        break;
    default:  // at street level and never steering: only the walls and kerbs turn the sleigh
        mask = DOWN;
        if (frame % 24 == 0) mask |= X;
        break;
    }
    return mask;
}

struct Figures {
    int drops = 0;
    int reachedStreet = 0;
    int scoringHits = 0;
    int score = 0;
    int longestWithin200 = 0;  // frames the sleigh's x stayed within 200 pixels
};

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
        Figures figures;
        int deepest[64];
        bool tracked[64] = {};
        std::deque<std::pair<int, int>> lows, highs;  // (frame, x) for the sliding window
        int windowStart = 0;
        for (int frame = 0; !game->finished && frame < 12000; ++frame) {
            const int mask = frame == 0 ? Z : (frame == 1 ? 0 : maskAt(frame));
            control.Advance(mask);
            game->Step(control);
            if (frame % 256 == 0) Platform::Recording::ClearCalls();

            for (int i = 0; i < 64; ++i) {
                const Game::BulletEntity& b = game->bulletPool->items[i];
                const bool falling = b.active && (b.kind == Game::Bomb || b.kind == Game::Gift);
                if (falling && !tracked[i]) {
                    tracked[i] = true;
                    deepest[i] = ToPixel(b.y);
                    figures.drops += 1;
                } else if (falling) {
                    deepest[i] = std::max(deepest[i], ToPixel(b.y));
                } else if (tracked[i]) {
                    tracked[i] = false;
                    if (deepest[i] >= StreetTop) figures.reachedStreet += 1;
                }
            }
            const int x = ToPixel(game->player->x);
            while (!lows.empty() && lows.back().second >= x) lows.pop_back();
            while (!highs.empty() && highs.back().second <= x) highs.pop_back();
            lows.emplace_back(frame, x);
            highs.emplace_back(frame, x);
            while (highs.front().second - lows.front().second > 200) {
                windowStart += 1;
                if (lows.front().first < windowStart) lows.pop_front();
                if (highs.front().first < windowStart) highs.pop_front();
            }
            figures.longestWithin200 = std::max(figures.longestWithin200, frame - windowStart + 1);
        }
        figures.scoringHits = game->tally.explodeCount[Game::Couple] + game->tally.explodeCount[Game::BrokenHeart];
        figures.score = game->tally.score;
        return figures;
    }

    static void Print(const char* what, const Figures& f) {
        std::printf("level 1, %-15s drops %4d, reached the street %4d (%3d%%), scoring hits %3d, score %6d, "
                    "longest within 200 px %5d frames\n",
                    what, f.drops, f.reachedStreet, f.drops > 0 ? 100 * f.reachedStreet / f.drops : 0,
                    f.scoringHits, f.score, f.longestWithin200);
    }

    Framework::InputControl control;  // player 1's buttons, built frame by frame
    std::filesystem::path previous;
};

TEST_F(LevelFeel, MostDropsReachTheStreetAndScoringPays) {
    const char* names[] = {"bombs", "gift-then-bomb", "street", "street, no keys"};
    int drops = 0, reached = 0, hits = 0;
    for (int which = 0; which < 4; ++which) {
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
