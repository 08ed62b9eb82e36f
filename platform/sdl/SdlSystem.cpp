// The machine under the SDL devices: clock, sleep, message box and shutting SDL down.
#include <SDL.h>

#include <ctime>

#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlDisplayWatch.h"

namespace Platform {
namespace {

// Milliseconds of the system's monotonic clock (the time since the machine started), cut to
// 31 bits. It does not start at 0 with the program, so the first frame-rate sample closes on
// the first frame as it would on a clock that has long been running.
int MonotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms = static_cast<unsigned long long>(now.tv_sec) * 1000ull +
                    static_cast<unsigned long long>(now.tv_nsec) / 1000000ull;
    return static_cast<int>(ms & 0x7FFFFFFFull);
}

class SdlSystem final : public SystemBackend {
public:
    explicit SdlSystem(bool headless) : headless_(headless) {}

    std::unique_ptr<VideoBackend> CreateVideo() override { return CreateSdlVideo(headless_); }
    std::unique_ptr<InputBackend> CreateInput() override { return CreateSdlInput(headless_); }
    std::unique_ptr<AudioBackend> CreateAudio() override { return CreateSdlAudio(headless_); }
    int Milliseconds() override { return MonotonicMilliseconds(); }
    void Sleep(int ms) override {
        if (ms <= 0) return;
        if (headless_) {
            const timespec pause{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
            nanosleep(&pause, nullptr);
        } else {
            SDL_Delay(static_cast<Uint32>(ms));
        }
    }
    void ShowErrorBox(const char* caption, const char* text) override {
        // Headless the text on stderr is all. In a window the system's own box needs no window
        // of ours (the display may be what failed).
        if (!headless_) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
    }
    void Shutdown() override {
        // After the window or the display went away SDL's video shut-down would wait for the
        // display forever or end the program on an error; every other device is already
        // closed, and the program ends next.
        if (DisplayWatch::ReleaseIsSafe()) SDL_Quit();
    }

private:
    bool headless_;
};

}  // namespace

std::unique_ptr<SystemBackend> CreateSdlSystem(bool headless) { return std::make_unique<SdlSystem>(headless); }

}  // namespace Platform
