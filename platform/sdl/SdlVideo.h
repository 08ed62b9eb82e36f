#pragma once
// The SDL video backend. Every frame is drawn into the canvas, a picture in memory (1024 x 768,
// or the view's size when the scene draws a view, see ViewRule.h)
// (pictures, shapes and text alike, see CanvasBlit.h and CanvasShapes.h). Headless, that is all
// (screenshots still work, no display is needed). In a window, a renderer (the graphics card's
// or SDL's software one) uploads the finished canvas once a frame and shows it letterboxed
// with crisp pixels, on high-DPI screens in real pixels. In a page the window is the page's
// canvas: it takes the picture's size, and the page scales it (platform/web/WebCanvas.h).
// Drawing is kept as a list until the picture is needed (DrawList.h): a frame that draws what
// the canvas already shows is neither drawn again nor handed to the window.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/CanvasBlit.h"
#include "platform/CanvasCircles.h"
#include "platform/CanvasShapes.h"
#include "platform/DrawList.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlLetterbox.h"
#include "platform/sdl/SdlText.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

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
    int SaveScreenshot(const char* pngPath) override;
    PointerState Pointer() override { return pointer_; }
    void SetPictureScaling(PictureScaling scaling) override {
        config_.scaling = scaling;
        handOverDue_ = true;
    }
    void SetFullScreen(bool full) override;
    bool FullScreen() override;
    void SetView(const VideoConfig& config) override;
    ViewSize Picture() const override { return {pictureW_, pictureH_}; }
    void OnSdlEvent(const SDL_Event& event) override;

    // The canvas as 0xAARRGGBB, row by row (tests). 0 on success.
    int ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height);
    SDL_Window* Window() const { return window_; }
    int PicturesHandedOver() const { return picturesHandedOver_; }

private:
    int CreateWindowAndRenderer();
    // 0, -1 on failure, or OpenGlGivenUp: the OpenGL renderer ran on the processor and was
    // destroyed; the window and the display connection it was made on must go too.
    int CreateRenderer();
    static constexpr int OpenGlGivenUp = 1;
    bool RendererIsSoftwareOpenGl() const;
    int CreateFrameTexture();
    void AttachCanvasToTexture();
    void DetachCanvasFromTexture();
    static void CopyPicture(SDL_Surface* from, SDL_Surface* to);
    ViewSize WantedPicture() const;
    int FitCanvas(ViewSize picture);  // the canvas holds a picture of that size; 0 on success
    void DestroyRenderer();
    void ToggleFullScreen();
    void MovePointer(int windowX, int windowY);
    Canvas CanvasView() const;
    void Record(const DrawOperation& operation, const char* text = nullptr);
    void DrawPending();  // brings the canvas up to every operation recorded so far
    void Draw(const DrawOperation& operation, const char* text);
    void DrawImageNow(const DrawState& state, int x, int y, double scale, double angle, int handle,
                      bool transparent, bool flip);
    void DrawRectNow(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color, bool filled);
    void DrawCircleNow(const DrawState& state, int x, int y, int radius, std::uint32_t color, bool filled);
    void DrawLineNow(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color, int thickness);
    void DrawTextNow(const DrawState& state, int x, int y, const char* text, std::uint32_t color, int fontSize);
    void HandOver();
    void ClearAroundPicture(const ScreenRect& place, int outputW, int outputH);
    void ClearNow();                     // the clear a frame began with, when it is still owed

    bool headless_;
    bool videoSubsystem_ = false;
    bool eventsSubsystem_ = false;
    bool openGlGivenUp_ = false;         // OpenGL ran on the processor here: never tried again
    VideoConfig config_;
    ImageStore* store_ = nullptr;
    SDL_Surface* canvas_ = nullptr;      // holds the picture every frame is drawn into (its top-left part)
    int pictureW_ = 0;                   // the picture's size: all of the canvas or less
    int pictureH_ = 0;
    bool clearOwed_ = false;             // the frame's clear is due; done before anything else touches the
                                         // picture, or left out when the first drawing covers all of it (the backdrop)
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;   // window: shows the canvas
    SDL_Texture* frame_ = nullptr;       // ...through this texture, refreshed once a frame
    bool canvasInTexture_ = false;       // the canvas's pixels are the texture's own (software renderer)
    SdlText text_;
    bool quitRequested_ = false;
    bool focused_ = true;
    bool frameLost_ = false;             // the renderer's device was reset: make the texture again
    PointerState pointer_;               // the mouse in the picture's pixels; moved/clicked per frame
    std::vector<CanvasPoint> circlePoints_;  // reused by circle drawing
    std::vector<int> rowHalfWidths_;
    DrawList recording_;                 // this frame's drawing, since Clear
    DrawList shown_;                     // the drawing the canvas holds (when shownValid_)
    std::size_t drawn_ = 0;              // operations of recording_ already on the canvas
    bool frameStarted_ = false;          // the canvas was cleared or found up to date for this frame
    bool shownValid_ = false;
    bool drawingDirect_ = false;         // the list ran full: the rest of the frame is drawn as it comes
    bool canvasChanged_ = true;          // the canvas differs from what the window was last given
    bool handOverDue_ = true;            // the window needs the picture again (shown, resized, exposed)
    int picturesHandedOver_ = 0;
};

}  // namespace Platform
