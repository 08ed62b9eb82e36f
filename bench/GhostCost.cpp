#include "GhostCost.h"

#include <memory>
#include <utility>

#include "AllocationCounter.h"
#include "FullGame.h"
#include "framework/PlayerRecords.h"
#include "platform/Random.h"
#include "scenes/GamePlay.h"
#include "scenes/GhostRace.h"
#include "world/Bullet.h"
#include "world/Person.h"

namespace Bench {
namespace {

constexpr int WarmUpFrames = 120;         // includes the ghost's launch
constexpr int AllocationFrames = 3000;    // whole drawn frames with the ghost
constexpr int BlockFrames = 500;          // logic frames timed with, then without, the ghost
constexpr int Blocks = 8;                 // of each: 4,000 frames of the ghost's game in all
constexpr int DrawnBlocks = 3;            // of whole drawn frames: 1,500 more
constexpr int RunFrames = 11000;          // the best run: a whole game and its results

// A best run as a player might have played it: launched at once, climbing and sinking over the
// town, turning now and then, a gift and a bomb every second or so.
Framework::DemoRun ScriptedBestRun() {
    Framework::DemoRun run;
    const Platform::RandomGenerator seeded(2027);
    run.start = {seeded.StateWord(), seeded.Increment()};
    for (int frame = 0; frame <= RunFrames; ++frame) {
        int mask = (frame / 120) % 2 == 0 ? 0x1 : 0x8;
        if (frame == 5 || frame % 50 == 20) mask |= 0x10;
        if (frame % 50 == 35) mask |= 0x20;
        if (frame % 600 == 300) mask |= 0x2;
        if (frame % 600 == 0) mask |= 0x4;
        if (run.Empty() || run.changes.back().mask != mask) run.changes.push_back({frame, mask});
    }
    run.lastFrame = RunFrames;
    return run;
}

}  // namespace

void MeasureGhostCost(FullGame& game, int& frame, double (*clock)(), GhostCost& cost) {
    Scene::GamePlay& play = game.Game();
    const Framework::DemoRun run = ScriptedBestRun();
    const double buildStart = clock();
    play.ghostRace = Scene::GhostRace::Build(run, play.context);
    cost.buildMs = clock() - buildStart;
    if (play.ghostRace == nullptr) return;
    cost.runFrames = run.lastFrame;
    cost.trackKb = static_cast<double>(play.ghostRace->TrackBytes()) / 1024.0;
    for (int i = 0; i < WarmUpFrames; ++i, ++frame) {
        game.Steer(frame);
        game.Refill(frame);
        game.LogicFrame();
    }
    StartCountingAllocations();
    for (int i = 0; i < AllocationFrames; ++i, ++frame) {
        game.Steer(frame);
        game.Refill(frame);
        game.DrawnFrame();
    }
    cost.allocsInPlay = StopCountingAllocations();
    cost.allocFrames = AllocationFrames;

    // Blocks with and without the ghost in turn, so that both see the same machine: logic
    // frames, then whole drawn frames.
    long long bullets = 0;
    int looked = 0;
    std::unique_ptr<Scene::GhostRace> aside;
    const auto overPct = [&](bool drawn, int blocks) {
        double withMs = 0;
        double withoutMs = 0;
        for (int block = 0; block < 2 * blocks; ++block) {
            const bool racing = block % 2 == 0;
            if (racing != (play.ghostRace != nullptr)) std::swap(aside, play.ghostRace);
            double& total = racing ? withMs : withoutMs;
            for (int i = 0; i < BlockFrames; ++i, ++frame) {
                game.Steer(frame);
                game.Refill(frame);
                const double start = clock();
                if (drawn) {
                    game.DrawnFrame();
                } else {
                    game.LogicFrame();
                }
                total += clock() - start;
                if (!racing) continue;
                bullets += static_cast<long long>(play.ghostRace->MarksShown().size());
                looked += 1;
            }
        }
        if (play.ghostRace == nullptr) std::swap(aside, play.ghostRace);
        return withoutMs > 0 ? (withMs / withoutMs - 1.0) * 100.0 : 0.0;
    };
    cost.logicOverPct = overPct(false, Blocks);
    cost.frameOverPct = overPct(true, DrawnBlocks);
    cost.ghostBullets = static_cast<int>(bullets / (looked > 0 ? looked : 1));
    play.ghostRace.reset();
}

}  // namespace Bench
