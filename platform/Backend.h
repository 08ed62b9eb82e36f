#pragma once
// The devices a backend drives behind the operations of Platform.h, and the machine under them
// (SystemBackend). Platform.cpp keeps the settings made before start-up, the draw state and the
// image store, and hands the rest to these. Backends: SDL window, headless (the canvas only, no
// devices) and recording (tests).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace Platform {

class ImageStore;

// Everything the game asked for before PlatformInit.
struct VideoConfig {
    std::string title = "Tinselwick";
    bool windowed = true;
    bool hardware = true;
    bool vsync = true;
    int width = 1024;
    int height = 768;
    bool log = false;
    bool useOrigin = false;
    int originX = 0;
    int originY = 0;
    int adapter = 0;
    PictureScaling scaling = PictureScaling::Auto;
    ViewKind view = ViewKind::Screen;
    int headlessOutputW = 0;  // headless: the window's drawable its picture stands for; 0: none
    int headlessOutputH = 0;
    bool sceneDrawsView = false;  // the scene in front draws a view of any size
};

// Draw state that applies to every later draw call.
struct DrawState {
    int blendMode = 0;   // BlendNone / BlendAlpha / BlendAdd
    int blendParam = 0;  // already clamped to 0..255
    int brightR = 255, brightG = 255, brightB = 255;
    std::uint32_t colorKey = 0xFF00FF;  // 0xRRGGBB

    bool operator==(const DrawState&) const = default;
};

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    virtual int Init(const VideoConfig& config, ImageStore& images) = 0;  // 0 on success
    virtual void End() = 0;
    virtual void SetWindowTitle(const std::string& title) = 0;
    virtual void Clear() = 0;
    virtual void Present() = 0;
    virtual int PumpMessages() = 0;  // nonzero when the window was closed or quit was asked
    virtual void DrawImage(const DrawState& state, int x, int y, double scale, double angle, int handle,
                           bool transparent, bool flip) = 0;
    virtual void DrawRect(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color,
                          bool filled) = 0;
    virtual void DrawCircle(const DrawState& state, int x, int y, int radius, std::uint32_t color,
                            bool filled) = 0;
    virtual void DrawLine(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color,
                          int thickness) = 0;
    virtual void DrawText(const DrawState& state, int x, int y, const char* text, std::uint32_t color,
                          int fontSize) = 0;
    virtual int SaveScreenshot(const char* pngPath) = 0;  // the drawn picture as PNG; 0 on success
    virtual PointerState Pointer() { return {}; }         // the mouse over the picture; none by default
    virtual void SetPictureScaling(PictureScaling /*scaling*/) {}
    virtual void SetFullScreen(bool /*full*/) {}          // a window between full screen and window
    virtual bool FullScreen() { return false; }
    // The view choice, whether the scene in front draws a view and the output headless stands for
    // (config's view fields); the picture follows at the next Clear.
    virtual void SetView(const VideoConfig& /*config*/) {}
    virtual ViewSize Picture() const { return {}; }  // the picture drawn now; classic by default
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual int PadMask(int padIndex) = 0;        // 0 = first pad; stick and buttons only
    virtual bool KeyDown(int dikScanCode) = 0;    // latched: a tap between two frames still counts
    virtual void EndFrame() = 0;                  // clears the latches once a frame has read them
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Init() = 0;  // failure is not fatal: the game runs silent
    virtual void End() = 0;
    virtual int LoadSoundEffect(const char* path, int bufferCount) = 0;
    virtual int LoadMusic(const char* path) = 0;
    virtual int PlaySound(int handle, int playMode, bool fromStart) = 0;
    virtual void StopSound(int handle) = 0;
    virtual void SetSoundVolume(int volume, int handle) = 0;
    virtual void PlayMusic(int handle, int playMode) = 0;
    virtual void StopMusic(int handle) = 0;
    virtual void SetMusicVolume(int volume) = 0;
    virtual void PauseAll(bool /*paused*/) {}  // holds or resumes every channel and the music
};

// The machine a backend runs on: the devices it drives, its clock, its sleep, its message box,
// and what is left to shut down once every device was released.
class SystemBackend {
public:
    virtual ~SystemBackend() = default;
    virtual std::unique_ptr<VideoBackend> CreateVideo() = 0;
    virtual std::unique_ptr<InputBackend> CreateInput() = 0;
    virtual std::unique_ptr<AudioBackend> CreateAudio() = 0;
    virtual int Milliseconds() = 0;  // 0 .. 2^31 - 1, wrapping; never restarts while the program runs
    virtual void Sleep(int ms) = 0;  // yields the processor; nothing for ms <= 0
    virtual void ShowErrorBox(const char* caption, const char* text) = 0;  // stderr already has the text
    virtual void Shutdown() = 0;     // after every device was ended
};

// The machine of a kind (BackendCatalog.cpp).
std::unique_ptr<SystemBackend> CreateSystem(BackendKind kind);

// The decoded pictures of the backend in use (tests look into it).
ImageStore& Images();
// The draw state later draws use (the recording backend shows it to tests).
const DrawState& DrawStateInUse();

}  // namespace Platform
