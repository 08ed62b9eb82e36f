#pragma once
// Whole games as the town tests play and watch them: simple scripted strategies by frame of
// play, the game's scene stepped frame by frame, where each gift and bomb got to, and how long
// the sleigh stays caught in one short stretch of a town.
#include <algorithm>
#include <deque>
#include <utility>

#include "framework/InputControl.h"
#include "platform/Recording.h"
#include "scenes/GamePlay.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"

namespace LevelTest {

constexpr int PadDown = 0x1, PadLeft = 0x2, PadUp = 0x8, PadGift = 0x10, PadBomb = 0x20;

// The same three strategies as tests/scripts/strategy.py, and a fourth that never steers, by
// frame of play.
inline int Strategy(int which, int frame) {
    const int phase = frame % 240;
    int mask = 0;
    switch (which) {
    case 0:  // bombs every half second, drifting down and up
        mask = frame % 4 == 0 ? (phase < 120 ? PadDown : PadUp) : 0;
        if (frame % 30 == 0) mask |= PadBomb;
        break;
    case 1:  // a gift, then a bomb, low over the street
        mask = phase < 200 ? PadDown : PadUp;
        if (frame % 40 == 0) mask |= PadGift;
        if (frame % 40 == 12) mask |= PadBomb;
        break;
    case 2:  // dive to the street and bomb along it, turning now and then
        mask = PadDown;
        if (frame % 24 == 0) mask |= PadBomb;
        if (frame % 600 == 300) mask |= PadLeft;
        break;
    default:  // at street level and never steering: only the walls and kerbs turn the sleigh
        mask = PadDown;
        if (frame % 24 == 0) mask |= PadBomb;
        break;
    }
    return mask;
}
inline constexpr const char* StrategyNames[] = {"bombs", "gift-then-bomb", "street", "street, no keys"};
inline constexpr int StrategyCount = 4;

// The longest run of frames in which the sleigh's x stayed within `span` pixels: a sliding
// window over the frames, fed one x a frame.
class CaughtWindow {
public:
    explicit CaughtWindow(int span = 200) : span_(span) {}
    void Add(int x) {
        while (!lows_.empty() && lows_.back().second >= x) lows_.pop_back();
        while (!highs_.empty() && highs_.back().second <= x) highs_.pop_back();
        lows_.emplace_back(frame_, x);
        highs_.emplace_back(frame_, x);
        while (highs_.front().second - lows_.front().second > span_) {
            start_ += 1;
            if (lows_.front().first < start_) lows_.pop_front();
            if (highs_.front().first < start_) highs_.pop_front();
        }
        longest_ = std::max(longest_, frame_ - start_ + 1);
        frame_ += 1;
    }
    int Longest() const { return longest_; }

private:
    int span_;
    std::deque<std::pair<int, int>> lows_, highs_;  // (frame, x), the lowest and highest in the window
    int start_ = 0;
    int frame_ = 0;
    int longest_ = 0;
};

// Follows every falling gift and bomb of a game from its launch to its end; at its end, `ended`
// is called with its lowest point (x and y in pixels, x where it was then).
class DropWatch {
public:
    template <typename Ended>
    void Look(const Scene::GamePlay& game, Ended ended) {
        for (int i = 0; i < Slots; ++i) {
            const Game::BulletEntity& b = game.bulletPool->items[i];
            const bool falling = b.active && (b.kind == Game::Bomb || b.kind == Game::Gift);
            const int x = Game::Fixed::ToPixel(b.x), y = Game::Fixed::ToPixel(b.y);
            if (falling && !tracked_[i]) {
                tracked_[i] = true;
                drops_ += 1;
                lowestX_[i] = x;
                lowestY_[i] = y;
            } else if (falling && y > lowestY_[i]) {
                lowestX_[i] = x;
                lowestY_[i] = y;
            } else if (!falling && tracked_[i]) {
                tracked_[i] = false;
                ended(lowestX_[i], lowestY_[i]);
            }
        }
    }
    int Drops() const { return drops_; }

private:
    static constexpr int Slots = 64;
    bool tracked_[Slots] = {};
    int lowestX_[Slots] = {};
    int lowestY_[Slots] = {};
    int drops_ = 0;
};

// Plays the game to its end (or 12,000 frames): frame 0 launches, frame 1 lets go, then
// `maskAt(frame)` gives player 1's buttons; `watch()` is called after every frame.
template <typename MaskAt, typename Watch>
void PlayToTheEnd(Scene::GamePlay& game, Framework::InputControl& control, MaskAt maskAt, Watch watch) {
    for (int frame = 0; !game.finished && frame < 12000; ++frame) {
        control.Advance(frame == 0 ? PadGift : (frame == 1 ? 0 : maskAt(frame)));
        game.Step(control);
        if (frame % 256 == 0) Platform::Recording::ClearCalls();
        watch(frame);
    }
}

// What a whole game gave, as the town tests print it.
struct GameFigures {
    int drops = 0;             // gifts and bombs launched
    int reachedStreet = 0;     // ...whose lowest point reached the street
    int scoringHits = 0;       // couples and broken hearts blown up
    int score = 0;
    int longestWithin200 = 0;  // frames the sleigh's x stayed within 200 pixels
    int Percent() const { return drops > 0 ? 100 * reachedStreet / drops : 0; }
};

// Plays the game to its end as PlayToTheEnd does, and watches it: `reached(x, y)` says whether a
// drop whose lowest point was (x, y) reached the street; `watch(frame)` is called after every
// frame as well.
template <typename MaskAt, typename Reached, typename Watch>
GameFigures PlayAndWatch(Scene::GamePlay& game, Framework::InputControl& control, MaskAt maskAt, Reached reached,
                         Watch watch) {
    GameFigures figures;
    DropWatch drops;
    CaughtWindow caught;
    PlayToTheEnd(game, control, maskAt, [&](int frame) {
        drops.Look(game, [&](int x, int y) { figures.reachedStreet += reached(x, y) ? 1 : 0; });
        caught.Add(Game::Fixed::ToPixel(game.player->x));
        watch(frame);
    });
    figures.drops = drops.Drops();
    figures.longestWithin200 = caught.Longest();
    figures.scoringHits = game.tally.explodeCount[Game::Couple] + game.tally.explodeCount[Game::BrokenHeart];
    figures.score = game.tally.score;
    return figures;
}

}  // namespace LevelTest
