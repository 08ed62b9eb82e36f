// The platform operations: settings kept until start-up, the draw state, the image store and
// the random generator live here; everything that needs a device goes to the active backend.
#include "platform/Platform.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Backend.h"
#include "platform/ImageStore.h"
#include "platform/NullBackends.h"
#include "platform/PlatformLog.h"
#include "platform/Random.h"
#include "platform/RecordingBackend.h"
#include "platform/sdl/SdlBackends.h"

namespace Platform {

namespace {

constexpr int kKeyboardBit = 0x1000;  // GetPadInput: add the keyboard to the pad
constexpr int kEscapeKey = 0x01;

// Player 1's keyboard: the keys (DirectInput scan codes) that set each bit of the pad mask.
struct KeyBinding {
    int bit;
    int keys[2];  // 0 = no key
};
constexpr KeyBinding kPlayerOneKeys[] = {
    {0, {0xD0, 0x50}},   // down: Down arrow, keypad 2
    {1, {0xCB, 0x4B}},   // left: Left arrow, keypad 4
    {2, {0xCD, 0x4D}},   // right: Right arrow, keypad 6
    {3, {0xC8, 0x48}},   // up: Up arrow, keypad 8
    {4, {0x2C, 0}},      // Z
    {5, {0x2D, 0}},      // X
    {6, {0x2E, 0}},      // C
    {7, {0x1E, 0}},      // A
    {8, {0x1F, 0}},      // S
    {9, {0x20, 0}},      // D
    {10, {0x10, 0}},     // Q
    {11, {0x11, 0}},     // W
    {12, {kEscapeKey, 0}},  // Escape
    {13, {0x39, 0x19}},  // Space, P (pause)
};

struct PlatformState {
    BackendKind kind = BackendKind::Window;
    bool started = false;
    VideoConfig config;
    DrawState draw;
    int fontSize = 16;
    ImageStore images;
    void (*restoreCallback)() = nullptr;
    std::unique_ptr<VideoBackend> video;
    std::unique_ptr<InputBackend> input;
    std::unique_ptr<AudioBackend> audio;
    RandomGenerator random;
    bool scripted = false;
    int scriptedMask = 0;
    std::string executablePath;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

// With the recording backend every operation leaves a Call; otherwise this costs one compare.
void Note(const char* op, std::initializer_list<long long> ints = {}, std::initializer_list<double> reals = {},
          std::string_view text = {}) {
    if (State().kind != BackendKind::Recording) return;
    Recording::Record(Recording::Call{op, ints, reals, std::string(text)});
}

int ClampByte(int value) { return std::clamp(value, 0, 255); }

// 0xRRGGBB; each component clamped to 0..255.
unsigned MakeColorValue(int r, int g, int b) {
    return (static_cast<unsigned>(ClampByte(r)) << 16) | (static_cast<unsigned>(ClampByte(g)) << 8) |
           static_cast<unsigned>(ClampByte(b));
}

bool IsPlayerOne(int type) { return (type & ~kKeyboardBit) == 0x0001; }

}  // namespace

// ---- Backend selection -----------------------------------------------------------------------

void UseBackend(BackendKind kind) { State().kind = kind; }

BackendKind ActiveBackend() { return State().kind; }

VideoBackend& Video() { return State().video ? *State().video : NullVideo(); }
InputBackend& Input() { return State().input ? *State().input : NullInput(); }
AudioBackend& Audio() { return State().audio ? *State().audio : NullAudio(); }
ImageStore& Images() { return State().images; }

// ---- Start-up and frame ----------------------------------------------------------------------

void SetWindowTitle(const char* title) {
    Note("SetWindowTitle", {}, {}, title != nullptr ? title : "");
    State().config.title = title != nullptr ? title : "";
    if (State().started) Video().SetWindowTitle(State().config.title);
}

void ChangeWindowMode(bool windowed) {
    Note("ChangeWindowMode", {windowed});
    State().config.windowed = windowed;
}

void SetHardwareAcceleration(bool enabled) {
    Note("SetHardwareAcceleration", {enabled});
    State().config.hardware = enabled;
}

void SetWaitForVSync(bool enabled) {
    Note("SetWaitForVSync", {enabled});
    State().config.vsync = enabled;
}

void SetScreenMode(int width, int height, int colorBits, int refreshRate) {
    Note("SetScreenMode", {width, height, colorBits, refreshRate});
    State().config.width = width;
    State().config.height = height;
}

void SetLogOutput(bool enabled) {
    Note("SetLogOutput", {enabled});
    State().config.log = enabled;
    Log::SetEnabled(enabled);
}

void SetWindowOrigin(int x, int y) {
    Note("SetWindowOrigin", {x, y});
    State().config.useOrigin = true;
    State().config.originX = x;
    State().config.originY = y;
}

void SetGraphicsAdapter(int index) {
    Note("SetGraphicsAdapter", {index});
    State().config.adapter = index;
}

int PlatformInit() {
    Note("PlatformInit");
    PlatformState& s = State();
    if (s.started) PlatformEnd();
    const bool headless = s.kind == BackendKind::Headless;
    if (s.kind == BackendKind::Recording) {
        s.video = Recording::CreateVideo();
    } else {
        s.video = CreateSdlVideo(headless);
    }
    if (!s.video || s.video->Init(s.config, s.images) != 0) {
        s.video.reset();
        Log::Line("the display could not be started");
        return -1;
    }
    if (s.kind == BackendKind::Recording) {
        s.input = Recording::CreateInput();
        s.audio = Recording::CreateAudio();
    } else {
        s.input = CreateSdlInput(headless);
        s.audio = CreateSdlAudio(headless);
    }
    Audio().Init();  // without sound the game still runs
    Video().SetRestoreCallback(s.restoreCallback);
    s.started = true;
    return 0;
}

void PlatformEnd() {
    Note("PlatformEnd");
    PlatformState& s = State();
    if (s.started) {
        Audio().End();
        Video().End();
    }
    s.audio.reset();
    s.input.reset();
    s.video.reset();
    s.images.DeleteAll();
    s.started = false;
    if (s.kind != BackendKind::Recording) SDL_Quit();
}

void SetDrawTargetBack() { Note("SetDrawTargetBack"); }

void SetTransparentColor(int r, int g, int b) {
    Note("SetTransparentColor", {r, g, b});
    State().draw.colorKey = MakeColorValue(r, g, b);
}

void ClearBackBuffer() {
    Note("ClearBackBuffer");
    Video().Clear();
}

void PresentFrame() {
    Note("PresentFrame");
    Video().Present();
}

int PumpMessages() {
    Note("PumpMessages");
    Input().EndFrame();
    return Video().PumpMessages();
}

int GetMilliseconds() {
    Note("GetMilliseconds");
    if (State().kind == BackendKind::Recording) return Recording::Milliseconds();
    return static_cast<int>(SDL_GetTicks64() & 0x7FFFFFFFu);
}

void SleepMilliseconds(int ms) {
    Note("SleepMilliseconds", {ms});
    if (State().kind != BackendKind::Recording && ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void ShowErrorBox(const char* caption, const char* text) {
    std::string message = text != nullptr ? text : "";
    for (std::size_t at = message.find("\r\n"); at != std::string::npos; at = message.find("\r\n", at)) {
        message.erase(at, 1);
    }
    const char* title = caption != nullptr ? caption : "";
    Note("ShowErrorBox", {}, {}, std::string(title) + ": " + message);
    std::fprintf(stderr, "%s: %s\n", title, message.c_str());
    if (State().kind != BackendKind::Window) return;
    if (State().started) {
        Video().ShowErrorBox(title, message.c_str());
    } else {
        // The display may be what failed: the system box needs no window of ours.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message.c_str(), nullptr);
    }
}

const char* ExecutablePath() {
    Note("ExecutablePath");
    std::string& path = State().executablePath;
    if (path.empty()) {
        char buffer[4096];
        const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (length > 0) path.assign(buffer, static_cast<std::size_t>(length));
    }
    return path.c_str();
}

// ---- Input -----------------------------------------------------------------------------------

int GetPadInput(int type) {
    Note("GetPadInput", {type});
    if (State().scripted && IsPlayerOne(type)) return State().scriptedMask;
    const int pad = (type & 0xFFF) - 1;
    int mask = pad >= 0 ? Input().PadMask(pad) : 0;
    if ((type & kKeyboardBit) != 0 && pad == 0) {
        for (const KeyBinding& binding : kPlayerOneKeys) {
            for (int key : binding.keys) {
                if (key != 0 && Input().KeyDown(key)) mask |= 1 << binding.bit;
            }
        }
    }
    return mask;
}

int IsKeyPressed(int dikScanCode) {
    Note("IsKeyPressed", {dikScanCode});
    if (State().scripted && dikScanCode == kEscapeKey && (State().scriptedMask & kKeyboardBit) != 0) return 1;
    return Input().KeyDown(dikScanCode) ? 1 : 0;
}

// ---- Drawing ---------------------------------------------------------------------------------

void SetBlendMode(int mode, int param) {
    Note("SetBlendMode", {mode, param});
    State().draw.blendMode = mode;
    State().draw.blendParam = ClampByte(param);
}

void SetDrawBrightness(int r, int g, int b) {
    Note("SetDrawBrightness", {r, g, b});
    DrawState& draw = State().draw;
    draw.brightR = ClampByte(r);
    draw.brightG = ClampByte(g);
    draw.brightB = ClampByte(b);
}

unsigned MakeColor(int r, int g, int b) {
    Note("MakeColor", {r, g, b});
    return MakeColorValue(r, g, b);
}

void DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent, bool flip) {
    Note("DrawImageRotated", {x, y, handle, transparent, flip}, {scale, angle});
    Video().DrawImage(State().draw, x, y, scale, angle, handle, transparent, flip);
}

void DrawRect(int x1, int y1, int x2, int y2, unsigned color, bool filled) {
    Note("DrawRect", {x1, y1, x2, y2, color, filled});
    Video().DrawRect(State().draw, x1, y1, x2, y2, color, filled);
}

void DrawCircleShape(int x, int y, int radius, unsigned color, bool filled) {
    Note("DrawCircleShape", {x, y, radius, color, filled});
    Video().DrawCircle(State().draw, x, y, radius, color, filled);
}

void DrawLineSegment(int x1, int y1, int x2, int y2, unsigned color, int thickness) {
    Note("DrawLineSegment", {x1, y1, x2, y2, color, thickness});
    Video().DrawLine(State().draw, x1, y1, x2, y2, color, thickness);
}

void DrawTextFormat(int x, int y, unsigned color, const char* format, ...) {
    char text[2048] = "";
    if (format != nullptr) {
        std::va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    Note("DrawTextFormat", {x, y, color}, {}, text);
    Video().DrawText(State().draw, x, y, text, color, State().fontSize);
}

void DrawTextEdged(int x, int y, const char* text, unsigned color, unsigned edgeColor) {
    Note("DrawTextEdged", {x, y, color, edgeColor}, {}, text != nullptr ? text : "");
    // The default font has no edge, so only the text itself is drawn.
    Video().DrawText(State().draw, x, y, text != nullptr ? text : "", color, State().fontSize);
}

void SetDefaultFontSize(int pixels) {
    Note("SetDefaultFontSize", {pixels});
    State().fontSize = pixels;
}

int GetDefaultFontSize() {
    Note("GetDefaultFontSize");
    return State().fontSize;
}

// ---- Images ----------------------------------------------------------------------------------

int LoadImageGrid(const char* path, int total, int columns, int rows, int cellW, int cellH, int* handles) {
    Note("LoadImageGrid", {total, columns, rows, cellW, cellH}, {}, path != nullptr ? path : "");
    return Images().LoadGrid(path, total, columns, rows, cellW, cellH, handles);
}

int CreateImageGridFromMemory(const void* data, std::size_t size, int total, int columns, int rows, int cellW,
                              int cellH, int* handles) {
    Note("CreateImageGridFromMemory", {static_cast<long long>(size), total, columns, rows, cellW, cellH});
    return Images().LoadGridFromMemory(data, size, total, columns, rows, cellW, cellH, handles);
}

void DeleteAllImages() {
    Note("DeleteAllImages");
    Images().DeleteAll();
    Video().ImagesDeleted();
}

void SetImageRestoreCallback(void (*callback)()) {
    Note("SetImageRestoreCallback", {callback != nullptr});
    State().restoreCallback = callback;
    Video().SetRestoreCallback(callback);
}

// ---- Sound -----------------------------------------------------------------------------------

int LoadSoundEffect(const char* path, int bufferCount) {
    Note("LoadSoundEffect", {bufferCount}, {}, path != nullptr ? path : "");
    return Audio().LoadSoundEffect(path, bufferCount);
}

int LoadMusicMem(const char* path) {
    Note("LoadMusicMem", {}, {}, path != nullptr ? path : "");
    return Audio().LoadMusic(path);
}

void SetMidiPlayback(int engine) {
    Note("SetMidiPlayback", {engine});
    Audio().SetMidiPlayback(engine);
}

int PlaySoundHandle(int handle, int playMode, bool fromStart) {
    Note("PlaySoundHandle", {handle, playMode, fromStart});
    return Audio().PlaySound(handle, playMode, fromStart);
}

void StopSoundHandle(int handle) {
    Note("StopSoundHandle", {handle});
    Audio().StopSound(handle);
}

void SetSoundVolume(int volume, int handle) {
    Note("SetSoundVolume", {volume, handle});
    Audio().SetSoundVolume(volume, handle);
}

void PlayMusicHandle(int handle, int playMode) {
    Note("PlayMusicHandle", {handle, playMode});
    Audio().PlayMusic(handle, playMode);
}

void StopMusicHandle(int handle) {
    Note("StopMusicHandle", {handle});
    Audio().StopMusic(handle);
}

void SetMusicVolume(int volume) {
    Note("SetMusicVolume", {volume});
    Audio().SetMusicVolume(volume);
}

void PauseAllSound(bool paused) {
    Note("PauseAllSound", {paused});
    Audio().PauseAll(paused);
}

// ---- Random numbers --------------------------------------------------------------------------

int RandomInt(int n) {
    Note("RandomInt", {n});
    return State().random.Below(n);
}

void SeedRandom(std::uint64_t seed) {
    Note("SeedRandom", {static_cast<long long>(seed)});
    State().random.Seed(seed);
}

RandomState GetRandomState() { return {State().random.StateWord(), State().random.Increment()}; }

void SetRandomState(const RandomState& where) {
    Note("SetRandomState", {static_cast<long long>(where.state), static_cast<long long>(where.increment)});
    State().random.Restore(where.state, where.increment);
}

// ---- Automation ------------------------------------------------------------------------------

void SetScriptedPadInput(bool enabled, int mask) {
    Note("SetScriptedPadInput", {enabled, mask});
    State().scripted = enabled;
    State().scriptedMask = mask;
}

int SaveScreenshot(const char* pngPath) {
    Note("SaveScreenshot", {}, {}, pngPath != nullptr ? pngPath : "");
    return Video().SaveScreenshot(pngPath);
}

DrawState Recording::CurrentDrawState() { return State().draw; }

}  // namespace Platform
