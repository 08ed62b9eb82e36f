#pragma once
// One backend as the facade (Platform.cpp) sees it: every operation of Platform.h, one to one
// (text arrives already formatted). DeviceHost is the usual implementation; the recording
// backend wraps one and notes each call. A new backend is a new entry in BackendCatalog.cpp.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Backend.h"
#include "platform/Platform.h"

namespace Platform {

// What the game may set before choosing a backend (the window title is set while the program
// starts); a new backend takes it over from the one it replaces.
struct Presets {
    VideoConfig config;
    DrawState draw;
    int fontSize = 16;
};

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    virtual Presets CurrentPresets() const = 0;
    virtual void AdoptPresets(const Presets& presets) = 0;
    virtual ImageStore& Images() = 0;

    // Start-up and frame
    virtual void SetWindowTitle(const char* title) = 0;
    virtual void ChangeWindowMode(bool windowed) = 0;
    virtual void SetHardwareAcceleration(bool enabled) = 0;
    virtual void SetWaitForVSync(bool enabled) = 0;
    virtual void SetScreenMode(int width, int height, int colorBits, int refreshRate) = 0;
    virtual void SetLogOutput(bool enabled) = 0;
    virtual void SetWindowOrigin(int x, int y) = 0;
    virtual void SetGraphicsAdapter(int index) = 0;
    virtual int PlatformInit() = 0;
    virtual void PlatformEnd() = 0;
    virtual void SetDrawTargetBack() = 0;
    virtual void SetTransparentColor(int r, int g, int b) = 0;
    virtual void ClearBackBuffer() = 0;
    virtual void PresentFrame() = 0;
    virtual void SetPictureScaling(PictureScaling scaling) = 0;
    virtual void SetFullScreen(bool full) = 0;
    virtual bool IsFullScreen() = 0;
    virtual int PumpMessages() = 0;
    virtual int GetMilliseconds() = 0;
    virtual void SleepMilliseconds(int ms) = 0;
    virtual void ShowErrorBox(const char* caption, const char* text) = 0;
    virtual const char* ExecutablePath() = 0;

    // Input
    virtual int GetPadInput(int type) = 0;
    virtual int IsKeyPressed(int dikScanCode) = 0;
    virtual void SetConfirmKeys(bool active) = 0;
    virtual PointerState GetPointer() = 0;

    // Drawing
    virtual void SetBlendMode(int mode, int param) = 0;
    virtual void SetDrawBrightness(int r, int g, int b) = 0;
    virtual unsigned MakeColor(int r, int g, int b) = 0;
    virtual void DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent,
                                  bool flip) = 0;
    virtual void DrawRect(int x1, int y1, int x2, int y2, unsigned color, bool filled) = 0;
    virtual void DrawCircleShape(int x, int y, int radius, unsigned color, bool filled) = 0;
    virtual void DrawLineSegment(int x1, int y1, int x2, int y2, unsigned color, int thickness) = 0;
    virtual void DrawTextFormat(int x, int y, unsigned color, const char* text) = 0;
    virtual void DrawTextEdged(int x, int y, const char* text, unsigned color, unsigned edgeColor) = 0;
    virtual void SetDefaultFontSize(int pixels) = 0;
    virtual int GetDefaultFontSize() = 0;

    // Images
    virtual int LoadImageGrid(const char* path, int total, int columns, int rows, int cellW, int cellH,
                              int* handles) = 0;
    virtual int CreateImageGridFromMemory(const void* data, std::size_t size, int total, int columns, int rows,
                                          int cellW, int cellH, int* handles) = 0;
    virtual void DeleteAllImages() = 0;
    virtual void SetImageRestoreCallback(void (*callback)()) = 0;

    // Sound
    virtual int LoadSoundEffect(const char* path, int bufferCount) = 0;
    virtual int LoadMusicMem(const char* path) = 0;
    virtual void SetMidiPlayback(int engine) = 0;
    virtual int PlaySoundHandle(int handle, int playMode, bool fromStart) = 0;
    virtual void StopSoundHandle(int handle) = 0;
    virtual void SetSoundVolume(int volume, int handle) = 0;
    virtual void PlayMusicHandle(int handle, int playMode) = 0;
    virtual void StopMusicHandle(int handle) = 0;
    virtual void SetMusicVolume(int volume) = 0;
    virtual void PauseAllSound(bool paused) = 0;


    // Automation
    virtual int SaveScreenshot(const char* pngPath) = 0;
};

// The backend of a kind (BackendCatalog.cpp).
std::unique_ptr<PlatformBackend> CreatePlatformBackend(BackendKind kind);

}  // namespace Platform
