#pragma once
// A game as the program plays it, inside the benchmark: the headless platform (software
// drawing into the 1024 x 768 back buffer, SDL's dummy sound driver), the loading screen
// reading the build's Resource folder, PLAY chosen on the title, and a launched game on
// level 1 whose pools are then kept full: 64 bullets of all four kinds, 64 persons, 256 flakes.
#include <string>

#include "framework/InputControl.h"

namespace Scene { class GamePlay; }

namespace Bench {

struct PoolCensus {
    int bullets = 0;
    int bulletKinds[4] = {};  // Bomb, Explosion, Gift, GiftBurst
    int persons = 0;
    int walking = 0;
    int couples = 0;          // walking persons in a couple or a broken heart
    int flakes = 0;
};

class FullGame {
public:
    // Works in `buildDir` (where Resource/ is); `error` tells why the game could not be built.
    explicit FullGame(const std::string& buildDir);
    ~FullGame();
    FullGame(const FullGame&) = delete;
    FullGame& operator=(const FullGame&) = delete;

    bool Ready() const { return game_ != nullptr; }
    const std::string& Error() const { return error_; }
    Scene::GamePlay& Game() { return *game_; }

    // Player 1's pad for `frame`: climbing and sinking in turns, turning now and then.
    void Steer(int frame);
    // Starts what has ended so every pool is full again, and keeps the clock from running out.
    void Refill(int frame);
    PoolCensus Census() const;

    // One frame of the main loop: input and update only, as with --no-draw.
    void LogicFrame();
    // One whole frame: clear, input, update, draw, fade overlay, present.
    void DrawnFrame();
    // The least a frame costs: clear and present.
    void EmptyFrame();

private:
    Scene::GamePlay* game_ = nullptr;
    Framework::InputControl input_;  // player 1's buttons, advanced once a frame
    int nextMask_ = 0;               // what Steer chose for the next frame
    std::string error_;
    int nextSpawn_ = 0;
};

}  // namespace Bench
