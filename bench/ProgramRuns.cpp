#include "ProgramRuns.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "framework/FrameClock.h"
#include "framework/InputControl.h"

namespace Bench {
namespace {

using Clock = std::chrono::steady_clock;

// The script's buttons, by the one table of what each mask bit means.
constexpr int PadUp = Framework::MaskOf(Framework::Up);
constexpr int PadLeft = Framework::MaskOf(Framework::Left);
constexpr int PadRight = Framework::MaskOf(Framework::Right);
constexpr int PadZ = Framework::MaskOf(Framework::Button1);
constexpr int PadX = Framework::MaskOf(Framework::Button2);
constexpr int GameFrames = Framework::FramesInGameSeconds(180);

struct Child {
    pid_t pid = -1;
    Clock::time_point started;
};

// Starts `args` in `workDir` with `extraEnv` added, output to /dev/null.
Child Start(const std::vector<std::string>& args, const std::string& workDir,
            const std::vector<std::string>& extraEnv = {}) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    Child child;
    child.started = Clock::now();
    child.pid = ::fork();
    if (child.pid == 0) {
        if (::chdir(workDir.c_str()) != 0) ::_exit(126);
        for (const std::string& entry : extraEnv) ::putenv(const_cast<char*>(entry.c_str()));
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

struct Finished {
    int status = -1;  // exit status, or -1 when the child did not exit normally
    double seconds = 0;
    double maxRssMb = 0;
    double cpuSeconds = 0;  // user + system
};

Finished Wait(const Child& child) {
    Finished result;
    int status = 0;
    rusage usage{};
    if (::wait4(child.pid, &status, 0, &usage) == child.pid) {
        result.seconds = std::chrono::duration<double>(Clock::now() - child.started).count();
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return result;
}

Finished Run(const std::vector<std::string>& args, const std::string& workDir) { return Wait(Start(args, workDir)); }

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The value after "key": in a run report (one key per line), without quotes.
std::string ReportValue(const std::string& report, const std::string& key) {
    const std::string tag = "\"" + key + "\": ";
    const std::size_t at = report.find(tag);
    if (at == std::string::npos) return "";
    std::size_t begin = at + tag.size();
    std::size_t end = report.find_first_of(",\n", begin);
    std::string value = report.substr(begin, end - begin);
    value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
    return value;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The scene after `frames` frames of a headless run without input.
std::string SceneAfter(const std::string& program, const std::string& buildDir, int frames, const std::string& report) {
    const Finished run = Run({program, "--headless", "--seed", "1", "--frames", std::to_string(frames), "--report", report},
                             buildDir);
    if (run.status != 0) return "";
    return ReportValue(ReadText(report), "scene");
}

// The input script of a whole game. The title's first frame is frame `titleFrame` (counted
// from 0): PLAY is chosen 40 frames later, the game is launched at `launchFrame`; the sleigh
// holds Up (well above the explosions, so no time is lost), turns now and then and drops a
// gift every 24 frames and a bomb every 37; the results are confirmed 100 frames after the
// end, and Escape on the title ends the run at `escapeFrame`.
std::string WholeGameScript(int titleFrame, int& launchFrame, int& escapeFrame) {
    launchFrame = titleFrame + 160;
    const int playEnd = launchFrame + GameFrames - 60;
    const int confirmFrame = launchFrame + GameFrames + 100;
    escapeFrame = confirmFrame + 200;

    std::ostringstream script;
    script << "# a whole game for the benchmark\nseed 20251224\n";
    int previous = 0;
    auto mask = [&](int frame, int value) {
        if (value == previous) return;
        script << frame << " 0x" << std::hex << value << std::dec << "\n";
        previous = value;
    };
    mask(titleFrame + 40, PadZ);
    mask(titleFrame + 41, 0);
    mask(launchFrame, PadZ);
    mask(launchFrame + 1, 0);
    for (int frame = launchFrame + 10; frame < playEnd; ++frame) {
        const int t = frame - launchFrame;
        int value = PadUp;
        if (t % 24 == 0) value |= PadZ;
        if (t % 37 == 5) value |= PadX;
        if (t % 600 == 300) value |= PadLeft;
        if (t % 600 == 0) value |= PadRight;
        mask(frame, value);
    }
    mask(playEnd, 0);
    mask(confirmFrame, PadZ);
    mask(confirmFrame + 1, 0);
    mask(escapeFrame, Framework::EscapeMask);
    return script.str();
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    return static_cast<bool>(file);
}

// Ticks of CPU time (user + system) the process has used, from /proc/<pid>/stat.
long long CpuTicks(pid_t pid) {
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {  // field 3 is the state
        if (index == 14) utime = std::stoll(field);
        if (index == 15) {
            stime = std::stoll(field);
            return utime + stime;
        }
    }
    return -1;
}

// A figure of /proc/<pid>/status in kB ("VmHWM:", "VmRSS:") as MB.
double StatusMb(pid_t pid, const char* field) {
    const std::string status = ReadText("/proc/" + std::to_string(pid) + "/status");
    const std::size_t at = status.find(field);
    if (at == std::string::npos) return 0;
    return std::stod(status.substr(at + std::strlen(field))) / 1024.0;
}

double PeakRssMb(pid_t pid) { return StatusMb(pid, "VmHWM:"); }

// The process's threads.
std::vector<std::string> Threads(pid_t pid) {
    std::vector<std::string> threads;
    DIR* folder = ::opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    if (folder == nullptr) return threads;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.') threads.push_back(entry->d_name);
    }
    ::closedir(folder);
    return threads;
}

// Context switches, voluntary and not, of all the process's threads so far: each one a wake-up
// of a thread that slept or was put aside.
long long ContextSwitches(pid_t pid) {
    long long total = 0;
    for (const std::string& thread : Threads(pid)) {
        std::istringstream lines(ReadText("/proc/" + std::to_string(pid) + "/task/" + thread + "/status"));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.find("ctxt_switches:") != std::string::npos) total += std::stoll(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

// What one windowed run costs over a stretch of time.
struct WindowFigures {
    bool measured = false;
    double cpuPercent = 0;
    double peakRssMb = 0;
    double residentMb = 0;
    double wakeupsPerSecond = 0;
    int threads = 0;
};

void Stop(const Child& child) {
    ::kill(child.pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        int status = 0;
        if (::waitpid(child.pid, &status, WNOHANG) == child.pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child.pid, SIGKILL);
    ::waitpid(child.pid, nullptr, 0);
}

// Seconds a windowed run is watched: the processor time is counted in 10 ms ticks, 0.1 % of a
// core over this long.
constexpr int WatchedSeconds = 10;

// `args` run in a window on `display` for `settle` seconds, then measured over WatchedSeconds.
WindowFigures MeasureWindowRun(const std::vector<std::string>& args, const std::string& buildDir,
                               const std::string& display, double settle) {
    WindowFigures figures;
    const Child game = Start(args, buildDir, {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    const long long before = CpuTicks(game.pid);
    const long long switchesBefore = ContextSwitches(game.pid);
    const auto from = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(WatchedSeconds));
    const long long after = CpuTicks(game.pid);
    const long long switchesAfter = ContextSwitches(game.pid);
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
    if (before >= 0 && after >= 0) {
        const double cpuSeconds = static_cast<double>(after - before) / static_cast<double>(::sysconf(_SC_CLK_TCK));
        figures.measured = true;
        figures.cpuPercent = 100.0 * cpuSeconds / seconds;
        figures.peakRssMb = PeakRssMb(game.pid);
        figures.residentMb = StatusMb(game.pid, "VmRSS:");
        figures.wakeupsPerSecond = static_cast<double>(switchesAfter - switchesBefore) / seconds;
        figures.threads = static_cast<int>(Threads(game.pid).size());
    }
    Stop(game);
    return figures;
}

// The title screen, then a game played from `playScript`, each in a real window on an Xvfb
// display of our own, once the loading screen or the game's start is long gone.
void MeasureWindowRuns(const std::string& program, const std::string& buildDir, const std::string& playScript,
                       int playFrame, ProgramFigures& figures) {
    if (::access("/usr/bin/Xvfb", X_OK) != 0) {
        figures.titleNote = "Xvfb is not installed";
        return;
    }
    int display = -1;
    for (int n = 87; n < 120; ++n) {
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (::access(lock.c_str(), F_OK) != 0 && ::access(socket.c_str(), F_OK) != 0) {
            display = n;
            break;
        }
    }
    if (display < 0) {
        figures.titleNote = "no free X display number";
        return;
    }
    const std::string name = ":" + std::to_string(display);
    const Child server = Start({"/usr/bin/Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, buildDir);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    for (int i = 0; i < 500 && ::access(socket.c_str(), F_OK) != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (::access(socket.c_str(), F_OK) != 0) {
        figures.titleNote = "Xvfb did not start";
        Stop(server);
        return;
    }

    const WindowFigures title = MeasureWindowRun({program}, buildDir, name, 3.0);
    // Frames are 16 ms apart: the game is well under way a second after the frame it starts on.
    const WindowFigures play =
        MeasureWindowRun({program, "--input", playScript}, buildDir, name, 1.0 + 0.016 * playFrame);
    Stop(server);
    if (!title.measured || !play.measured) {
        figures.titleNote = "the game ended before it could be measured";
        return;
    }
    figures.titleCpuPercent = title.cpuPercent;
    figures.titleRssMb = title.peakRssMb;
    figures.titleResidentMb = title.residentMb;
    figures.titleWakeups = title.wakeupsPerSecond;
    figures.titleThreads = title.threads;
    figures.playCpuPercent = play.cpuPercent;
    figures.playResidentMb = play.residentMb;
    figures.playWakeups = play.wakeupsPerSecond;
}

}  // namespace

bool MeasurePrograms(const std::string& program, const std::string& buildDir, ProgramFigures& figures,
                     std::string& error) {
    const std::string scratch = buildDir + "/bench-runs";
    ::mkdir(scratch.c_str(), 0755);
    const std::string report = scratch + "/report.json";

    // The first frame count whose last frame belongs to the title (loading is deterministic).
    int low = 1, high = 600;
    if (SceneAfter(program, buildDir, high, report) != "title") {
        error = "the title does not appear within 600 frames of a headless run";
        return false;
    }
    while (low < high) {
        const int middle = (low + high) / 2;
        if (SceneAfter(program, buildDir, middle, report) == "title") {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    // After `low` frames the title is current; it draws its first frame as frame number `low`.
    figures.firstTitleFrame = low;

    // The program stamps the moment that frame was presented on CLOCK_MONOTONIC, the clock
    // steady_clock reads here: the child's start is the moment just before the fork.
    std::vector<double> startup, startupMain, startupExit, startupCpu;
    const std::string startupReport = scratch + "/startup.json";
    for (int i = 0; i < 7; ++i) {
        std::remove(startupReport.c_str());
        const Child child = Start({program, "--headless", "--seed", "1", "--frames", std::to_string(low + 1), "--report",
                                   startupReport, "--report-startup"},
                                  buildDir);
        const Finished run = Wait(child);
        const std::string text = ReadText(startupReport);
        const std::string shownAt = ReportValue(text, "firstTitleClockMs");
        if (run.status != 0 || ReportValue(text, "firstTitleFrame") != std::to_string(low) || shownAt.empty()) {
            error = "a start-up run failed or did not show the title's first frame " + std::to_string(low);
            return false;
        }
        const double forkedAt =
            std::chrono::duration<double, std::milli>(child.started.time_since_epoch()).count();
        startup.push_back(std::stod(shownAt) - forkedAt);
        startupMain.push_back(std::stod(ReportValue(text, "firstTitleSinceMainMs")));
        startupExit.push_back(run.seconds * 1000.0);
        startupCpu.push_back(run.cpuSeconds);
    }
    figures.startupCpuSeconds = Median(startupCpu);
    figures.startupMs = Median(startup);
    figures.startupMainMs = Median(startupMain);
    figures.startupExitMs = Median(startupExit);

    int launchFrame = 0, escapeFrame = 0;
    const std::string script = scratch + "/whole-game.txt";
    if (!WriteText(script, WholeGameScript(low - 1, launchFrame, escapeFrame))) {
        error = "cannot write " + script;
        return false;
    }
    // The script must really play a whole game: still playing shortly before the end...
    const std::string checkReport = scratch + "/playing.json";
    Run({program, "--headless", "--no-draw", "--input", script, "--frames", std::to_string(launchFrame + GameFrames - 10),
         "--report", checkReport},
        buildDir);
    const std::string playing = ReadText(checkReport);
    if (ReportValue(playing, "scene") != "gameplay" || ReportValue(playing, "launched") != "true" ||
        ReportValue(playing, "finished") != "false") {
        error = "the whole-game script does not keep a game running for 180 seconds";
        return false;
    }
    // ...and back on the title when Escape ends the run.
    std::vector<double> replay;
    for (int i = 0; i < 3; ++i) {
        const Finished run = Run({program, "--headless", "--no-draw", "--input", script, "--report", report}, buildDir);
        const std::string text = ReadText(report);
        if (run.status != 0 || ReportValue(text, "scene") != "title" ||
            ReportValue(text, "frames") != std::to_string(escapeFrame + 1)) {
            error = "the whole-game replay did not end on the title at frame " + std::to_string(escapeFrame + 1);
            return false;
        }
        replay.push_back(run.seconds);
    }
    figures.replaySeconds = Median(replay);

    const Finished drawn = Run({program, "--headless", "--input", script, "--report", report}, buildDir);
    if (drawn.status != 0 || ReportValue(ReadText(report), "scene") != "title") {
        error = "the drawn whole-game run did not end on the title";
        return false;
    }
    figures.rssMb = drawn.maxRssMb;

    MeasureWindowRuns(program, buildDir, script, launchFrame + 60, figures);
    return true;
}

}  // namespace Bench
