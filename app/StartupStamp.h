#pragma once
// When the first frame of the title screen reached the screen: the program's start-up time.
// Times are milliseconds on CLOCK_MONOTONIC, which every process of the machine reads alike,
// so a program that started this one can subtract the moment it did so.
#include <time.h>

namespace App {

inline double MonotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct StartupStamp {
    bool taken = false;      // a title frame has been shown
    int frame = 0;           // its frame number (frames count from 0)
    double clockMs = 0;      // MonotonicMs() right after it was presented
    double sinceMainMs = 0;  // clockMs less the time main() began
};

}  // namespace App
