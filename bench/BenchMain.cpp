// The benchmark: `bench --game <tinselwick binary> --build <folder with Resource/>` prints
// one figure per line as "name: value unit". `make bench` builds and runs it.
#include <sched.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "InProcessFigures.h"
#include "ProgramRuns.h"

namespace {

int Usage() {
    std::fputs("usage: bench --game <tinselwick binary> --build <build folder with Resource/> [--programs no]\n"
               "             [--logic-only yes]\n"
               "  --programs no: only the figures of the game inside the benchmark (for profiling)\n"
               "  --logic-only yes: only logic_fps, nothing drawn (quick, and a clean profile of the logic)\n",
               stderr);
    return 2;
}

// The game logic is measured on one core: the process stays on the processor it started on.
bool PinToOneCore(cpu_set_t& previous) {
    if (::sched_getaffinity(0, sizeof previous, &previous) != 0) return false;
    const int cpu = ::sched_getcpu();
    if (cpu < 0) return false;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return ::sched_setaffinity(0, sizeof one, &one) == 0;
}

// Other programs may share this machine; a real-time priority keeps them from cutting into a
// measurement (the children started for the program's figures inherit it). Without the right
// to it the figures are taken all the same, at normal priority.
void RaisePriority() {
    sched_param priority{};
    priority.sched_priority = 10;
    if (::sched_setscheduler(0, SCHED_FIFO, &priority) == 0) {
        std::fputs("bench: measuring at real-time priority (SCHED_FIFO 10)\n", stderr);
    } else {
        std::fputs("bench: measuring at normal priority (no right to a real-time one)\n", stderr);
    }
}

// What the program should cost at most in a window on a quiet machine, and at start-up.
constexpr double TitleCpuGoal = 2.0;      // % of a core, the still title with its music
constexpr double PlayCpuGoal = 6.0;       // % of a core, a game played from a script
constexpr double ResidentGoal = 40.0;     // MB resident
constexpr double WakeupsGoal = 200.0;     // context switches a second
constexpr double StartupCpuGoal = 0.15;   // s of processor time to the title's first frame

// The figure against its goal, as the line's end.
const char* Goal(double value, double atMost) {
    static char text[64];
    std::snprintf(text, sizeof text, " (goal at most %g: %s)", atMost, value <= atMost ? "met" : "NOT met");
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string program, buildDir;
    bool runPrograms = true;
    bool logicOnly = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--programs") == 0) {
            runPrograms = std::strcmp(argv[i + 1], "no") != 0;
        } else if (std::strcmp(argv[i], "--logic-only") == 0) {
            logicOnly = std::strcmp(argv[i + 1], "no") != 0;
        } else if (std::strcmp(argv[i], "--game") == 0) {
            program = argv[i + 1];
        } else if (std::strcmp(argv[i], "--build") == 0) {
            buildDir = argv[i + 1];
        } else {
            return Usage();
        }
    }
    if (program.empty() || buildDir.empty() || argc % 2 == 0) return Usage();

    RaisePriority();
    // The real program first, while this process has no devices open.
    Bench::ProgramFigures runs;
    std::string error;
    if (logicOnly) runPrograms = false;
    if (runPrograms && !Bench::MeasurePrograms(program, buildDir, runs, error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return 1;
    }

    cpu_set_t previous;
    CPU_ZERO(&previous);
    const bool pinned = PinToOneCore(previous);
    Bench::InProcessFigures game;
    const bool measured = Bench::MeasureInProcess(buildDir, game, error, logicOnly);
    if (pinned) ::sched_setaffinity(0, sizeof previous, &previous);
    if (!measured) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return 1;
    }
    if (!game.poolsFull || !game.allKinds) {
        std::fprintf(stderr, "bench: the pools were not kept full with all four bullet kinds\n");
        return 1;
    }

    std::printf("logic_fps: %.0f frames/s\n", game.logicFps);
    if (logicOnly) return 0;
    std::printf("frame_ms_p50: %.3f ms\n", game.frameMsP50);
    std::printf("frame_ms_p99: %.3f ms\n", game.frameMsP99);
    std::printf("frame_cpu_ms_p99: %.3f ms\n", game.frameCpuMsP99);
    std::printf("floor_ms_p50: %.3f ms\n", game.floorMsP50);
    // An empty frame repeats the last one, so it is neither drawn nor shown: its cost is no floor.
    if (game.floorMsP50 >= 0.001) {
        std::printf("frame_over_floor: %.2f x\n", game.frameMsP50 / game.floorMsP50);
    } else {
        std::printf("frame_over_floor: not measured (an unchanged frame costs under a microsecond)\n");
    }
    std::printf("frame_1920x1080_ms_p50: %.3f ms\n", game.wideFrameMsP50);
    std::printf("frame_1920x1080_ms_p99: %.3f ms\n", game.wideFrameMsP99);
    std::printf("frame_1920x1080_cpu_ms_p99: %.3f ms\n", game.wideFrameCpuMsP99);
    std::printf("frame_1920x1080_over_classic: %.2f x\n",
                game.frameMsP50 > 0 ? game.wideFrameMsP50 / game.frameMsP50 : 0.0);
    std::printf("allocs_in_play_1920x1080: %llu allocations\n",
                static_cast<unsigned long long>(game.wideAllocsInPlay));
    std::printf("ghost_logic_over_pct: %.1f %% (at most 10 %%)\n", game.ghost.logicOverPct);
    std::printf("ghost_frame_over_pct: %.1f %% (whole drawn frames)\n", game.ghost.frameOverPct);
    std::printf("ghost_build_ms: %.1f ms (a run of %d frames played through as the game is built)\n",
                game.ghost.buildMs, game.ghost.runFrames);
    std::printf("ghost_track_kb: %.0f KB (%d drops shown a frame on average)\n", game.ghost.trackKb,
                game.ghost.ghostBullets);
    std::printf("allocs_in_play_with_ghost: %llu allocations in %d frames\n",
                static_cast<unsigned long long>(game.ghost.allocsInPlay), game.ghost.allocFrames);
    std::printf("persons_walking_avg: %d persons\n", game.averageWalking);
    std::printf("couples_walking_avg: %d persons\n", game.averageCouples);
    std::printf("replay_s: %.3f s\n", runs.replaySeconds);
    std::printf("startup_ms: %.1f ms\n", runs.startupMs);
    std::printf("startup_in_main_ms: %.1f ms\n", runs.startupMainMs);
    std::printf("startup_exit_ms: %.1f ms\n", runs.startupExitMs);
    std::printf("startup_frames: %d frames\n", runs.firstTitleFrame);
    std::printf("rss_mb: %.1f MB\n", runs.rssMb);
    std::printf("allocs_in_play: %llu allocations\n", static_cast<unsigned long long>(game.allocsInPlay));
    std::printf("startup_cpu_s: %.3f s%s\n", runs.startupCpuSeconds, Goal(runs.startupCpuSeconds, StartupCpuGoal));
    if (runs.titleCpuPercent >= 0) {
        std::printf("title_cpu_pct: %.1f %%%s\n", runs.titleCpuPercent, Goal(runs.titleCpuPercent, TitleCpuGoal));
        std::printf("title_window_rss_mb: %.1f MB\n", runs.titleRssMb);
        std::printf("title_resident_mb: %.1f MB%s\n", runs.titleResidentMb, Goal(runs.titleResidentMb, ResidentGoal));
        std::printf("title_wakeups_per_s: %.0f%s\n", runs.titleWakeups, Goal(runs.titleWakeups, WakeupsGoal));
        std::printf("title_threads: %d\n", runs.titleThreads);
        std::printf("play_cpu_pct: %.1f %%%s\n", runs.playCpuPercent, Goal(runs.playCpuPercent, PlayCpuGoal));
        std::printf("play_resident_mb: %.1f MB%s\n", runs.playResidentMb, Goal(runs.playResidentMb, ResidentGoal));
        std::printf("play_wakeups_per_s: %.0f%s\n", runs.playWakeups, Goal(runs.playWakeups, WakeupsGoal));
    } else {
        std::printf("title_cpu_pct: not measured (%s)\n", runs.titleNote.c_str());
    }
    return 0;
}
