#include "platform/sdl/SdlVideo.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlLetterbox.h"
#include "platform/web/WebFrame.h"

namespace Platform {
namespace {

constexpr int kMinimumWindowWidth = 256;
constexpr int kMinimumWindowHeight = 192;

bool IsEnterKey(SDL_Scancode code) { return code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER; }

}  // namespace

SdlVideo::SdlVideo(bool headless) : headless_(headless) {}

SdlVideo::~SdlVideo() { End(); }

int SdlVideo::Init(const VideoConfig& config, ImageStore& images) {
    End();
    config_ = config;
    store_ = &images;
    quitRequested_ = false;
    focused_ = true;

    // Events only (no display): window close, quit signals and the pads' hot-plugging.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) eventsSubsystem_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

    if (headless_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_ != nullptr) canvas_ = surface_;
        if (renderer_ == nullptr) {
            std::fprintf(stderr, "Could not create the drawing surface: %s\n", SDL_GetError());
            End();
            return -1;
        }
    } else if (CreateWindowAndRenderer() != 0) {
        End();
        return -1;
    }

    images_.Attach(renderer_, store_);
    text_.Init(renderer_);
    ReserveShapeBuffers();
    SdlEvents::Subscribe(this);
    started_ = true;
    Clear();
    return 0;
}

int SdlVideo::CreateWindowAndRenderer() {
    // Without this the software renderer draws into a texture of an accelerated one and costs
    // several milliseconds more per frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Could not start video: %s\n", SDL_GetError());
        return -1;
    }
    videoSubsystem_ = true;

    int display = config_.adapter;
    if (display < 0 || display >= SDL_GetNumVideoDisplays()) display = 0;
    int width = config_.width;
    int height = config_.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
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
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!config_.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config_.title.c_str(), x, y, width, height, flags);
    if (window_ == nullptr) {
        std::fprintf(stderr, "Could not open the window: %s\n", SDL_GetError());
        return -1;
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
    SDL_StopTextInput();  // the game reads keys, not text: keep input methods from taking them
    SDL_ShowCursor(config_.windowed ? SDL_ENABLE : SDL_DISABLE);
    return CreateRenderer();
}

int SdlVideo::CreateRenderer() {
    const Uint32 vsync = config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (config_.hardware) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        // Without a graphics card OpenGL is emulated on the processor (llvmpipe), several times
        // slower than SDL's software renderer; a renderer the user chose by hint stays.
        if (renderer_ != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && RendererIsSoftwareOpenGl()) {
            if (config_.log) std::fprintf(stderr, "OpenGL runs on the processor: using the software renderer\n");
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | vsync);
    }
    if (renderer_ == nullptr && vsync != 0) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "Could not create a renderer: %s\n", SDL_GetError());
        return -1;
    }
    // SDL's software renderer draws into a canvas of our own (see CreateCanvas).
    bool software = false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (config_.log) {
            std::fprintf(stderr, "Renderer: %s%s\n", info.name,
                         (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? " (vsync)" : "");
        }
    }
#ifdef __EMSCRIPTEN__
    // In the browser every frame is drawn into the canvas in memory, pixel for pixel as the
    // headless program draws it; WebGL only shows the finished picture.
    software = true;
#endif
    return software ? CreateCanvas() : CreateBackBuffer();
}

// The software renderer in a window: everything is drawn into the canvas in memory, and the
// window's renderer shows it once a frame.
int SdlVideo::CreateCanvas() {
    presenter_ = renderer_;
    renderer_ = nullptr;
    if (surface_ == nullptr) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    frame_ = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, config_.width,
                               config_.height);
    if (renderer_ == nullptr || frame_ == nullptr) {
        std::fprintf(stderr, "Could not create the back buffer: %s\n", SDL_GetError());
        return -1;
    }
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    canvas_ = surface_;
    return 0;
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

int SdlVideo::CreateBackBuffer() {
    backBuffer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, config_.width,
                                    config_.height);
    if (backBuffer_ == nullptr || SDL_SetRenderTarget(renderer_, backBuffer_) != 0) {
        std::fprintf(stderr, "Could not create the back buffer: %s\n", SDL_GetError());
        return -1;
    }
    SDL_SetTextureScaleMode(backBuffer_, SDL_ScaleModeNearest);
    return 0;
}

void SdlVideo::DestroyRenderer() {
    images_.Clear();
    text_.DropTextures();
    if (backBuffer_ != nullptr) SDL_DestroyTexture(backBuffer_);
    backBuffer_ = nullptr;
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    canvas_ = nullptr;
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    if (presenter_ != nullptr) SDL_DestroyRenderer(presenter_);
    presenter_ = nullptr;
}

void SdlVideo::End() {
    SdlEvents::Unsubscribe(this);
    text_.End();
    DestroyRenderer();
    images_.Attach(nullptr, nullptr);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (videoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoSubsystem_ = false;
    if (eventsSubsystem_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    eventsSubsystem_ = false;
    started_ = false;
}

// Room for the points and rows of any circle up to a screen across, made once here so that
// drawing circles never has to grow them during play.
void SdlVideo::ReserveShapeBuffers() {
    constexpr std::size_t kRadius = 1024;
    constexpr std::size_t kOutlinePoints = 8 * kRadius + 8;
    shapePoints_.reserve(kOutlinePoints);
    sdlPoints_.reserve(kOutlinePoints);
    rowHalfWidths_.reserve(kRadius + 1);
    sdlRects_.reserve(2 * kRadius + 1);
}

void SdlVideo::SetWindowTitle(const std::string& title) {
    config_.title = title;
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlVideo::Clear() {
    if (renderer_ == nullptr) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlVideo::Present() {
    if (renderer_ == nullptr) return;
    if (headless_) {
        SDL_RenderFlush(renderer_);  // draw the queued frame into the surface; nothing to show
        return;
    }
    if (presenter_ != nullptr) {
        SDL_RenderFlush(renderer_);
        SDL_UpdateTexture(frame_, nullptr, canvas_->pixels, canvas_->pitch);
        ShowLetterboxed(presenter_, frame_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(backBuffer_, SDL_BLENDMODE_NONE);
    ShowLetterboxed(renderer_, backBuffer_);
    SDL_SetRenderTarget(renderer_, backBuffer_);
}

void SdlVideo::ShowLetterboxed(SDL_Renderer* renderer, SDL_Texture* picture) {
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(renderer, &outputW, &outputH);  // real pixels, also on high-DPI screens
    const ScreenRect place = LetterboxRect(outputW, outputH, config_.width, config_.height);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect destination{place.x, place.y, place.w, place.h};
    SDL_RenderCopy(renderer, picture, nullptr, &destination);
    SDL_RenderPresent(renderer);
    Web::WaitForAnimationFrame();  // the browser shows the canvas only while the program waits
}

void SdlVideo::OnSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quitRequested_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (window_ == nullptr || event.window.windowID != SDL_GetWindowID(window_)) break;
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
    case SDL_RENDER_TARGETS_RESET:
        texturesLost_ = true;
        break;
    case SDL_RENDER_DEVICE_RESET:
        deviceLost_ = true;
        break;
    default:
        break;
    }
}

int SdlVideo::PumpMessages() {
    SdlEvents::PumpAll();
    // In the background the game waits here, still answering the window, until it is back.
    while (!headless_ && window_ != nullptr && !focused_ && !quitRequested_) {
        SDL_Delay(1);
        SdlEvents::PumpAll();
    }
    if (texturesLost_ || deviceLost_) RecoverLostTextures(deviceLost_);
    return quitRequested_ ? 1 : 0;
}

void SdlVideo::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);  // no pointer over the full-screen game
}

void SdlVideo::RecoverLostTextures(bool deviceLost) {
    texturesLost_ = false;
    deviceLost_ = false;
    if (!started_) return;
    if (deviceLost && window_ != nullptr) {
        DestroyRenderer();
        if (CreateRenderer() != 0) {
            quitRequested_ = true;  // no way to draw any more
            return;
        }
        images_.Attach(renderer_, store_);
        text_.Init(renderer_);
    } else {
        images_.Clear();
        text_.DropTextures();
        if (backBuffer_ != nullptr) {
            SDL_DestroyTexture(backBuffer_);
            backBuffer_ = nullptr;
            if (CreateBackBuffer() != 0) {
                quitRequested_ = true;
                return;
            }
        }
    }
    Clear();
    if (restoreCallback_ != nullptr) restoreCallback_();
}

void SdlVideo::ImagesDeleted() { images_.Clear(); }

void SdlVideo::SetRestoreCallback(void (*callback)()) { restoreCallback_ = callback; }

int SdlVideo::ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    if (renderer_ == nullptr) return -1;
    width = config_.width;
    height = config_.height;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) return -1;
    return 0;
}

int SdlVideo::SaveScreenshot(const char* pngPath) {
    if (renderer_ == nullptr || pngPath == nullptr) return -1;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 24, SDL_PIXELFORMAT_RGB24);
    if (shot == nullptr) return -1;
    int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
    if (result == 0) result = IMG_SavePNG(shot, pngPath);
    if (result != 0) std::fprintf(stderr, "Could not save %s: %s\n", pngPath, SDL_GetError());
    SDL_FreeSurface(shot);
    return result == 0 ? 0 : -1;
}

void SdlVideo::ShowErrorBox(const char* caption, const char* text) {
    if (headless_) return;  // the text is already on stderr
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

std::unique_ptr<VideoBackend> CreateSdlVideo(bool headless) { return std::make_unique<SdlVideo>(headless); }

}  // namespace Platform
