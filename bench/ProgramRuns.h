#pragma once
// Figures of the real tinselwick program, started as a child process.
#include <string>

namespace Bench {

struct ProgramFigures {
    int firstTitleFrame = 0;      // frame number of the title's first frame (frames count from 0)
    // Headless runs (no frame pacing) that end after the title's first frame, medians of 7:
    double startupMs = 0;         // fork of the process to that frame presented
    double startupMainMs = 0;     // the part of it from the start of main() on
    double startupExitMs = 0;     // fork to the process's exit after that frame (shutdown included)
    double replaySeconds = 0;     // a whole game from an input script, --headless --no-draw (median of 3)
    double rssMb = 0;             // peak resident memory of the same game drawn headless
    double startupCpuSeconds = 0; // processor time (user + system) of those runs, median of 7
    // In a real window under Xvfb (1280 x 1024, no window manager), over 10 seconds:
    double titleCpuPercent = -1;  // the still title, share of one core; -1 when not measured
    double titleRssMb = 0;        // peak resident memory of that windowed run
    double titleResidentMb = 0;   // resident memory at the end of the measurement
    double titleWakeups = 0;      // context switches a second, all threads
    int titleThreads = 0;
    double playCpuPercent = -1;   // a game being played from an input script
    double playResidentMb = 0;
    double playWakeups = 0;
    std::string titleNote;        // why the window figures are missing, when they are
};

// `program` is the tinselwick binary, `buildDir` the folder with its Resource/ and where the
// scratch files go. False with `error` when a run does not end as the script intends.
bool MeasurePrograms(const std::string& program, const std::string& buildDir, ProgramFigures& figures,
                     std::string& error);

}  // namespace Bench
