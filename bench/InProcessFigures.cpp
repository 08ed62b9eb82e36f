#include "InProcessFigures.h"

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "FullGame.h"
#include "platform/Platform.h"

namespace Bench {
namespace {

constexpr int WarmUpFrames = 120;
constexpr int LogicFrames = 30000;
constexpr int DrawnFrames = 1500;
constexpr int EmptyFrames = 1500;
constexpr int AllocationFrames = 10000;
constexpr int WideAllocationFrames = 3000;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The clock the logic frames are timed on. At real-time priority nothing else runs on this
// core while a frame runs, so wall time on CLOCK_MONOTONIC (read without a system call) is the
// thread's own time; the thread CPU clock costs a system call per reading, a noticeable share
// of a logic frame. At normal priority other work may cut in, and the thread CPU clock is kept.
using ClockReading = double (*)();
ClockReading LogicFrameClock() {
    return ::sched_getscheduler(0) == SCHED_FIFO ? WallMs : ThreadCpuMs;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Checks the pools before a measured frame and tallies what they hold.
struct FillWatch {
    bool full = true;
    int kindSeen[4] = {};
    long long couples = 0;
    long long walking = 0;
    int frames = 0;
    void Look(const PoolCensus& census) {
        full = full && census.bullets == 64 && census.persons == 64 && census.flakes == 256;
        for (int k = 0; k < 4; ++k) kindSeen[k] += census.bulletKinds[k] > 0 ? 1 : 0;
        couples += census.couples;
        walking += census.walking;
        frames += 1;
    }
};

}  // namespace

bool MeasureInProcess(const std::string& buildDir, InProcessFigures& figures, std::string& error, bool logicOnly) {
    FullGame game(buildDir);
    if (!game.Ready()) {
        error = game.Error();
        return false;
    }

    // Allocations first: from the scene just built, through 10,000 whole frames of play.
    StartCountingAllocations();
    for (int frame = 0; frame < AllocationFrames; ++frame) {
        game.Steer(frame);
        game.Refill(frame);
        if (logicOnly) {
            game.LogicFrame();
        } else {
            game.DrawnFrame();
        }
    }
    figures.allocsInPlay = StopCountingAllocations();
    figures.allocFrames = AllocationFrames;

    FillWatch watch;
    int frame = AllocationFrames;
    for (int i = 0; i < WarmUpFrames; ++i, ++frame) {
        game.Steer(frame);
        game.Refill(frame);
        game.LogicFrame();
    }

    // Logic only: the refill between frames is not counted.
    const ClockReading logicClock = LogicFrameClock();
    double logicMs = 0;
    for (int i = 0; i < LogicFrames; ++i, ++frame) {
        game.Steer(frame);
        game.Refill(frame);
        watch.Look(game.Census());
        const double start = logicClock();
        game.LogicFrame();
        logicMs += logicClock() - start;
    }
    figures.logicFps = LogicFrames / (logicMs / 1000.0);
    if (logicOnly) {
        figures.poolsFull = watch.full;
        figures.allKinds = std::all_of(std::begin(watch.kindSeen), std::end(watch.kindSeen),
                                       [](int seen) { return seen > 0; });
        return true;
    }

    // DrawnFrames drawn frames of play, each one's wall and thread time kept (the refill between
    // frames is not counted).
    const auto timeDrawnFrames = [&](std::vector<double>& wallMs, std::vector<double>& cpuMs) {
        for (int i = 0; i < DrawnFrames; ++i, ++frame) {
            game.Steer(frame);
            game.Refill(frame);
            watch.Look(game.Census());
            const double wall = WallMs();
            const double cpu = ThreadCpuMs();
            game.DrawnFrame();
            cpuMs.push_back(ThreadCpuMs() - cpu);
            wallMs.push_back(WallMs() - wall);
        }
    };
    std::vector<double> frameMs, frameCpuMs, floorMs;
    timeDrawnFrames(frameMs, frameCpuMs);
    for (int i = 0; i < EmptyFrames; ++i) {
        const double wall = WallMs();
        game.EmptyFrame();
        floorMs.push_back(WallMs() - wall);
    }
    figures.frameMsP50 = Percentile(frameMs, 0.50);
    figures.frameMsP99 = Percentile(frameMs, 0.99);
    figures.frameCpuMsP99 = Percentile(frameCpuMs, 0.99);
    figures.floorMsP50 = Percentile(floorMs, 0.50);

    // The same game drawn as a 1920 x 1080 window shows it: the picture grows on its first frame,
    // then nothing more is allocated.
    Platform::SetHeadlessOutput(1920, 1080);
    for (int i = 0; i < WarmUpFrames; ++i, ++frame) {
        game.Steer(frame);
        game.Refill(frame);
        game.DrawnFrame();
    }
    StartCountingAllocations();
    for (int i = 0; i < WideAllocationFrames; ++i, ++frame) {
        game.Steer(frame);
        game.Refill(frame);
        game.DrawnFrame();
    }
    figures.wideAllocsInPlay = StopCountingAllocations();
    figures.wideAllocFrames = WideAllocationFrames;
    std::vector<double> wideMs, wideCpuMs;
    timeDrawnFrames(wideMs, wideCpuMs);
    Platform::SetHeadlessOutput(0, 0);
    MeasureGhostCost(game, frame, logicClock, figures.ghost);
    figures.wideFrameMsP50 = Percentile(wideMs, 0.50);
    figures.wideFrameMsP99 = Percentile(wideMs, 0.99);
    figures.wideFrameCpuMsP99 = Percentile(wideCpuMs, 0.99);

    figures.poolsFull = watch.full;
    figures.allKinds = std::all_of(std::begin(watch.kindSeen), std::end(watch.kindSeen),
                                   [](int seen) { return seen > 0; });
    figures.averageCouples = static_cast<int>(watch.couples / std::max(watch.frames, 1));
    figures.averageWalking = static_cast<int>(watch.walking / std::max(watch.frames, 1));
    return true;
}

}  // namespace Bench
