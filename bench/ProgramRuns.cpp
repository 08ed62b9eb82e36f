#include "ProgramRuns.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
};

Finished Wait(const Child& child) {
    Finished result;
    int status = 0;
    rusage usage{};
    if (::wait4(child.pid, &status, 0, &usage) == child.pid) {
        result.seconds = std::chrono::duration<double>(Clock::now() - child.started).count();
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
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

double PeakRssMb(pid_t pid) {
    const std::string status = ReadText("/proc/" + std::to_string(pid) + "/status");
    const std::size_t at = status.find("VmHWM:");
    if (at == std::string::npos) return 0;
    return std::stod(status.substr(at + 6)) / 1024.0;
}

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

// The title screen in a real window on an Xvfb display of our own: CPU use over 5 seconds,
// once the loading screen is long gone.
void MeasureTitleCpu(const std::string& program, const std::string& buildDir, ProgramFigures& figures) {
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

    const Child game = Start({program}, buildDir, {"DISPLAY=" + name});
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long long before = CpuTicks(game.pid);
    const auto from = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const long long after = CpuTicks(game.pid);
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
    if (before < 0 || after < 0) {
        figures.titleNote = "the game ended before the title could be measured";
    } else {
        const double cpuSeconds = static_cast<double>(after - before) / static_cast<double>(::sysconf(_SC_CLK_TCK));
        figures.titleCpuPercent = 100.0 * cpuSeconds / seconds;
        figures.titleRssMb = PeakRssMb(game.pid);
    }
    Stop(game);
    Stop(server);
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
    std::vector<double> startup, startupMain, startupExit;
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
    }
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

    MeasureTitleCpu(program, buildDir, figures);
    return true;
}

}  // namespace Bench
