#pragma once
// What racing a ghost costs the benchmark's game: a scripted best run raced beside it (a whole
// game of its own on the same level), its logic timed against the same game without it.
#include <cstdint>

namespace Bench {

class FullGame;

struct GhostCost {
    double logicOverPct = 0;        // logic frames with the ghost over those without, in per cent
    std::uint64_t allocsInPlay = 0;  // allocations in whole drawn frames with the ghost
    int allocFrames = 0;
    double frameOverPct = 0;        // whole drawn frames (logic and drawing) with the ghost over those without
    double buildMs = 0;             // playing the run through when the game is built (the clock's time)
    int runFrames = 0;              // the frames of that run
    double trackKb = 0;             // what the race keeps of it
    int ghostBullets = 0;           // the ghost's drops shown, per frame on average
};

// Races the ghost from the game's frame `frame` on (advanced past the frames played); `clock`
// reads the time logic frames are measured in (milliseconds).
void MeasureGhostCost(FullGame& game, int& frame, double (*clock)(), GhostCost& cost);

}  // namespace Bench
