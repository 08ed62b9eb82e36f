#pragma once
// Figures measured on a game running inside the benchmark process (see FullGame).
#include <cstdint>
#include <string>

#include "GhostCost.h"

namespace Bench {

struct InProcessFigures {
    double logicFps = 0;         // frames of input and update per second of the thread's time (wall time
                                 // at real-time priority, else its CPU time)
    double frameMsP50 = 0;       // whole frames (update and draw), wall-clock milliseconds
    double frameMsP99 = 0;
    double frameCpuMsP99 = 0;    // the same frames in the thread's CPU time (less disturbed by neighbours)
    double floorMsP50 = 0;       // frames that only clear and present
    double wideFrameMsP50 = 0;   // whole frames drawn as a 1920 x 1080 window shows them
    double wideFrameMsP99 = 0;
    double wideFrameCpuMsP99 = 0;
    std::uint64_t wideAllocsInPlay = 0;  // allocations in the 1920 x 1080 frames, once the picture has grown
    int wideAllocFrames = 0;
    std::uint64_t allocsInPlay = 0;
    int allocFrames = 0;
    bool poolsFull = true;       // every pool was full at the start of every measured frame
    bool allKinds = true;        // all four bullet kinds were present in the measured frames
    int averageWalking = 0;      // walking persons per frame on average
    int averageCouples = 0;      // walking persons in couples, per frame on average
    GhostCost ghost;             // the same game racing a ghost (not with logicOnly)
};

// Runs the game of `buildDir`; false with `error` when it cannot be set up. With `logicOnly`
// only logicFps (and the pool checks) are measured: the frames before it run without drawing,
// which leaves the game in the same state, and nothing is drawn after it. The drawn frames are
// measured in the classic picture, then as a 1920 x 1080 window shows them (--view 1920x1080).
bool MeasureInProcess(const std::string& buildDir, InProcessFigures& figures, std::string& error,
                      bool logicOnly = false);

}  // namespace Bench
