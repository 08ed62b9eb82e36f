#include "platform/RecordingBackend.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DeviceHost.h"
#include "platform/FileBytes.h"
#include "platform/PlatformLog.h"
#include "platform/Random.h"
#include "platform/Recording.h"
#include "platform/SoundFiles.h"

namespace Platform::Recording {

namespace {

class RecordingPlatform;

// What the tests have set, and what was recorded.
struct Tape {
    RecordingPlatform* live = nullptr;  // the backend in use, for its draw state
    std::vector<Call> calls;
    int milliseconds = 0;
    std::array<int, 2> padMasks{};
    std::array<bool, 256> keys{};
    bool windowClosed = false;
    PointerState pointer;
    bool fullScreen = false;
    int initResult = 0;
};

Tape& State() {
    static Tape tape;
    return tape;
}

// The tape's reset keeps the live backend: it belongs to the facade, not to the test.
void ResetTape() {
    RecordingPlatform* live = State().live;
    State() = Tape{};
    State().live = live;
}

class RecordingVideo final : public VideoBackend {
public:
    int Init(const VideoConfig&, ImageStore&) override { return State().initResult; }
    void End() override {}
    void SetWindowTitle(const std::string&) override {}
    void Clear() override {}
    void Present() override {}
    int PumpMessages() override { return State().windowClosed ? 1 : 0; }
    void DrawImage(const DrawState&, int, int, double, double, int, bool, bool) override {}
    void DrawRect(const DrawState&, int, int, int, int, std::uint32_t, bool) override {}
    void DrawCircle(const DrawState&, int, int, int, std::uint32_t, bool) override {}
    void DrawLine(const DrawState&, int, int, int, int, std::uint32_t, int) override {}
    void DrawText(const DrawState&, int, int, const char*, std::uint32_t, int) override {}
    int SaveScreenshot(const char*) override { return -1; }  // nothing is drawn, so no picture
    PointerState Pointer() override { return State().pointer; }
    void SetFullScreen(bool full) override { State().fullScreen = full; }
    bool FullScreen() override { return State().fullScreen; }
};

class RecordingInput final : public InputBackend {
public:
    int PadMask(int padIndex) override {
        const auto& masks = State().padMasks;
        return padIndex >= 0 && padIndex < static_cast<int>(masks.size()) ? masks[static_cast<std::size_t>(padIndex)] : 0;
    }
    bool KeyDown(int code) override {
        const auto& keys = State().keys;
        return code >= 0 && code < static_cast<int>(keys.size()) && keys[static_cast<std::size_t>(code)];
    }
    void EndFrame() override {}
};

// Loads succeed like on the real backend, judged by the file's content; nothing is decoded.
class RecordingAudio final : public AudioBackend {
public:
    void Init() override {}
    void End() override { kinds_.clear(); }
    int LoadSoundEffect(const char* path, int) override {
        const SoundFileKind kind = Identify(path);
        if (kind != SoundFileKind::Wav && kind != SoundFileKind::Mp3) {
            Platform::Log::Line("sound effect %s was not loaded", path != nullptr ? path : "(null)");
            return -1;
        }
        return Add(kind);
    }
    int LoadMusic(const char* path) override {
        if (Identify(path) != SoundFileKind::Midi) {
            Platform::Log::Line("music %s was not loaded", path != nullptr ? path : "(null)");
            return -1;
        }
        return Add(SoundFileKind::Midi);
    }
    int PlaySound(int handle, int, bool) override { return IsSampled(handle) ? 0 : -1; }
    void StopSound(int) override {}
    void SetSoundVolume(int, int) override {}
    void PlayMusic(int, int) override {}
    void StopMusic(int) override {}
    void SetMusicVolume(int) override {}
    void SetMidiPlayback(int) override {}

private:
    static SoundFileKind Identify(const char* path) {
        std::vector<std::uint8_t> bytes;
        if (!ReadFileBytes(path, bytes, kMaxSoundFileBytes)) return SoundFileKind::Unknown;
        return IdentifySoundFile(bytes.data(), bytes.size());
    }
    int Add(SoundFileKind kind) {
        kinds_.push_back(kind);
        return static_cast<int>(kinds_.size()) - 1;
    }
    bool IsSampled(int handle) const {
        if (handle < 0 || handle >= static_cast<int>(kinds_.size())) return false;
        const SoundFileKind kind = kinds_[static_cast<std::size_t>(handle)];
        return kind == SoundFileKind::Wav || kind == SoundFileKind::Mp3;
    }

    std::vector<SoundFileKind> kinds_;  // index = handle
};

// The machine under the recording devices: the tests' clock, no sleeping, no box.
class RecordingSystem final : public SystemBackend {
public:
    std::unique_ptr<VideoBackend> CreateVideo() override { return std::make_unique<RecordingVideo>(); }
    std::unique_ptr<InputBackend> CreateInput() override { return std::make_unique<RecordingInput>(); }
    std::unique_ptr<AudioBackend> CreateAudio() override { return std::make_unique<RecordingAudio>(); }
    int Milliseconds() override { return State().milliseconds; }
    void Sleep(int) override {}
    void ShowErrorBox(const char*, const char*) override {}
    void Shutdown() override {}
};

void Note(const char* op, std::initializer_list<long long> ints = {}, std::initializer_list<double> reals = {},
          std::string_view text = {}) {
    State().calls.push_back(Call{op, ints, reals, std::string(text)});
}

void NoteDraw(int n) { Note("RandomInt", {n}); }

std::string_view Text(const char* text) { return text != nullptr ? text : ""; }

// Every operation is noted with its arguments, then done as the usual backend does it.
class RecordingPlatform final : public PlatformBackend {
public:
    RecordingPlatform() : host_(std::make_unique<RecordingSystem>()) {
        State().live = this;
        ObserveDraws(NoteDraw);  // the game's draws, in order among the calls
    }
    ~RecordingPlatform() override {
        if (State().live != this) return;
        State().live = nullptr;
        ObserveDraws(nullptr);
    }
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    const DrawState& Draw() const { return host_.CurrentDrawState(); }

    Presets CurrentPresets() const override { return host_.CurrentPresets(); }
    void AdoptPresets(const Presets& presets) override { host_.AdoptPresets(presets); }
    ImageStore& Images() override { return host_.Images(); }

    void SetWindowTitle(const char* title) override {
        Note("SetWindowTitle", {}, {}, Text(title));
        host_.SetWindowTitle(title);
    }
    void ChangeWindowMode(bool windowed) override {
        Note("ChangeWindowMode", {windowed});
        host_.ChangeWindowMode(windowed);
    }
    void SetHardwareAcceleration(bool enabled) override {
        Note("SetHardwareAcceleration", {enabled});
        host_.SetHardwareAcceleration(enabled);
    }
    void SetWaitForVSync(bool enabled) override {
        Note("SetWaitForVSync", {enabled});
        host_.SetWaitForVSync(enabled);
    }
    void SetScreenMode(int width, int height, int colorBits, int refreshRate) override {
        Note("SetScreenMode", {width, height, colorBits, refreshRate});
        host_.SetScreenMode(width, height, colorBits, refreshRate);
    }
    void SetLogOutput(bool enabled) override {
        Note("SetLogOutput", {enabled});
        host_.SetLogOutput(enabled);
    }
    void SetWindowOrigin(int x, int y) override {
        Note("SetWindowOrigin", {x, y});
        host_.SetWindowOrigin(x, y);
    }
    void SetGraphicsAdapter(int index) override {
        Note("SetGraphicsAdapter", {index});
        host_.SetGraphicsAdapter(index);
    }
    int PlatformInit() override {
        Note("PlatformInit");
        return host_.PlatformInit();
    }
    void PlatformEnd() override {
        Note("PlatformEnd");
        host_.PlatformEnd();
    }
    void SetDrawTargetBack() override { Note("SetDrawTargetBack"); }
    void SetTransparentColor(int r, int g, int b) override {
        Note("SetTransparentColor", {r, g, b});
        host_.SetTransparentColor(r, g, b);
    }
    void ClearBackBuffer() override {
        Note("ClearBackBuffer");
        host_.ClearBackBuffer();
    }
    void PresentFrame() override {
        Note("PresentFrame");
        host_.PresentFrame();
    }
    int PumpMessages() override {
        Note("PumpMessages");
        return host_.PumpMessages();
    }
    int GetMilliseconds() override {
        Note("GetMilliseconds");
        return host_.GetMilliseconds();
    }
    void SleepMilliseconds(int ms) override {
        Note("SleepMilliseconds", {ms});
        host_.SleepMilliseconds(ms);
    }
    void ShowErrorBox(const char* caption, const char* text) override {
        Note("ShowErrorBox", {}, {}, std::string(Text(caption)) + ": " + ErrorBoxText(text));
        host_.ShowErrorBox(caption, text);
    }
    const char* ExecutablePath() override {
        Note("ExecutablePath");
        return host_.ExecutablePath();
    }

    int GetPadInput(int type) override {
        Note("GetPadInput", {type});
        return host_.GetPadInput(type);
    }
    int IsKeyPressed(int dikScanCode) override {
        Note("IsKeyPressed", {dikScanCode});
        return host_.IsKeyPressed(dikScanCode);
    }
    void SetConfirmKeys(bool active) override {
        Note("SetConfirmKeys", {active});
        host_.SetConfirmKeys(active);
    }
    PointerState GetPointer() override { return host_.GetPointer(); }
    void SetPictureScaling(PictureScaling scaling) override {
        Note("SetPictureScaling", {static_cast<int>(scaling)});
        host_.SetPictureScaling(scaling);
    }
    void SetFullScreen(bool full) override {
        Note("SetFullScreen", {full});
        host_.SetFullScreen(full);
    }
    bool IsFullScreen() override { return host_.IsFullScreen(); }

    void SetBlendMode(int mode, int param) override {
        Note("SetBlendMode", {mode, param});
        host_.SetBlendMode(mode, param);
    }
    void SetDrawBrightness(int r, int g, int b) override {
        Note("SetDrawBrightness", {r, g, b});
        host_.SetDrawBrightness(r, g, b);
    }
    unsigned MakeColor(int r, int g, int b) override {
        Note("MakeColor", {r, g, b});
        return host_.MakeColor(r, g, b);
    }
    void DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent, bool flip) override {
        Note("DrawImageRotated", {x, y, handle, transparent, flip}, {scale, angle});
        host_.DrawImageRotated(x, y, scale, angle, handle, transparent, flip);
    }
    void DrawRect(int x1, int y1, int x2, int y2, unsigned color, bool filled) override {
        Note("DrawRect", {x1, y1, x2, y2, color, filled});
        host_.DrawRect(x1, y1, x2, y2, color, filled);
    }
    void DrawCircleShape(int x, int y, int radius, unsigned color, bool filled) override {
        Note("DrawCircleShape", {x, y, radius, color, filled});
        host_.DrawCircleShape(x, y, radius, color, filled);
    }
    void DrawLineSegment(int x1, int y1, int x2, int y2, unsigned color, int thickness) override {
        Note("DrawLineSegment", {x1, y1, x2, y2, color, thickness});
        host_.DrawLineSegment(x1, y1, x2, y2, color, thickness);
    }
    void DrawTextFormat(int x, int y, unsigned color, const char* text) override {
        Note("DrawTextFormat", {x, y, color}, {}, Text(text));
        host_.DrawTextFormat(x, y, color, text);
    }
    void DrawTextEdged(int x, int y, const char* text, unsigned color, unsigned edgeColor) override {
        Note("DrawTextEdged", {x, y, color, edgeColor}, {}, Text(text));
        host_.DrawTextEdged(x, y, text, color, edgeColor);
    }
    void SetDefaultFontSize(int pixels) override {
        Note("SetDefaultFontSize", {pixels});
        host_.SetDefaultFontSize(pixels);
    }
    int GetDefaultFontSize() override {
        Note("GetDefaultFontSize");
        return host_.GetDefaultFontSize();
    }

    int LoadImageGrid(const char* path, int total, int columns, int rows, int cellW, int cellH, int* handles) override {
        Note("LoadImageGrid", {total, columns, rows, cellW, cellH}, {}, Text(path));
        return host_.LoadImageGrid(path, total, columns, rows, cellW, cellH, handles);
    }
    int CreateImageGridFromMemory(const void* data, std::size_t size, int total, int columns, int rows, int cellW,
                                  int cellH, int* handles) override {
        Note("CreateImageGridFromMemory", {static_cast<long long>(size), total, columns, rows, cellW, cellH});
        return host_.CreateImageGridFromMemory(data, size, total, columns, rows, cellW, cellH, handles);
    }
    void DeleteAllImages() override {
        Note("DeleteAllImages");
        host_.DeleteAllImages();
    }
    void SetImageRestoreCallback(void (*callback)()) override {
        Note("SetImageRestoreCallback", {callback != nullptr});
        host_.SetImageRestoreCallback(callback);
    }

    int LoadSoundEffect(const char* path, int bufferCount) override {
        Note("LoadSoundEffect", {bufferCount}, {}, Text(path));
        return host_.LoadSoundEffect(path, bufferCount);
    }
    int LoadMusicMem(const char* path) override {
        Note("LoadMusicMem", {}, {}, Text(path));
        return host_.LoadMusicMem(path);
    }
    void SetMidiPlayback(int engine) override {
        Note("SetMidiPlayback", {engine});
        host_.SetMidiPlayback(engine);
    }
    int PlaySoundHandle(int handle, int playMode, bool fromStart) override {
        Note("PlaySoundHandle", {handle, playMode, fromStart});
        return host_.PlaySoundHandle(handle, playMode, fromStart);
    }
    void StopSoundHandle(int handle) override {
        Note("StopSoundHandle", {handle});
        host_.StopSoundHandle(handle);
    }
    void SetSoundVolume(int volume, int handle) override {
        Note("SetSoundVolume", {volume, handle});
        host_.SetSoundVolume(volume, handle);
    }
    void PlayMusicHandle(int handle, int playMode) override {
        Note("PlayMusicHandle", {handle, playMode});
        host_.PlayMusicHandle(handle, playMode);
    }
    void StopMusicHandle(int handle) override {
        Note("StopMusicHandle", {handle});
        host_.StopMusicHandle(handle);
    }
    void SetMusicVolume(int volume) override {
        Note("SetMusicVolume", {volume});
        host_.SetMusicVolume(volume);
    }
    void PauseAllSound(bool paused) override {
        Note("PauseAllSound", {paused});
        host_.PauseAllSound(paused);
    }


    int SaveScreenshot(const char* pngPath) override {
        Note("SaveScreenshot", {}, {}, Text(pngPath));
        return host_.SaveScreenshot(pngPath);
    }

private:
    DeviceHost host_;
};

}  // namespace

// ---- The catalog's side ------------------------------------------------------------------------

std::unique_ptr<PlatformBackend> CreateBackend() { return std::make_unique<RecordingPlatform>(); }

// ---- The tests' side --------------------------------------------------------------------------

const std::vector<Call>& Calls() { return State().calls; }

void ClearCalls() { State().calls.clear(); }

std::vector<Call> CallsNamed(const std::string& op) {
    std::vector<Call> named;
    for (const Call& call : State().calls) {
        if (call.op == op) named.push_back(call);
    }
    return named;
}

void SetMilliseconds(int ms) { State().milliseconds = ms; }

void SetPadMask(int padIndex, int mask) {
    auto& masks = State().padMasks;
    if (padIndex >= 0 && padIndex < static_cast<int>(masks.size())) masks[static_cast<std::size_t>(padIndex)] = mask;
}

void SetKeyDown(int dikScanCode, bool down) {
    auto& keys = State().keys;
    if (dikScanCode >= 0 && dikScanCode < static_cast<int>(keys.size())) keys[static_cast<std::size_t>(dikScanCode)] = down;
}

void SetWindowClosed(bool closed) { State().windowClosed = closed; }

void SetPointer(const PointerState& pointer) { State().pointer = pointer; }

void SetInitResult(int result) { State().initResult = result; }

void Reset() { ResetTape(); }

DrawState CurrentDrawState() { return State().live != nullptr ? State().live->Draw() : DrawState{}; }

}  // namespace Platform::Recording
