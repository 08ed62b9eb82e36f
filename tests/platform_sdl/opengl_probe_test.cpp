// OpenGL that would run on the processor is found out in a child process: this process loads
// nothing of it. On a display of our own (Xvfb, whose OpenGL is Mesa's emulator, or none).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/SdlOpenGlProbe.h"

namespace {

struct NameCase {
    const char* name;
    bool emulated;
};

TEST(OpenGlProbe, EmulatorsAreKnownByTheirRendererNames) {
    const NameCase cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const NameCase& c : cases) EXPECT_EQ(Platform::IsEmulatedOpenGl(c.name), c.emulated) << c.name;
    EXPECT_FALSE(Platform::IsEmulatedOpenGl(nullptr));
}

std::string OwnMaps() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

// An Xvfb of our own on a free display; its pid, 0 when it cannot be started.
pid_t StartXvfb(std::string& display) {
    if (::access("/usr/bin/Xvfb", X_OK) != 0) return 0;
    int fds[2];
    if (::pipe(fds) != 0) return 0;
    const pid_t server = ::fork();
    if (server == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        std::freopen("/dev/null", "w", stderr);
        ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    char number[16] = {};
    const ssize_t got = server > 0 ? ::read(fds[0], number, sizeof number - 1) : -1;
    ::close(fds[0]);
    if (got <= 0) {
        if (server > 0) ::kill(server, SIGTERM), ::waitpid(server, nullptr, 0);
        return 0;
    }
    display = ":" + std::string(number, static_cast<std::size_t>(got));
    while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
    return server;
}

TEST(OpenGlProbe, TheChildAnswersAndNothingOfOpenGlIsLoadedHere) {
    std::string display;
    const pid_t server = StartXvfb(display);
    if (server == 0) GTEST_SKIP() << "no Xvfb to start";
    const char* before = std::getenv("DISPLAY");
    const std::string previous = before != nullptr ? before : "";
    const char* driverBefore = std::getenv("SDL_VIDEODRIVER");
    const std::string previousDriver = driverBefore != nullptr ? driverBefore : "";
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);  // the tests' own is the dummy one

    const Platform::OpenGlKind kind = Platform::ProbeOpenGlInChild(10000);
    const std::string maps = OwnMaps();

    if (before != nullptr) ::setenv("DISPLAY", previous.c_str(), 1); else ::unsetenv("DISPLAY");
    if (driverBefore != nullptr) ::setenv("SDL_VIDEODRIVER", previousDriver.c_str(), 1); else ::unsetenv("SDL_VIDEODRIVER");
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);

    // With Mesa's OpenGL installed the child makes a context on the emulator and says so; without
    // it there is no answer, and nothing is tried here either.
    if (::access("/usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0", R_OK) == 0) {
        EXPECT_EQ(kind, Platform::OpenGlKind::Processor);
    } else {
        EXPECT_NE(kind, Platform::OpenGlKind::Card) << "Xvfb has no graphics card";
    }
    for (const char* library : {"libGL", "libGLX", "libLLVM", "_dri.so", "libgallium", "libglapi"}) {
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is loaded in this process";
    }
}

}  // namespace
