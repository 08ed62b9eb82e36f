// The platform operations, each written here once. One host keeps what outlives a device: the
// settings made before start-up, the draw state, the font size, the image store. What differs
// between a window, headless and the tests' recording is only the machine and its devices
// (Backend.h), chosen with UseBackend. While the recording machine is in use every operation
// is also noted for the tests (Recording.h); otherwise that note costs one untaken branch.
#include "platform/Platform.h"

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
#include "platform/PlayerOneKeys.h"
#include "platform/QuitSignals.h"
#include "platform/RecordingBackend.h"
#include "platform/Translate.h"

namespace Platform {

namespace {

// Everything the operations share. Members are destroyed in reverse order, so at exit the devices
// go before the image store, and that goes before the machine that made them.
struct Host {
    BackendKind kind = BackendKind::Window;
    bool recording = false;                  // the tests' machine: every operation is noted
    std::unique_ptr<SystemBackend> system;   // made on first use, replaced by UseBackend
    VideoConfig config;                      // what start-up opens; kept across backends
    DrawState draw;                          // applies to every later draw; kept across backends
    int fontSize = 16;                       // kept across backends
    ImageStore images;
    // True only between a successful PlatformInit and the next EndDevices. Setters test it to
    // decide whether a running device must be told as well.
    bool started = false;
    std::unique_ptr<VideoBackend> video;
    std::unique_ptr<InputBackend> input;
    std::unique_ptr<AudioBackend> audio;
    bool confirmKeys = false;                // Enter counts as Z
    int originX = 0;                         // later drawing moves by this much
    int originY = 0;
    int scalePercent = 100;                  // then is enlarged by this much (SetDrawScale)
    std::string executablePath;

    SystemBackend& System() {
        // Made lazily, so settings stored before start-up need no machine, while the clock or an
        // error box can ask for one without PlatformInit. The kind at that moment decides which
        // machine it is.
        if (!system) system = CreateSystem(kind);
        return *system;
    }
    // Before start-up and after the end, do-nothing devices make every operation harmless.
    VideoBackend& Video() { return video ? *video : NullVideo(); }
    InputBackend& Input() { return input ? *input : NullInput(); }
    AudioBackend& Audio() { return audio ? *audio : NullAudio(); }

    // Releases every device and the pictures.
    void EndDevices() {
        // End is called only on devices that were started, sound before video. Once the pointers
        // are reset, Video(), Input() and Audio() fall back to the null devices, so a second call
        // finds no device to end.
        if (started) {
            Audio().End();
            Video().End();
        }
        audio.reset();
        input.reset();
        video.reset();
        images.DeleteAll();
        started = false;
    }
};

// A function's static: the application's own static start-up already sets the window title.
Host& TheHost() {
    static Host host;
    return host;
}

void Record(const char* op, std::initializer_list<long long> ints = {}, std::initializer_list<double> reals = {},
            std::string_view text = {}) {
    // The lists and the text view refer to temporaries of the calling operation, which live only
    // until this call is over.
    if (TheHost().recording) [[unlikely]] Recording::Note(op, ints, reals, text);
}

// A point of later drawing, moved by the draw origin.
void MoveByOrigin(int& x, int& y) {
    const Host& host = TheHost();
    x += host.originX;
    y += host.originY;
    if (host.scalePercent != 100) [[unlikely]] {
        // The origin is added before scaling, so it is enlarged too: x 10 with origin 5 at 200
        // percent becomes 30. Division drops the fraction towards zero, so -5 at 50 percent
        // becomes -2.
        x = x * host.scalePercent / 100;
        y = y * host.scalePercent / 100;
    }
}

// A length of later drawing (a radius, a thickness, a font's size), enlarged by the draw scale.
int Scaled(int length) {
    const int percent = TheHost().scalePercent;
    // A scaled length never falls below 1: 3 at 25 percent would be 0 and vanish. At 100 percent
    // the length passes through untouched, even 0.
    return percent == 100 ? length : std::max(1, length * percent / 100);
}

// A string_view must not be built from a null pointer, so null becomes the empty text here.
std::string_view Text(const char* text) { return text != nullptr ? text : ""; }

int ClampByte(int value) { return std::clamp(value, 0, 255); }

// 0xRRGGBB; each component clamped to 0..255.
unsigned MakeColorValue(int r, int g, int b) {
    // Clamping first keeps a component from spilling into its neighbour: (300, -5, 16) gives
    // 0xFF0010.
    return (static_cast<unsigned>(ClampByte(r)) << 16) | (static_cast<unsigned>(ClampByte(g)) << 8) |
           static_cast<unsigned>(ClampByte(b));
}

// An error box's text as shown: Windows line ends become plain ones.
std::string ErrorBoxText(const char* text) {
    std::string message = text != nullptr ? text : "";
    // Only the carriage return is erased, so the position then holds the line feed and the search
    // goes on from there. A carriage return without a line feed stays.
    for (std::size_t at = message.find("\r\n"); at != std::string::npos; at = message.find("\r\n", at)) {
        message.erase(at, 1);
    }
    return message;
}

}  // namespace

// ---- Backend selection -----------------------------------------------------------------------

// The settings, the draw state and the font size stay with the host; devices, pictures and the
// confirm keys belong to the machine left behind.
void UseBackend(BackendKind kind) {
    Host& host = TheHost();
    // Choosing the kind already in use changes nothing: running devices and loaded pictures stay.
    if (host.kind == kind) return;
    if (host.started) {
        // The devices end while the machine that made them still exists; its own Shutdown comes
        // after.
        host.EndDevices();
        host.System().Shutdown();
    }
    host.images = ImageStore{};  // the next machine's handles count from the start again
    host.confirmKeys = false;
    // The old machine must be gone and the new kind set before System() below, which creates a
    // machine only when there is none and reads the kind to do it.
    host.system.reset();
    host.kind = kind;
    host.recording = kind == BackendKind::Recording;
    host.System();
}

BackendKind ActiveBackend() { return TheHost().kind; }

ImageStore& Images() { return TheHost().images; }

const DrawState& DrawStateInUse() { return TheHost().draw; }

// ---- Start-up and frame ----------------------------------------------------------------------

void SetWindowTitle(const char* title) {
    Record("SetWindowTitle", {}, {}, Text(title));
    Host& host = TheHost();
    host.config.title = Text(title);
    // Before start-up the title is only stored, and Init receives it with the rest of the
    // configuration.
    if (host.started) host.Video().SetWindowTitle(host.config.title);
}

void ChangeWindowMode(bool windowed) {
    Record("ChangeWindowMode", {windowed});
    // Only stored, so a running window does not change until the next PlatformInit. SetFullScreen
    // is the call that also reaches a running device.
    TheHost().config.windowed = windowed;
}

void SetHardwareAcceleration(bool enabled) {
    Record("SetHardwareAcceleration", {enabled});
    TheHost().config.hardware = enabled;
}

void SetWaitForVSync(bool enabled) {
    Record("SetWaitForVSync", {enabled});
    TheHost().config.vsync = enabled;
}

void SetScreenMode(int width, int height) {
    Record("SetScreenMode", {width, height});
    TheHost().config.width = width;
    TheHost().config.height = height;
}

void SetLogOutput(bool enabled) {
    Record("SetLogOutput", {enabled});
    TheHost().config.log = enabled;
    // Unlike the other start-up settings, this one takes effect at once, so start-up itself can
    // already be logged.
    Log::SetEnabled(enabled);
}

void SetWindowOrigin(int x, int y) {
    Record("SetWindowOrigin", {x, y});
    VideoConfig& config = TheHost().config;
    // The flag marks the position as asked for, so no coordinate has to stand for "not set".
    config.useOrigin = true;
    config.originX = x;
    config.originY = y;
}

void SetGraphicsAdapter(int index) {
    Record("SetGraphicsAdapter", {index});
    TheHost().config.adapter = index;
}

int PlatformInit() {
    Record("PlatformInit");
    Host& host = TheHost();
    // A second start without PlatformEnd first tears down the running devices. That deletes the
    // pictures as well, so the caller has to load them again.
    if (host.started) {
        host.EndDevices();
        host.System().Shutdown();
    }
    host.video = host.System().CreateVideo();
    // On failure the video device is dropped before any input or sound device is made and started
    // stays false, so later drawing goes to the null device.
    if (!host.video || host.video->Init(host.config, host.images) != 0) {
        host.video.reset();
        Log::Line("%s", Tr("the display could not be started"));
        return -1;
    }
    host.input = host.System().CreateInput();
    host.audio = host.System().CreateAudio();
    host.Audio().Init();  // without sound the game still runs
    // Set only once all devices are in place, because from here on setters and queries go to the
    // video device.
    host.started = true;
    return 0;
}

void PlatformEnd() {
    Record("PlatformEnd");
    // Works without a successful start too: EndDevices then skips the End calls but still deletes
    // the pictures, and System() may have to make the machine before shutting it down.
    TheHost().EndDevices();
    TheHost().System().Shutdown();
}

void SetTransparentColor(int r, int g, int b) {
    Record("SetTransparentColor", {r, g, b});
    TheHost().draw.colorKey = MakeColorValue(r, g, b);
}

void ClearBackBuffer() {
    Record("ClearBackBuffer");
    SetDrawOrigin(0, 0);  // every frame starts drawing at the picture's corner, as given
    SetDrawScale(100);
    TheHost().Video().Clear();
}

void PresentFrame() {
    Record("PresentFrame");
    TheHost().Video().Present();
}

void SetPictureScaling(PictureScaling scaling) {
    Record("SetPictureScaling", {static_cast<int>(scaling)});
    Host& host = TheHost();
    // Stored first, so the choice also holds for a later start-up; a running device is told in
    // addition.
    host.config.scaling = scaling;
    if (host.started) host.Video().SetPictureScaling(scaling);
}

void SetViewKind(ViewKind kind) {
    Record("SetViewKind", {static_cast<int>(kind)});
    Host& host = TheHost();
    host.config.view = kind;
    // SetView takes the whole configuration, so the new kind has to be stored before the call.
    if (host.started) host.Video().SetView(host.config);
}

void SetHeadlessOutput(int width, int height) {
    Record("SetHeadlessOutput", {width, height});
    Host& host = TheHost();
    // Negative sizes are stored as 0.
    host.config.headlessOutputW = std::max(0, width);
    host.config.headlessOutputH = std::max(0, height);
    if (host.started) host.Video().SetView(host.config);
}

// Not noted in a recording, unlike most setters here. The same goes for the draw origin and scale,
// whose effect shows in the moved coordinates the drawing calls note.
void SetSceneDrawsView(bool drawsView) {
    Host& host = TheHost();
    host.config.sceneDrawsView = drawsView;
    if (host.started) host.Video().SetView(host.config);
}

ViewSize PictureSize() {
    Host& host = TheHost();
    return host.started ? host.Video().Picture() : ViewSize{};
}

void SetDrawOrigin(int x, int y) {
    Host& host = TheHost();
    host.originX = x;
    host.originY = y;
}

// The limits keep the scale positive, so 0 or a negative percentage becomes 25 and cannot collapse
// or mirror the drawing. The value lasts until the next call or ClearBackBuffer.
void SetDrawScale(int percent) { TheHost().scalePercent = std::clamp(percent, 25, 400); }

void SetFullScreen(bool full) {
    Record("SetFullScreen", {full});
    Host& host = TheHost();
    host.config.windowed = !full;  // also what a later start-up opens
    if (host.started) host.Video().SetFullScreen(full);
}

bool IsFullScreen() {
    Host& host = TheHost();
    // Without a running device the answer is what the next start-up would open.
    return host.started ? host.Video().FullScreen() : !host.config.windowed;
}

int PumpMessages() {
    Record("PumpMessages");
    Host& host = TheHost();
    // The input's frame is closed before the video device pumps, so the order of these two calls
    // separates the old frame from what the pump brings.
    host.Input().EndFrame();
    const int closed = host.Video().PumpMessages();
    // A nonzero result from the device is passed on as it is, and the signal is asked about only
    // when that result is 0.
    return closed == 0 && QuitSignalled() ? 1 : closed;  // a quit signal ends the run like closing the window
}

int GetMilliseconds() {
    Record("GetMilliseconds");
    return TheHost().System().Milliseconds();
}

void SleepMilliseconds(int ms) {
    Record("SleepMilliseconds", {ms});
    TheHost().System().Sleep(ms);
}

void ShowErrorBox(const char* caption, const char* text) {
    const std::string message = ErrorBoxText(text);
    const char* title = caption != nullptr ? caption : "";
    // Record makes the same test, but testing here first avoids joining the strings when nothing
    // is being recorded.
    if (TheHost().recording) Record("ShowErrorBox", {}, {}, std::string(title) + ": " + message);
    // Logged before the box is shown, so the message is on record even while the box waits for an
    // answer.
    Log::Verbatim("%s: %s", title, message.c_str());
    TheHost().System().ShowErrorBox(title, message.c_str());
}

void ReturnFreedMemory() {
    Record("ReturnFreedMemory");
#if defined(__GLIBC__)
    malloc_trim(0);  // the C library keeps freed pages of its heaps resident until told
#endif
}

const char* ExecutablePath() {
    Record("ExecutablePath");
    std::string& path = TheHost().executablePath;
    // Looked up once and kept. After a failure the path is still empty, so the next call tries
    // again; once filled it is not changed, and the returned pointer stays good.
    if (path.empty()) {
        char buffer[4096];
        const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        // readlink writes no terminating zero, so the length it returns sets the end of the path.
        if (length > 0) path.assign(buffer, static_cast<std::size_t>(length));
    }
    return path.c_str();
}

// ---- Input -----------------------------------------------------------------------------------

int GetPadInput(int type) {
    Record("GetPadInput", {type});
    Host& host = TheHost();
    // The low 12 bits number the pads from 1: a type whose low bits are 1 reads pad 0. If they are
    // all zero, pad is -1 and no device is asked.
    const int pad = (type & 0xFFF) - 1;
    int mask = pad >= 0 ? host.Input().PadMask(pad) : 0;
    // The keyboard is merged only into the first pad, and only when the flag asks for it. Held
    // keys add to the pad's buttons and replace none of them.
    if ((type & PadWithKeyboard) != 0 && pad == 0) mask |= PlayerOneKeyMask(host.Input(), host.confirmKeys);
    return mask;
}

int IsKeyPressed(int dikScanCode) {
    Record("IsKeyPressed", {dikScanCode});
    return TheHost().Input().KeyDown(dikScanCode) ? 1 : 0;
}

void SetConfirmKeys(bool active) {
    Record("SetConfirmKeys", {active});
    TheHost().confirmKeys = active;
}

PointerState GetPointer() {
    Host& host = TheHost();
    return host.started ? host.Video().Pointer() : PointerState{};
}

// ---- Drawing ---------------------------------------------------------------------------------

void SetBlendMode(int mode, int param) {
    Record("SetBlendMode", {mode, param});
    DrawState& draw = TheHost().draw;
    draw.blendMode = mode;
    // The parameter is clamped to 0..255, while the mode is stored as given. Both stay in force
    // for later draws until set again.
    draw.blendParam = ClampByte(param);
}

void SetDrawBrightness(int r, int g, int b) {
    Record("SetDrawBrightness", {r, g, b});
    DrawState& draw = TheHost().draw;
    draw.brightR = ClampByte(r);
    draw.brightG = ClampByte(g);
    draw.brightB = ClampByte(b);
}

unsigned MakeColor(int r, int g, int b) {
    Record("MakeColor", {r, g, b});
    return MakeColorValue(r, g, b);
}

void DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent, bool flip) {
    MoveByOrigin(x, y);
    // The position was enlarged above, so the picture's own scale has to follow: 1.5 at 200
    // percent becomes 3.0. Recording comes after both steps and so notes the values the device
    // gets.
    if (TheHost().scalePercent != 100) scale = scale * TheHost().scalePercent / 100.0;
    Record("DrawImageRotated", {x, y, handle, transparent, flip}, {scale, angle});
    Host& host = TheHost();
    host.Video().DrawImage(host.draw, x, y, scale, angle, handle, transparent, flip);
}

void DrawRect(int x1, int y1, int x2, int y2, unsigned color, bool filled) {
    MoveByOrigin(x1, y1);
    // Both corners go through the same move, which scales the size along with the place: corners
    // at 10 and 20 with no origin land on 20 and 40 at 200 percent.
    MoveByOrigin(x2, y2);
    Record("DrawRect", {x1, y1, x2, y2, color, filled});
    Host& host = TheHost();
    host.Video().DrawRect(host.draw, x1, y1, x2, y2, color, filled);
}

void DrawCircleShape(int x, int y, int radius, unsigned color, bool filled) {
    MoveByOrigin(x, y);
    // A radius is a length, so it is scaled but not moved by the origin.
    radius = Scaled(radius);
    Record("DrawCircleShape", {x, y, radius, color, filled});
    Host& host = TheHost();
    host.Video().DrawCircle(host.draw, x, y, radius, color, filled);
}

void DrawLineSegment(int x1, int y1, int x2, int y2, unsigned color, int thickness) {
    MoveByOrigin(x1, y1);
    MoveByOrigin(x2, y2);
    thickness = Scaled(thickness);
    Record("DrawLineSegment", {x1, y1, x2, y2, color, thickness});
    Host& host = TheHost();
    host.Video().DrawLine(host.draw, x1, y1, x2, y2, color, thickness);
}

void DrawTextFormat(int x, int y, unsigned color, const char* format, ...) {
    // Starts empty, so a null format draws an empty text. Longer results are cut to 2047
    // characters plus the terminating zero.
    char text[2048] = "";
    if (format != nullptr) {
        std::va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    MoveByOrigin(x, y);
    Record("DrawTextFormat", {x, y, color}, {}, text);
    Host& host = TheHost();
    // The font size is scaled only for the device; the note above holds position, colour and text
    // but no size.
    host.Video().DrawText(host.draw, x, y, text, color, Scaled(host.fontSize));
}

void DrawTextEdged(int x, int y, const char* text, unsigned color, unsigned edgeColor) {
    MoveByOrigin(x, y);
    Record("DrawTextEdged", {x, y, color, edgeColor}, {}, Text(text));
    Host& host = TheHost();
    // The text is passed on as it is, not as a format, so a percent sign in it is harmless. Null
    // is drawn as an empty line.
    const char* line = text != nullptr ? text : "";
    host.Video().DrawText(host.draw, x, y, line, color, Scaled(host.fontSize));
}

void SetDefaultFontSize(int pixels) {
    Record("SetDefaultFontSize", {pixels});
    // Stored unchecked and read at each text draw, so it affects later text only.
    TheHost().fontSize = pixels;
}

int GetDefaultFontSize() {
    Record("GetDefaultFontSize");
    return TheHost().fontSize;
}

// ---- Images ----------------------------------------------------------------------------------

int LoadImageGrid(const char* path, int total, int columns, int rows, int cellW, int cellH, int* handles) {
    Record("LoadImageGrid", {total, columns, rows, cellW, cellH}, {}, Text(path));
    // The store belongs to the host, so pictures can be loaded before the first PlatformInit and
    // survive it. A restart, PlatformEnd or a change of backend drops them.
    return TheHost().images.LoadGrid(path, total, columns, rows, cellW, cellH, handles);
}

int CreateImageGridFromMemory(const void* data, std::size_t size, int total, int columns, int rows, int cellW,
                              int cellH, int* handles) {
    // The cast is needed because a braced list of long long does not accept a size_t, which could
    // be narrowed.
    Record("CreateImageGridFromMemory", {static_cast<long long>(size), total, columns, rows, cellW, cellH});
    return TheHost().images.LoadGridFromMemory(data, size, total, columns, rows, cellW, cellH, handles);
}

void DeleteAllImages() {
    Record("DeleteAllImages");
    TheHost().images.DeleteAll();
}

// ---- Sound -----------------------------------------------------------------------------------

int LoadSoundEffect(const char* path, int bufferCount) {
    Record("LoadSoundEffect", {bufferCount}, {}, Text(path));
    // Sounds are loaded into the current audio device, unlike pictures, which the host keeps.
    // Before start-up this is the null device, so load sounds after PlatformInit and again after
    // each restart.
    return TheHost().Audio().LoadSoundEffect(path, bufferCount);
}

int LoadMusicMem(const char* path) {
    Record("LoadMusicMem", {}, {}, Text(path));
    return TheHost().Audio().LoadMusic(path);
}

int PlaySoundHandle(int handle, int playMode, bool fromStart) {
    Record("PlaySoundHandle", {handle, playMode, fromStart});
    return TheHost().Audio().PlaySound(handle, playMode, fromStart);
}

void StopSoundHandle(int handle) {
    Record("StopSoundHandle", {handle});
    TheHost().Audio().StopSound(handle);
}

void SetSoundVolume(int volume, int handle) {
    Record("SetSoundVolume", {volume, handle});
    // Volume comes first and the handle second; both are int, so swapped arguments would still
    // compile.
    TheHost().Audio().SetSoundVolume(volume, handle);
}

void PlayMusicHandle(int handle, int playMode) {
    Record("PlayMusicHandle", {handle, playMode});
    TheHost().Audio().PlayMusic(handle, playMode);
}

void StopMusicHandle(int handle) {
    Record("StopMusicHandle", {handle});
    TheHost().Audio().StopMusic(handle);
}

void SetMusicVolume(int volume) {
    Record("SetMusicVolume", {volume});
    // Takes no handle, so the volume is set for the device's music as a whole.
    TheHost().Audio().SetMusicVolume(volume);
}

void PauseAllSound(bool paused) {
    Record("PauseAllSound", {paused});
    TheHost().Audio().PauseAll(paused);
}

// ---- Automation ------------------------------------------------------------------------------

int SaveScreenshot(const char* pngPath) {
    Record("SaveScreenshot", {}, {}, Text(pngPath));
    // The device gets the path as given; only the note replaces null with an empty text.
    return TheHost().Video().SaveScreenshot(pngPath);
}

// ---- Diagnostics -----------------------------------------------------------------------------

void ReportProblem(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // A variadic function cannot pass its "..." on directly, so the started argument list is
    // handed over instead and ended here afterwards.
    Log::AlwaysV(format, args);
    va_end(args);
}

}  // namespace Platform
