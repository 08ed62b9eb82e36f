#include "platform/sdl/SdlVideo.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/OutputFile.h"
#include "platform/PlatformLog.h"
#include "platform/QuitSignals.h"
#include "platform/Translate.h"
#include "platform/sdl/SdlPngBytes.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlDisplayWatch.h"
#include "platform/sdl/SdlGraphicsCard.h"
#include "platform/sdl/SdlLetterbox.h"
#include "platform/sdl/SdlWindowIdentity.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebFrame.h"

namespace Platform {
namespace {

constexpr int kMinimumWindowWidth = 256;
constexpr int kMinimumWindowHeight = 192;

constexpr bool kCanvasInPage = Web::kCanvasIsPage;

bool IsEnterKey(SDL_Scancode code) { return code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER; }

// Room for a crowded frame's drawing; a frame with more is drawn as it comes.
constexpr std::size_t kListedOperations = 8192;
constexpr std::size_t kListedTextBytes = 32768;

// The window's pixels when they are the canvas's without its alpha (0x00RRGGBB), so a texture
// in that format takes the canvas's bytes as they are and reaches the window without conversion.
bool WindowTakesCanvasBytes(SDL_Window* window, SDL_Renderer* renderer) {
    if (SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_RGB888) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB888) return true;
    }
    return false;
}

}  // namespace

SdlVideo::SdlVideo(bool headless)
    : headless_(headless), recording_(kListedOperations, kListedTextBytes), shown_(kListedOperations, kListedTextBytes) {}

SdlVideo::~SdlVideo() { End(); }

int SdlVideo::Init(const VideoConfig& config, ImageStore& images) {
    End();
    config_ = config;
    store_ = &images;
    quitRequested_ = false;
    focused_ = true;
    frameLost_ = false;
    shownValid_ = false;
    drawingDirect_ = false;
    canvasChanged_ = true;
    handOverDue_ = true;

    // Events only (no display): window close, quit signals and the pads' hot-plugging.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) eventsSubsystem_ = true;

    pictureW_ = config_.width;
    pictureH_ = config_.height;
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas_ == nullptr) {
        Log::Verbatim(Tr("Could not create the drawing surface: %s"), SDL_GetError());
        End();
        return -1;
    }
    if (!headless_ && CreateWindowAndRenderer() != 0) {
        End();
        return -1;
    }
    if (FitCanvas(WantedPicture()) != 0) {
        End();
        return -1;
    }

    text_.Init();
    // Room for the points and rows of any circle up to a screen across, made once here so that
    // drawing circles never has to grow them during play.
    constexpr std::size_t kRadius = 1024;
    constexpr std::size_t kOutlinePoints = 8 * kRadius + 8;
    circlePoints_.reserve(kOutlinePoints);
    rowHalfWidths_.reserve(kRadius + 1);
    SdlEvents::Subscribe(this);
    store_->SetBeforeChange([](void* video) { static_cast<SdlVideo*>(video)->DrawPending(); }, this);
    Clear();
    return 0;
}

int SdlVideo::CreateWindowAndRenderer() {
    // Without this SDL's software renderer would show the window through a texture of an
    // accelerated one and cost several milliseconds more per frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SetWindowIdentityHints();  // read when the video driver starts
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Verbatim(Tr("Could not start video: %s"), SDL_GetError());
        return -1;
    }
    videoSubsystem_ = true;
    if (!HasRealDisplay()) return -1;

    int display = config_.adapter;
    if (display < 0 || display >= SDL_GetNumVideoDisplays()) display = 0;
    int width = config_.width;
    int height = config_.height;
    SDL_Rect usable;
    if (!kCanvasInPage && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        // A small desktop: the largest window of the same shape that fits (the title bar included, roughly).
        const ScreenRect fit = LetterboxRect(usable.w, usable.h - 32, config_.width, config_.height);
        if (fit.w >= kMinimumWindowWidth && fit.h >= kMinimumWindowHeight) {
            width = fit.w;
            height = fit.h;
        }
    }
    const int x = config_.useOrigin ? config_.originX : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    const int y = config_.useOrigin ? config_.originY : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    // The page's canvas keeps the picture's own size; the page scales it to the browser window.
    Uint32 flags = kCanvasInPage ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!kCanvasInPage && !config_.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config_.title.c_str(), x, y, width, height, flags);
    if (window_ == nullptr) {
        Log::Verbatim(Tr("Could not open the window: %s"), SDL_GetError());
        return -1;
    }
    DisplayWatch::Start(window_);
    SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
    SetWindowIcon(window_);
    SDL_StopTextInput();  // the game reads keys, not text: keep input methods from taking them
    const int made = CreateRenderer();
    // Only now: an OpenGL renderer makes SDL replace the X window it was first given.
    if (made == 0) DisplayWatch::WatchWindow();
    return made;
}

int SdlVideo::CreateRenderer() {
    // A page: the picture goes straight into the canvas's 2D context (Web::ShowCanvas). Through
    // WebGL, uploading it as a texture stalls the frame whenever the browser draws on the processor.
    if (kCanvasInPage) return 0;
    const Uint32 vsync = config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const bool driverChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (config_.hardware && !driverChosen && !GraphicsCardReachable()) {
        // OpenGL would run on the processor and be given up below; trying it would leave the
        // emulator loaded, a hundred megabytes and thirty threads, for nothing.
        Log::Line("%s", Tr("no graphics card: using the software renderer"));
    } else if (config_.hardware) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        // Without a graphics card OpenGL is emulated on the processor (llvmpipe), slower at
        // scaling the picture than SDL's software renderer; a renderer the user chose by hint stays.
        if (renderer_ != nullptr && !driverChosen && RendererIsSoftwareOpenGl()) {
            Log::Line("%s", Tr("OpenGL runs on the processor: using the software renderer"));
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (renderer_ == nullptr && vsync != 0) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        Log::Verbatim(Tr("Could not create a renderer: %s"), SDL_GetError());
        return -1;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        Log::Line(Tr("renderer: %s%s"), info.name, (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? " (vsync)" : "");
    }
    return CreateFrameTexture();
}

int SdlVideo::CreateFrameTexture() {
    DetachCanvasFromTexture();
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    // The canvas is opaque and shown without blending, so its alpha byte never counts.
    const Uint32 format = WindowTakesCanvasBytes(window_, renderer_) ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    frame_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, canvas_->w, canvas_->h);
    handOverDue_ = true;
    if (frame_ == nullptr) {
        Log::Verbatim(Tr("Could not create the picture's texture: %s"), SDL_GetError());
        return -1;
    }
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    AttachCanvasToTexture();
    Log::Line(canvasInTexture_ ? Tr("picture handed over as %s to a window of %s, drawn in place")
                               : Tr("picture handed over as %s to a window of %s"),
              SDL_GetPixelFormatName(format), SDL_GetPixelFormatName(SDL_GetWindowPixelFormat(window_)));
    return 0;
}

// SDL's software renderer keeps a streaming texture as a plain picture in memory, the same
// pixels locking it hands out, and copies it to the window as it is. The canvas drawn right
// there reaches the window without being copied into the texture first. Other renderers keep
// the texture elsewhere: the canvas stays a picture of its own, copied over once a frame.
void SdlVideo::AttachCanvasToTexture() {
    SDL_RendererInfo info;
    if (canvas_ == nullptr || frame_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 ||
        SDL_strcmp(info.name, "software") != 0) {
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) return;
    SDL_UnlockTexture(frame_);  // the software renderer's lock and unlock only hand out the pixels
    SDL_Surface* inTexture = SDL_CreateRGBSurfaceWithFormatFrom(pixels, canvas_->w, canvas_->h, 32, pitch,
                                                                SDL_PIXELFORMAT_ARGB8888);
    if (inTexture == nullptr) return;
    CopyPicture(canvas_, inTexture);
    SDL_FreeSurface(canvas_);
    canvas_ = inTexture;
    canvasInTexture_ = true;
}

// Before the texture goes: the canvas becomes a picture of its own again, as it was.
void SdlVideo::DetachCanvasFromTexture() {
    if (!canvasInTexture_ || canvas_ == nullptr) return;
    SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, canvas_->w, canvas_->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (own == nullptr) return;  // the texture stays, and the canvas with it
    CopyPicture(canvas_, own);
    SDL_FreeSurface(canvas_);
    canvas_ = own;
    canvasInTexture_ = false;
}

void SdlVideo::CopyPicture(SDL_Surface* from, SDL_Surface* to) {
    const std::size_t rowBytes = static_cast<std::size_t>(from->w) * 4u;
    for (int y = 0; y < from->h; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(to->pixels) + static_cast<std::ptrdiff_t>(y) * to->pitch,
                    static_cast<const std::uint8_t*>(from->pixels) + static_cast<std::ptrdiff_t>(y) * from->pitch, rowBytes);
    }
}

bool SdlVideo::RendererIsSoftwareOpenGl() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (name == nullptr) return false;
    for (const char* emulated : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (SDL_strstr(name, emulated) != nullptr) return true;
    }
    return false;
}

void SdlVideo::DestroyRenderer() {
    DetachCanvasFromTexture();
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlVideo::End() {
    SdlEvents::Unsubscribe(this);
    if (!DisplayWatch::ReleaseIsSafe()) {
        // Nothing of a lost window or display can be released: leave it to the end of the program.
        window_ = nullptr;
        renderer_ = nullptr;
        frame_ = nullptr;
        videoSubsystem_ = false;  // SDL would wait for the display's answer forever
    }
    text_.End();
    DestroyRenderer();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
    canvasInTexture_ = false;
    if (store_ != nullptr) store_->SetBeforeChange(nullptr, nullptr);
    store_ = nullptr;
    if (videoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoSubsystem_ = false;
    if (eventsSubsystem_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    eventsSubsystem_ = false;
}

Canvas SdlVideo::CanvasView() const {
    if (canvas_ == nullptr) return Canvas{};
    return Canvas{static_cast<std::uint32_t*>(canvas_->pixels), canvas_->pitch / 4, pictureW_, pictureH_};
}

// The picture the next frame draws: the classic one, unless the scene draws a view and the
// player chose the screen's view; then what the window's drawable (headless: the output it
// stands for; a page: the room the page gives the game) holds.
ViewSize SdlVideo::WantedPicture() const {
    const ViewSize classic{config_.width, config_.height};
    if (!config_.sceneDrawsView || config_.view != ViewKind::Screen) return classic;
    int outputW = config_.headlessOutputW;
    int outputH = config_.headlessOutputH;
    if (kCanvasInPage && !headless_) {
        Web::PageRoom(outputW, outputH);  // real pixels, measured by the page (0 x 0: classic)
    } else if (!headless_) {
        if (renderer_ == nullptr) return classic;
        SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);  // real pixels, also on high-DPI screens
    }
    if (outputW <= 0 || outputH <= 0) return classic;
    return ScreenViewForOutput(outputW, outputH);
}

// A larger picture than the canvas holds makes a new canvas (and texture) big enough for both;
// that happens when the window grows, never from frame to frame of a game in a window that stays.
int SdlVideo::FitCanvas(ViewSize picture) {
    if (canvas_ == nullptr) return -1;
    if (picture.width > canvas_->w || picture.height > canvas_->h) {
        const int w = std::max(picture.width, canvas_->w);
        const int h = std::max(picture.height, canvas_->h);
        SDL_Surface* larger = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (larger == nullptr) {
            Log::Verbatim(Tr("Could not create the drawing surface: %s"), SDL_GetError());
            return -1;  // the picture keeps its size
        }
        SDL_FreeSurface(canvas_);  // the picture is drawn anew at its new size
        canvas_ = larger;
        canvasInTexture_ = false;
        shownValid_ = false;
        if (renderer_ != nullptr && CreateFrameTexture() != 0) return -1;
    }
    if (picture.width != pictureW_ || picture.height != pictureH_) shownValid_ = false;
    pictureW_ = picture.width;
    pictureH_ = picture.height;
    return 0;
}

void SdlVideo::SetView(const VideoConfig& config) {
    config_.view = config.view;
    config_.sceneDrawsView = config.sceneDrawsView;
    config_.headlessOutputW = config.headlessOutputW;
    config_.headlessOutputH = config.headlessOutputH;
}

void SdlVideo::SetWindowTitle(const std::string& title) {
    config_.title = title;
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlVideo::Clear() {
    Web::FrameWorkBegins();
    // A new frame: drawn when its picture is needed, and only if it differs from the canvas's.
    recording_.Clear(store_ != nullptr ? store_->Generation() : 0);
    drawn_ = 0;
    frameStarted_ = false;
    drawingDirect_ = false;
    if (canvas_ == nullptr) return;
    const ViewSize wanted = WantedPicture();
    if (!(wanted == Picture()) && FitCanvas(wanted) != 0 && renderer_ != nullptr && frame_ == nullptr) {
        quitRequested_ = true;  // the texture that shows the picture is gone: nothing can be shown
    }
}

void SdlVideo::ClearNow() {
    if (!clearOwed_ || canvas_ == nullptr) return;
    clearOwed_ = false;
    if (kCanvasInPage) {
        // SDL's fill has no wide stores in WebAssembly; the canvas's own solid fill has.
        FillArea(CanvasView(), DrawState{}, 0, 0, pictureW_, pictureH_, 0x000000u);
        return;
    }
    const SDL_Rect picture{0, 0, pictureW_, pictureH_};
    SDL_FillRect(canvas_, &picture, 0xFF000000u);  // opaque black, SDL's fastest fill
}

void SdlVideo::Present() {
    DrawPending();
    if (window_ == nullptr || canvas_ == nullptr) return;  // headless: nothing to show
    if (kCanvasInPage) {
        // The canvas's drawing size is the picture's. SDL's window is the canvas: resized, it
        // sets the canvas's size, and gives the pointer in the picture's pixels from then on.
        int canvasW = 0;
        int canvasH = 0;
        SDL_GetWindowSize(window_, &canvasW, &canvasH);
        if (canvasW != pictureW_ || canvasH != pictureH_) {
            SDL_SetWindowSize(window_, pictureW_, pictureH_);
            Web::CanvasResized(pictureW_, pictureH_);
        }
        // The page compares the picture with the one it shows itself, unless the canvas is known
        // to hold that picture still (nothing drawn since, as for the desktop's window).
        Web::ShowCanvas(static_cast<const std::uint32_t*>(canvas_->pixels), canvas_->pitch, pictureW_, pictureH_,
                        canvasChanged_ || handOverDue_);
        canvasChanged_ = false;
        handOverDue_ = false;
        return;
    }
    if (renderer_ == nullptr) return;
    if (frameLost_) {
        frameLost_ = false;
        if (CreateFrameTexture() != 0) {
            quitRequested_ = true;  // no way to show anything any more
            return;
        }
    }
    if (!canvasChanged_ && !handOverDue_) return;  // the window shows this picture already
    HandOver();
    ++picturesHandedOver_;
    canvasChanged_ = false;
    handOverDue_ = false;
}

void SdlVideo::HandOver() {
    const SDL_Rect source{0, 0, pictureW_, pictureH_};
    if (!canvasInTexture_) SDL_UpdateTexture(frame_, &source, canvas_->pixels, canvas_->pitch);
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);  // real pixels, also on high-DPI screens
    const ScreenRect place = PlacePicture(outputW, outputH, pictureW_, pictureH_, config_.scaling);
    // Shrunk below 1:1 the picture is smoothed, so thin lines and text do not break up.
    SDL_SetTextureScaleMode(frame_, place.w < pictureW_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    ClearAroundPicture(place, outputW, outputH);
    const SDL_Rect destination{place.x, place.y, place.w, place.h};
    SDL_RenderCopy(renderer_, frame_, &source, &destination);
    SDL_RenderPresent(renderer_);
}

// Black bars beside, above and below the picture; the picture itself is opaque and copied
// without blending, so what lies under it is never seen.
void SdlVideo::ClearAroundPicture(const ScreenRect& place, int outputW, int outputH) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const int left = std::clamp(place.x, 0, outputW);
    const int right = std::clamp(place.x + place.w, left, outputW);
    const int top = std::clamp(place.y, 0, outputH);
    const int bottom = std::clamp(place.y + place.h, top, outputH);
    const SDL_Rect bars[] = {
        {0, 0, outputW, top},                          // above
        {0, bottom, outputW, outputH - bottom},        // below
        {0, top, left, bottom - top},                  // left
        {right, top, outputW - right, bottom - top},   // right
    };
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
}

void SdlVideo::OnSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quitRequested_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (window_ == nullptr || event.window.windowID != SDL_GetWindowID(window_)) break;
        // Shown, exposed, resized, moved to another screen: the window may need its picture again.
        handOverDue_ = true;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
        break;
    case SDL_KEYDOWN:
        if (window_ != nullptr && event.key.repeat == 0 && IsEnterKey(event.key.keysym.scancode) &&
            (event.key.keysym.mod & KMOD_ALT) != 0) {
            ToggleFullScreen();
        }
        break;
    case SDL_MOUSEMOTION:
        if (window_ != nullptr && event.motion.windowID == SDL_GetWindowID(window_)) {
            MovePointer(event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (window_ != nullptr && event.button.windowID == SDL_GetWindowID(window_) &&
            event.button.button == SDL_BUTTON_LEFT) {
            MovePointer(event.button.x, event.button.y);
            pointer_.clicked = pointer_.inside;
        }
        break;
    case SDL_RENDER_DEVICE_RESET:
        // The canvas is ours and keeps the picture; only the texture that shows it is gone.
        frameLost_ = renderer_ != nullptr;
        handOverDue_ = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
        handOverDue_ = true;
        break;
    default:
        break;
    }
}

int SdlVideo::PumpMessages() {
    pointer_.moved = false;  // what happens from here on belongs to the next frame
    pointer_.clicked = false;
    if (DisplayWatch::Check() == DisplayWatch::Loss::DisplayGone) return DisplayLost;  // no more events
    SdlEvents::PumpAll();
    // In the background the game waits here, still answering the window, until it is back:
    // asleep until an event comes or 10 ms have passed, the display probed every 100 ms. A page
    // cannot wait inside a frame (no event would come): there a hidden tab gets no frames from
    // the browser, and a game in play takes its pause when the page loses the focus.
    constexpr int kWaitMs = 10;
    constexpr int kProbeEveryWaits = 10;
    for (int waits = 0; !kCanvasInPage && !headless_ && window_ != nullptr && !focused_ && !quitRequested_ && !QuitSignalled() &&
                        DisplayWatch::Check() == DisplayWatch::Loss::None;
         ++waits) {
        if (waits % kProbeEveryWaits == 0) DisplayWatch::Probe();
        SDL_WaitEventTimeout(nullptr, kWaitMs);  // the event stays queued for PumpAll
        SdlEvents::PumpAll();
    }
    switch (DisplayWatch::Check()) {
    case DisplayWatch::Loss::DisplayGone: return DisplayLost;
    case DisplayWatch::Loss::WindowGone: return 1;
    case DisplayWatch::Loss::None: break;
    }
    return quitRequested_ ? 1 : 0;
}

// Window coordinates to the picture's: through the drawable's real pixels and the letterbox.
// In a page the canvas holds the picture alone, at its own size (the window's), and the page
// scales the canvas's box: SDL's window units over that box are the picture's pixels.
void SdlVideo::MovePointer(int windowX, int windowY) {
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    int outputW = windowW;
    int outputH = windowH;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    if (kCanvasInPage) {
        outputW = pictureW_;
        outputH = pictureH_;
    }
    if (windowW <= 0 || windowH <= 0) return;
    const ScreenRect place = kCanvasInPage ? ScreenRect{0, 0, pictureW_, pictureH_}
                                           : PlacePicture(outputW, outputH, pictureW_, pictureH_, config_.scaling);
    if (place.w <= 0 || place.h <= 0) return;
    const long long pixelX = static_cast<long long>(windowX) * outputW / windowW;
    const long long pixelY = static_cast<long long>(windowY) * outputH / windowH;
    const long long x = (pixelX - place.x) * pictureW_ / place.w;
    const long long y = (pixelY - place.y) * pictureH_ / place.h;
    const bool inside = pixelX >= place.x && pixelY >= place.y && x < pictureW_ && y < pictureH_;
    if (inside != pointer_.inside || x != pointer_.x || y != pointer_.y) pointer_.moved = true;
    pointer_.inside = inside;
    pointer_.x = static_cast<int>(x);
    pointer_.y = static_cast<int>(y);
}

void SdlVideo::ToggleFullScreen() { SetFullScreen(!FullScreen()); }

bool SdlVideo::FullScreen() {
    if (window_ == nullptr) return !config_.windowed;
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlVideo::SetFullScreen(bool full) {
    config_.windowed = !full;
    handOverDue_ = true;
    if (window_ == nullptr || kCanvasInPage || full == FullScreen()) return;
    SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The pointer stays visible: the menus take clicks in full screen too.
}

int SdlVideo::ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    DrawPending();
    if (canvas_ == nullptr) return -1;
    const Canvas canvas = CanvasView();
    width = canvas.width;
    height = canvas.height;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                    canvas.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.pitch),
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    return 0;
}

int SdlVideo::SaveScreenshot(const char* pngPath) {
    DrawPending();
    if (canvas_ == nullptr || pngPath == nullptr) return -1;
    // The picture only: the canvas may be larger than this frame's picture.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(canvas_->pixels, pictureW_, pictureH_, 32,
                                                              canvas_->pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* shot = picture != nullptr ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (picture != nullptr) SDL_FreeSurface(picture);
    std::vector<std::uint8_t> png;
    const bool encoded = shot != nullptr && EncodePng(shot, png);
    if (shot != nullptr) SDL_FreeSurface(shot);
    if (!encoded) {
        Log::Verbatim(Tr("Could not save %s: %s"), pngPath, SDL_GetError());
        return -1;
    }
    std::string error;
    if (!WriteWholeFile(pngPath, std::string(png.begin(), png.end()), error)) {
        Log::Always("%s", error.c_str());
        return -1;
    }
    return 0;
}

std::unique_ptr<VideoBackend> CreateSdlVideo(bool headless) { return std::make_unique<SdlVideo>(headless); }

}  // namespace Platform
