/*
 * Answers platform calls with fixed results and no side effects. Calls that produce a handle or a
 * file return -1, while polls return zero or false, so a caller sees a failed load, no keys down
 * and no quit request. Each accessor hands out a reference to one shared object, which holds no
 * state of its own, and Platform.cpp falls back to it whenever the host has no such device.
 */
#include "platform/NullBackends.h"

namespace Platform {

namespace {

class NullVideoBackend final : public VideoBackend {
public:
    // Reports failure, because no display is ever opened here.
    int Init(const VideoConfig&, ImageStore&) override { return -1; }
    void End() override {}
    void SetWindowTitle(const std::string&) override {}
    void Clear() override {}
    void Present() override {}
    // Zero means no quit was asked, so a loop polling this keeps running.
    int PumpMessages() override { return 0; }
    void DrawImage(const DrawState&, int, int, double, double, int, bool, bool) override {}
    void DrawRect(const DrawState&, int, int, int, int, std::uint32_t, bool) override {}
    void DrawCircle(const DrawState&, int, int, int, std::uint32_t, bool) override {}
    void DrawLine(const DrawState&, int, int, int, int, std::uint32_t, int) override {}
    void DrawText(const DrawState&, int, int, const char*, std::uint32_t, int) override {}
    int SaveScreenshot(const char*) override { return -1; }
};

class NullInputBackend final : public InputBackend {
public:
    int PadMask(int) override { return 0; }
    bool KeyDown(int) override { return false; }
    void EndFrame() override {}
};

class NullAudioBackend final : public AudioBackend {
public:
    void Init() override {}
    void End() override {}
    int LoadSoundEffect(const char*, int) override { return -1; }
    int LoadMusic(const char*) override { return -1; }
    int PlaySound(int, int, bool) override { return -1; }
    void StopSound(int) override {}
    void SetSoundVolume(int, int) override {}
    void PlayMusic(int, int) override {}
    void StopMusic(int) override {}
    void SetMusicVolume(int) override {}
};

}  // namespace

VideoBackend& NullVideo() {
    // Built on the first call, so it can also be used while other statics are still being
    // initialised.
    static NullVideoBackend backend;
    return backend;
}

InputBackend& NullInput() {
    static NullInputBackend backend;
    return backend;
}

AudioBackend& NullAudio() {
    static NullAudioBackend backend;
    return backend;
}

}  // namespace Platform
