// The platform operations: each is forwarded to the backend chosen with UseBackend (see
// PlatformBackend.h and BackendCatalog.cpp). Nothing here knows which backend that is.
#include "platform/Platform.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "platform/PlatformBackend.h"
#include "platform/PlatformLog.h"

namespace Platform {

namespace {

struct Facade {
    BackendKind kind = BackendKind::Window;
    std::unique_ptr<PlatformBackend> backend;
};

Facade& TheFacade() {
    static Facade facade;
    return facade;
}

PlatformBackend& Current() {
    Facade& facade = TheFacade();
    if (!facade.backend) facade.backend = CreatePlatformBackend(facade.kind);
    return *facade.backend;
}

}  // namespace

// ---- Backend selection -----------------------------------------------------------------------

void UseBackend(BackendKind kind) {
    Facade& facade = TheFacade();
    if (facade.backend && facade.kind == kind) return;
    std::unique_ptr<PlatformBackend> next = CreatePlatformBackend(kind);
    if (facade.backend) next->AdoptPresets(facade.backend->CurrentPresets());
    facade.kind = kind;
    facade.backend = std::move(next);
}

BackendKind ActiveBackend() { return TheFacade().kind; }

ImageStore& Images() { return Current().Images(); }

// ---- Start-up and frame ----------------------------------------------------------------------

void SetWindowTitle(const char* title) { Current().SetWindowTitle(title); }
void ChangeWindowMode(bool windowed) { Current().ChangeWindowMode(windowed); }
void SetHardwareAcceleration(bool enabled) { Current().SetHardwareAcceleration(enabled); }
void SetWaitForVSync(bool enabled) { Current().SetWaitForVSync(enabled); }
void SetScreenMode(int width, int height, int colorBits, int refreshRate) {
    Current().SetScreenMode(width, height, colorBits, refreshRate);
}
void SetLogOutput(bool enabled) { Current().SetLogOutput(enabled); }
void SetWindowOrigin(int x, int y) { Current().SetWindowOrigin(x, y); }
void SetGraphicsAdapter(int index) { Current().SetGraphicsAdapter(index); }
int PlatformInit() { return Current().PlatformInit(); }
void PlatformEnd() { Current().PlatformEnd(); }
void SetDrawTargetBack() { Current().SetDrawTargetBack(); }
void SetTransparentColor(int r, int g, int b) { Current().SetTransparentColor(r, g, b); }
void ClearBackBuffer() { Current().ClearBackBuffer(); }
void PresentFrame() { Current().PresentFrame(); }
void SetPictureScaling(PictureScaling scaling) { Current().SetPictureScaling(scaling); }
void SetFullScreen(bool full) { Current().SetFullScreen(full); }
bool IsFullScreen() { return Current().IsFullScreen(); }
int PumpMessages() { return Current().PumpMessages(); }
int GetMilliseconds() { return Current().GetMilliseconds(); }
void SleepMilliseconds(int ms) { Current().SleepMilliseconds(ms); }
void ShowErrorBox(const char* caption, const char* text) { Current().ShowErrorBox(caption, text); }
const char* ExecutablePath() { return Current().ExecutablePath(); }

// ---- Input -----------------------------------------------------------------------------------

int GetPadInput(int type) { return Current().GetPadInput(type); }
int IsKeyPressed(int dikScanCode) { return Current().IsKeyPressed(dikScanCode); }
void SetConfirmKeys(bool active) { Current().SetConfirmKeys(active); }
PointerState GetPointer() { return Current().GetPointer(); }

// ---- Drawing ---------------------------------------------------------------------------------

void SetBlendMode(int mode, int param) { Current().SetBlendMode(mode, param); }
void SetDrawBrightness(int r, int g, int b) { Current().SetDrawBrightness(r, g, b); }
unsigned MakeColor(int r, int g, int b) { return Current().MakeColor(r, g, b); }
void DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent, bool flip) {
    Current().DrawImageRotated(x, y, scale, angle, handle, transparent, flip);
}
void DrawRect(int x1, int y1, int x2, int y2, unsigned color, bool filled) {
    Current().DrawRect(x1, y1, x2, y2, color, filled);
}
void DrawCircleShape(int x, int y, int radius, unsigned color, bool filled) {
    Current().DrawCircleShape(x, y, radius, color, filled);
}
void DrawLineSegment(int x1, int y1, int x2, int y2, unsigned color, int thickness) {
    Current().DrawLineSegment(x1, y1, x2, y2, color, thickness);
}

void DrawTextFormat(int x, int y, unsigned color, const char* format, ...) {
    char text[2048] = "";
    if (format != nullptr) {
        std::va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    Current().DrawTextFormat(x, y, color, text);
}

void DrawTextEdged(int x, int y, const char* text, unsigned color, unsigned edgeColor) {
    Current().DrawTextEdged(x, y, text, color, edgeColor);
}
void SetDefaultFontSize(int pixels) { Current().SetDefaultFontSize(pixels); }
int GetDefaultFontSize() { return Current().GetDefaultFontSize(); }

// ---- Images ----------------------------------------------------------------------------------

int LoadImageGrid(const char* path, int total, int columns, int rows, int cellW, int cellH, int* handles) {
    return Current().LoadImageGrid(path, total, columns, rows, cellW, cellH, handles);
}
int CreateImageGridFromMemory(const void* data, std::size_t size, int total, int columns, int rows, int cellW,
                              int cellH, int* handles) {
    return Current().CreateImageGridFromMemory(data, size, total, columns, rows, cellW, cellH, handles);
}
void DeleteAllImages() { Current().DeleteAllImages(); }
void SetImageRestoreCallback(void (*callback)()) { Current().SetImageRestoreCallback(callback); }

// ---- Sound -----------------------------------------------------------------------------------

int LoadSoundEffect(const char* path, int bufferCount) { return Current().LoadSoundEffect(path, bufferCount); }
int LoadMusicMem(const char* path) { return Current().LoadMusicMem(path); }
void SetMidiPlayback(int engine) { Current().SetMidiPlayback(engine); }
int PlaySoundHandle(int handle, int playMode, bool fromStart) {
    return Current().PlaySoundHandle(handle, playMode, fromStart);
}
void StopSoundHandle(int handle) { Current().StopSoundHandle(handle); }
void SetSoundVolume(int volume, int handle) { Current().SetSoundVolume(volume, handle); }
void PlayMusicHandle(int handle, int playMode) { Current().PlayMusicHandle(handle, playMode); }
void StopMusicHandle(int handle) { Current().StopMusicHandle(handle); }
void SetMusicVolume(int volume) { Current().SetMusicVolume(volume); }

void PauseAllSound(bool paused) { Current().PauseAllSound(paused); }

// ---- Automation ------------------------------------------------------------------------------

int SaveScreenshot(const char* pngPath) { return Current().SaveScreenshot(pngPath); }

// ---- Diagnostics -----------------------------------------------------------------------------

void ReportProblem(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Log::AlwaysV(format, args);
    va_end(args);
}

}  // namespace Platform
