/*
 * Declares the PlatformBackend that owns one SystemBackend and, beside it, separate video, input
 * and audio backends held through unique_ptr. Settings, draw state, font size and decoded pictures
 * are plain members, so they exist as soon as the host does, with no device object behind them.
 * The three device pointers start empty and started_ starts false. The private Video, Input and
 * Audio accessors stand between the methods and those pointers.
 */
#pragma once
// The usual backend: keeps the settings made before start-up, the draw state, the image store,
// the random generator and the scripted input, and hands everything that needs a device (or
// the clock, sleep and message box) to the machine it was made with.
#include <memory>
#include <string>

#include "platform/ImageStore.h"
#include "platform/PlatformBackend.h"

namespace Platform {

class DeviceHost final : public PlatformBackend {
public:
    // Takes the machine by value, so the caller has to move its pointer in and the host becomes
    // the sole owner.
    explicit DeviceHost(std::unique_ptr<SystemBackend> system);
    ~DeviceHost() override;
    // With copying deleted and no move declared, a host stays at one address for its whole life.
    // References handed out by Images and CurrentDrawState therefore stay valid until it is
    // destroyed.
    DeviceHost(const DeviceHost&) = delete;
    DeviceHost& operator=(const DeviceHost&) = delete;

    Presets CurrentPresets() const override;
    void AdoptPresets(const Presets& presets) override;
    ImageStore& Images() override { return images_; }

    void SetWindowTitle(const char* title) override;
    void ChangeWindowMode(bool windowed) override;
    void SetHardwareAcceleration(bool enabled) override;
    void SetWaitForVSync(bool enabled) override;
    void SetScreenMode(int width, int height, int colorBits, int refreshRate) override;
    void SetLogOutput(bool enabled) override;
    void SetWindowOrigin(int x, int y) override;
    void SetGraphicsAdapter(int index) override;
    int PlatformInit() override;
    void PlatformEnd() override;
    void SetDrawTargetBack() override;
    void SetTransparentColor(int r, int g, int b) override;
    void ClearBackBuffer() override;
    void PresentFrame() override;
    void SetPictureScaling(PictureScaling scaling) override;
    void SetFullScreen(bool full) override;
    bool IsFullScreen() override;
    int PumpMessages() override;
    int GetMilliseconds() override;
    void SleepMilliseconds(int ms) override;
    void ShowErrorBox(const char* caption, const char* text) override;
    const char* ExecutablePath() override;

    int GetPadInput(int type) override;
    int IsKeyPressed(int dikScanCode) override;
    void SetConfirmKeys(bool active) override;
    PointerState GetPointer() override;

    void SetBlendMode(int mode, int param) override;
    void SetDrawBrightness(int r, int g, int b) override;
    unsigned MakeColor(int r, int g, int b) override;
    void DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent, bool flip) override;
    void DrawRect(int x1, int y1, int x2, int y2, unsigned color, bool filled) override;
    void DrawCircleShape(int x, int y, int radius, unsigned color, bool filled) override;
    void DrawLineSegment(int x1, int y1, int x2, int y2, unsigned color, int thickness) override;
    void DrawTextFormat(int x, int y, unsigned color, const char* text) override;
    void DrawTextEdged(int x, int y, const char* text, unsigned color, unsigned edgeColor) override;
    void SetDefaultFontSize(int pixels) override;
    int GetDefaultFontSize() override;

    int LoadImageGrid(const char* path, int total, int columns, int rows, int cellW, int cellH, int* handles) override;
    int CreateImageGridFromMemory(const void* data, std::size_t size, int total, int columns, int rows, int cellW,
                                  int cellH, int* handles) override;
    void DeleteAllImages() override;
    // A bare function pointer carries no context argument, so a capturing lambda cannot be passed;
    // the callback must reach its state some other way.
    void SetImageRestoreCallback(void (*callback)()) override;

    int LoadSoundEffect(const char* path, int bufferCount) override;
    int LoadMusicMem(const char* path) override;
    void SetMidiPlayback(int engine) override;
    int PlaySoundHandle(int handle, int playMode, bool fromStart) override;
    void StopSoundHandle(int handle) override;
    void SetSoundVolume(int volume, int handle) override;
    void PlayMusicHandle(int handle, int playMode) override;
    void StopMusicHandle(int handle) override;
    void SetMusicVolume(int volume) override;
    void PauseAllSound(bool paused) override;


    int SaveScreenshot(const char* pngPath) override;

    // Gives a reference to the live state, not a snapshot: later changes to draw_ show through it,
    // so copy it to keep a moment's values.
    const DrawState& CurrentDrawState() const { return draw_; }

private:
    bool ConfirmKeyDown();
    // These three return references, while the pointers they stand for begin as null.
    VideoBackend& Video();
    InputBackend& Input();
    AudioBackend& Audio();

    // Declared before the device backends because members are destroyed in reverse order: audio_,
    // input_ and video_ go first and the machine outlives them. Keep it above them when adding
    // members.
    std::unique_ptr<SystemBackend> system_;
    bool started_ = false;
    VideoConfig config_;
    DrawState draw_;
    int fontSize_ = 16;
    // Held by value and declared before video_, so the pictures are still there while the video
    // backend is being destroyed.
    ImageStore images_;
    std::unique_ptr<VideoBackend> video_;
    std::unique_ptr<InputBackend> input_;
    std::unique_ptr<AudioBackend> audio_;
    bool confirmKeys_ = false;  // Enter counts as Z
    std::string executablePath_;
};

// An error box's text as shown: Windows line ends become plain ones.
std::string ErrorBoxText(const char* text);

}  // namespace Platform
