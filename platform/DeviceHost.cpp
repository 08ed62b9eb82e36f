/*
 * Keeps the settings and drawing state behind a flat device interface and forwards the work to
 * video, input and audio backends created by one SystemBackend. PlatformInit creates them and
 * PlatformEnd destroys them; outside that span the accessors hand out null backends, so callers
 * need no check. Start-up settings collect in config_, which the display reads at Init, and only
 * some setters also pass a change to a running display. Blend, brightness and colour key stay in
 * draw_ and go along with each drawing call, so they must be set before the draw they are meant
 * for.
 */
#include "platform/DeviceHost.h"

#include <unistd.h>

#include <algorithm>

#include "platform/NullBackends.h"
#include "platform/PlatformLog.h"
#include "platform/web/WebPageInput.h"

namespace Platform {

namespace {

constexpr int kEscapeKey = 0x01;
// Must match the Z entry in kPlayerOneKeys, so that Enter and Z report the same button.
constexpr int kConfirmBit = 4;                    // the Z key's bit
constexpr int kEnterKeys[] = {0x1C, 0x9C};        // Enter, keypad Enter
constexpr int kAltKeys[] = {0x38, 0xB8};          // left and right Alt

// Player 1's keyboard: the keys (DirectInput scan codes) that set each bit of the pad mask.
struct KeyBinding {
    int bit;
    int keys[2];  // 0 = no key
};
// Either key of an entry sets its bit: Left arrow or keypad 4 adds 1 << 1 = 2 to the mask. The bit
// numbers are what callers of GetPadInput test, so renumbering them changes the controls.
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

int ClampByte(int value) { return std::clamp(value, 0, 255); }

// 0xRRGGBB; each component clamped to 0..255.
unsigned MakeColorValue(int r, int g, int b) {
    // Clamping first keeps a component from spilling into its neighbour: (300, -5, 16) gives
    // 0xFF0010.
    return (static_cast<unsigned>(ClampByte(r)) << 16) | (static_cast<unsigned>(ClampByte(g)) << 8) |
           static_cast<unsigned>(ClampByte(b));
}

}  // namespace

std::string ErrorBoxText(const char* text) {
    std::string message = text != nullptr ? text : "";
    // Only the carriage return is erased, so the index then points at the line feed and the search
    // goes on from there. A lone carriage return stays.
    for (std::size_t at = message.find("\r\n"); at != std::string::npos; at = message.find("\r\n", at)) {
        message.erase(at, 1);
    }
    return message;
}

DeviceHost::DeviceHost(std::unique_ptr<SystemBackend> system) : system_(std::move(system)) {}

DeviceHost::~DeviceHost() {
    // PlatformEnd shuts the system down each time it runs, so the guard avoids a second shutdown
    // after an explicit end.
    if (started_) PlatformEnd();
}

VideoBackend& DeviceHost::Video() { return video_ ? *video_ : NullVideo(); }
InputBackend& DeviceHost::Input() { return input_ ? *input_ : NullInput(); }
AudioBackend& DeviceHost::Audio() { return audio_ ? *audio_ : NullAudio(); }

// A copy of the settings that outlive a device: configuration, drawing state and font size.
// Images, sounds and the confirm-key switch are not part of it.
Presets DeviceHost::CurrentPresets() const {
    return Presets{config_, draw_, fontSize_};
}

// Only stores the values. The drawing state and font size count from the next draw, but a running
// display is not told of the new configuration.
void DeviceHost::AdoptPresets(const Presets& presets) {
    config_ = presets.config;
    draw_ = presets.draw;
    fontSize_ = presets.fontSize;
}

// ---- Start-up and frame ----------------------------------------------------------------------

void DeviceHost::SetWindowTitle(const char* title) {
    // Kept even before start-up, because Init receives the title through config_.
    config_.title = title != nullptr ? title : "";
    if (started_) Video().SetWindowTitle(config_.title);
}

// Unlike SetFullScreen, this leaves a running display alone and counts from the next PlatformInit.
void DeviceHost::ChangeWindowMode(bool windowed) { config_.windowed = windowed; }

void DeviceHost::SetHardwareAcceleration(bool enabled) { config_.hardware = enabled; }

void DeviceHost::SetWaitForVSync(bool enabled) { config_.vsync = enabled; }

// The last two arguments are ignored; the size is read at the next PlatformInit.
void DeviceHost::SetScreenMode(int width, int height, int, int) {
    config_.width = width;
    config_.height = height;
}

// Takes effect at once, unlike the settings around it, and is also recorded in config_.
void DeviceHost::SetLogOutput(bool enabled) {
    config_.log = enabled;
    Log::SetEnabled(enabled);
}

void DeviceHost::SetWindowOrigin(int x, int y) {
    config_.useOrigin = true;
    config_.originX = x;
    config_.originY = y;
}

void DeviceHost::SetGraphicsAdapter(int index) { config_.adapter = index; }

int DeviceHost::PlatformInit() {
    // A restart goes through the full shutdown, which also empties the image store, so pictures
    // must be loaded again afterwards.
    if (started_) PlatformEnd();
    video_ = system_->CreateVideo();
    // A missing or failed display is the only fatal case. Input and audio do not exist yet, so
    // dropping video_ is enough, and started_ stays false.
    if (!video_ || video_->Init(config_, images_) != 0) {
        video_.reset();
        Log::Line("the display could not be started");
        return -1;
    }
    input_ = system_->CreateInput();
    audio_ = system_->CreateAudio();
    Audio().Init();  // without sound the game still runs
    started_ = true;
    return 0;
}

// The backends are ended and destroyed first, then the image store that the display was given at
// Init is emptied, and the system that created them shuts down last. Without a started device the
// End calls are skipped but the rest still runs.
void DeviceHost::PlatformEnd() {
    if (started_) {
        Audio().End();
        Video().End();
    }
    audio_.reset();
    input_.reset();
    video_.reset();
    images_.DeleteAll();
    started_ = false;
    system_->Shutdown();
}

// Drawing calls here take no target, so there is nothing to switch.
void DeviceHost::SetDrawTargetBack() {}

void DeviceHost::SetTransparentColor(int r, int g, int b) { draw_.colorKey = MakeColorValue(r, g, b); }

void DeviceHost::ClearBackBuffer() { Video().Clear(); }

void DeviceHost::PresentFrame() { Video().Present(); }

int DeviceHost::PumpMessages() {
    // Input closes the old frame before new messages arrive; the other way round, EndFrame would
    // run after the events just pumped.
    Input().EndFrame();
    return Video().PumpMessages();
}

int DeviceHost::GetMilliseconds() { return system_->Milliseconds(); }

void DeviceHost::SleepMilliseconds(int ms) { system_->Sleep(ms); }

void DeviceHost::ShowErrorBox(const char* caption, const char* text) {
    // The log and the box get the same text. Both work without a started device, since neither
    // goes through the backends.
    const std::string message = ErrorBoxText(text);
    const char* title = caption != nullptr ? caption : "";
    Log::Verbatim("%s: %s", title, message.c_str());
    system_->ShowErrorBox(title, message.c_str());
}

const char* DeviceHost::ExecutablePath() {
    if (executablePath_.empty()) {
        char buffer[4096];
        // readlink adds no terminator, so the length it returns sets the string's end. On failure
        // the path stays empty and the next call tries again; once found, it is kept and the
        // returned pointer stays valid as long as the host.
        const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (length > 0) executablePath_.assign(buffer, static_cast<std::size_t>(length));
    }
    return executablePath_.c_str();
}

// ---- Input -----------------------------------------------------------------------------------

int DeviceHost::GetPadInput(int type) {
    // The low 12 bits number the pads from 1: type 1 reads pad 0, while 0 gives -1 and an empty
    // mask.
    const int pad = (type & 0xFFF) - 1;
    int mask = pad >= 0 ? Input().PadMask(pad) : 0;
    // The keyboard joins the first pad only. All sources are ORed, so a button held on two of them
    // still counts as one.
    if ((type & PadWithKeyboard) != 0 && pad == 0) {
        for (const KeyBinding& binding : kPlayerOneKeys) {
            for (int key : binding.keys) {
                if (key != 0 && Input().KeyDown(key)) mask |= 1 << binding.bit;
            }
        }
        if (confirmKeys_ && ConfirmKeyDown()) mask |= 1 << kConfirmBit;
        mask |= Web::PageHeldButtons();  // a page's on-screen controls, as keys
    }
    return mask;
}

// Enter alone: with Alt it is the full-screen toggle and confirms nothing.
bool DeviceHost::ConfirmKeyDown() {
    // Alt is tested first, so it overrides Enter whichever was pressed earlier.
    for (int key : kAltKeys) {
        if (Input().KeyDown(key)) return false;
    }
    for (int key : kEnterKeys) {
        if (Input().KeyDown(key)) return true;
    }
    return false;
}

void DeviceHost::SetConfirmKeys(bool active) { confirmKeys_ = active; }

void DeviceHost::SetPictureScaling(PictureScaling scaling) {
    config_.scaling = scaling;
    if (started_) Video().SetPictureScaling(scaling);
}

void DeviceHost::SetFullScreen(bool full) {
    config_.windowed = !full;  // also what a later start-up opens
    if (started_) Video().SetFullScreen(full);
}

// Before start-up the answer is the mode a start would request; afterwards the display itself is
// asked.
bool DeviceHost::IsFullScreen() { return started_ ? Video().FullScreen() : !config_.windowed; }

PointerState DeviceHost::GetPointer() {
    // Without a display the caller gets a default-constructed state.
    if (!started_) return {};
    return Video().Pointer();
}

int DeviceHost::IsKeyPressed(int dikScanCode) {
    return Input().KeyDown(dikScanCode) ? 1 : 0;
}

// ---- Drawing ---------------------------------------------------------------------------------

void DeviceHost::SetBlendMode(int mode, int param) {
    // Mode and parameter stay in force for all later draws until set again. Only the parameter is
    // clamped; the mode is stored as given.
    draw_.blendMode = mode;
    draw_.blendParam = ClampByte(param);
}

void DeviceHost::SetDrawBrightness(int r, int g, int b) {
    draw_.brightR = ClampByte(r);
    draw_.brightG = ClampByte(g);
    draw_.brightB = ClampByte(b);
}

unsigned DeviceHost::MakeColor(int r, int g, int b) { return MakeColorValue(r, g, b); }

void DeviceHost::DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent, bool flip) {
    Video().DrawImage(draw_, x, y, scale, angle, handle, transparent, flip);
}

void DeviceHost::DrawRect(int x1, int y1, int x2, int y2, unsigned color, bool filled) {
    Video().DrawRect(draw_, x1, y1, x2, y2, color, filled);
}

void DeviceHost::DrawCircleShape(int x, int y, int radius, unsigned color, bool filled) {
    Video().DrawCircle(draw_, x, y, radius, color, filled);
}

void DeviceHost::DrawLineSegment(int x1, int y1, int x2, int y2, unsigned color, int thickness) {
    Video().DrawLine(draw_, x1, y1, x2, y2, color, thickness);
}

void DeviceHost::DrawTextFormat(int x, int y, unsigned color, const char* text) {
    // The text is passed on as it stands, with no format arguments, and null draws as an empty
    // string.
    Video().DrawText(draw_, x, y, text != nullptr ? text : "", color, fontSize_);
}

void DeviceHost::DrawTextEdged(int x, int y, const char* text, unsigned color, unsigned) {
    // The default font has no edge, so only the text itself is drawn.
    Video().DrawText(draw_, x, y, text != nullptr ? text : "", color, fontSize_);
}

void DeviceHost::SetDefaultFontSize(int pixels) { fontSize_ = pixels; }

int DeviceHost::GetDefaultFontSize() { return fontSize_; }

// ---- Images ----------------------------------------------------------------------------------

int DeviceHost::LoadImageGrid(const char* path, int total, int columns, int rows, int cellW, int cellH,
                              int* handles) {
    // Goes straight to the store, so no started device is needed, but PlatformEnd discards what
    // was loaded.
    return images_.LoadGrid(path, total, columns, rows, cellW, cellH, handles);
}

int DeviceHost::CreateImageGridFromMemory(const void* data, std::size_t size, int total, int columns, int rows,
                                          int cellW, int cellH, int* handles) {
    return images_.LoadGridFromMemory(data, size, total, columns, rows, cellW, cellH, handles);
}

void DeviceHost::DeleteAllImages() { images_.DeleteAll(); }

// Pictures are drawn from the store into the canvas, which no device can take away: there is
// never anything to restore.
void DeviceHost::SetImageRestoreCallback(void (*)()) {}

// ---- Sound -----------------------------------------------------------------------------------

int DeviceHost::LoadSoundEffect(const char* path, int bufferCount) { return Audio().LoadSoundEffect(path, bufferCount); }

// Handles belong to the current audio backend, and PlatformInit creates a new one, so music has to
// be loaded again after a restart.
int DeviceHost::LoadMusicMem(const char* path) { return Audio().LoadMusic(path); }

// Not recorded in config_, so it has to be set again after each PlatformInit; the same goes for
// the volumes below.
void DeviceHost::SetMidiPlayback(int engine) { Audio().SetMidiPlayback(engine); }

int DeviceHost::PlaySoundHandle(int handle, int playMode, bool fromStart) {
    return Audio().PlaySound(handle, playMode, fromStart);
}

void DeviceHost::StopSoundHandle(int handle) { Audio().StopSound(handle); }

// The volume comes first here and the handle second, and the compiler will not notice two swapped
// ints.
void DeviceHost::SetSoundVolume(int volume, int handle) { Audio().SetSoundVolume(volume, handle); }

void DeviceHost::PlayMusicHandle(int handle, int playMode) { Audio().PlayMusic(handle, playMode); }

void DeviceHost::StopMusicHandle(int handle) { Audio().StopMusic(handle); }

void DeviceHost::SetMusicVolume(int volume) { Audio().SetMusicVolume(volume); }

void DeviceHost::PauseAllSound(bool paused) { Audio().PauseAll(paused); }

// ---- Automation ---------------------------------------------------------------------------------

int DeviceHost::SaveScreenshot(const char* pngPath) { return Video().SaveScreenshot(pngPath); }

}  // namespace Platform
