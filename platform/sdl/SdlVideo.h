#pragma once
// The SDL video backend. Window mode: a resizable (or desktop full-screen) window showing the
// 1024 x 768 back buffer letterboxed with crisp pixels. With a graphics card the back buffer is a
// render-target texture. Otherwise (and headless, where nothing is shown and no display is
// needed) it is a plain memory surface, the canvas: SDL's software renderer draws shapes and
// text into it and pictures are drawn into it directly (see CanvasBlit.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlImageCache.h"
#include "platform/sdl/SdlShapes.h"
#include "platform/sdl/SdlText.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Point;
struct SDL_Rect;

namespace Platform {

class SdlVideo final : public VideoBackend, public SdlEvents::Listener {
public:
    explicit SdlVideo(bool headless);
    ~SdlVideo() override;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    int Init(const VideoConfig& config, ImageStore& images) override;
    void End() override;
    void SetWindowTitle(const std::string& title) override;
    void Clear() override;
    void Present() override;
    int PumpMessages() override;
    void DrawImage(const DrawState& state, int x, int y, double scale, double angle, int handle, bool transparent,
                   bool flip) override;
    void DrawRect(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color, bool filled) override;
    void DrawCircle(const DrawState& state, int x, int y, int radius, std::uint32_t color, bool filled) override;
    void DrawLine(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color,
                  int thickness) override;
    void DrawText(const DrawState& state, int x, int y, const char* text, std::uint32_t color, int fontSize) override;
    void ImagesDeleted() override;
    int SaveScreenshot(const char* pngPath) override;
    void ShowErrorBox(const char* caption, const char* text) override;
    void SetRestoreCallback(void (*callback)()) override;
    void OnSdlEvent(const SDL_Event& event) override;

    // The back buffer as 0xAARRGGBB, row by row (tests and screenshots). 0 on success.
    int ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height);
    SDL_Window* Window() const { return window_; }

private:
    int CreateWindowAndRenderer();
    int CreateRenderer();
    bool RendererIsSoftwareOpenGl() const;
    int CreateBackBuffer();
    int CreateCanvas();
    void ReserveShapeBuffers();
    void ShowLetterboxed(SDL_Renderer* renderer, SDL_Texture* picture);
    void DestroyRenderer();
    void RecoverLostTextures(bool deviceLost);
    void ToggleFullScreen();
    void SetShapeColour(const DrawState& state, std::uint32_t color);
    void FillRects(const SDL_Rect* rects, int count);
    void DrawPoints(const SDL_Point* points, int count);
    bool TryBlackOverlay(const DrawState& state, std::uint32_t color, const SDL_Rect& area);

    bool headless_;
    bool started_ = false;
    bool videoSubsystem_ = false;
    bool eventsSubsystem_ = false;
    VideoConfig config_;
    ImageStore* store_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* backBuffer_ = nullptr;   // window mode: the render target everything is drawn into
    SDL_Surface* surface_ = nullptr;      // headless: the memory the software renderer draws into
    SDL_Surface* canvas_ = nullptr;       // software renderer: surface_, where pictures are drawn directly
    SDL_Renderer* presenter_ = nullptr;   // software renderer in a window: shows the canvas in the window
    SDL_Texture* frame_ = nullptr;        // ...through this texture, refreshed once a frame
    SdlImageCache images_;
    SdlText text_;
    void (*restoreCallback_)() = nullptr;
    bool quitRequested_ = false;
    bool focused_ = true;
    bool texturesLost_ = false;
    bool deviceLost_ = false;
    std::vector<ShapePoint> shapePoints_;  // reused by circle drawing
    std::vector<int> rowHalfWidths_;
    std::vector<SDL_Point> sdlPoints_;
    std::vector<SDL_Rect> sdlRects_;
};

}  // namespace Platform
