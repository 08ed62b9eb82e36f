#include "platform/web/WebFrame.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>


#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// clang-format off
// Puts `width` x `height` RGBA bytes at `pixels` (the program's memory) into the page's canvas.
// The picture is read where it lies: an ImageData over the program's memory, made again when
// that memory has grown (its old buffer is then gone).
EM_JS(void, tw_show_canvas, (const void* pixels, int width, int height), {
    const canvas = Module.canvas;
    const image = Module.twImage;
    if (Module.twShownCanvas !== canvas || !image || image.data.buffer !== HEAPU8.buffer ||
        image.data.byteOffset !== pixels || image.width !== width || image.height !== height) {
        Module.twContext = canvas.getContext("2d", { alpha: false, desynchronized: true });  // as page.js makes it
        Module.twImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        Module.twShownCanvas = canvas;
    }
    Module.twContext.putImageData(Module.twImage, 0, 0);
});

// The frame's times go to the page only when it asked for them (frametimes=1): nothing is kept
// for a frame otherwise.
EM_JS(void, tw_frame_time, (double workMs, double showMs), {
    if (Module.onFrameTime && workMs >= 0) Module.onFrameTime(workMs, showMs);
});

// 0: the next turn at the browser's next painting (a changed picture, or a hidden tab, which
// gets no paintings: the game then waits until it is seen again); 1: the page waits for the
// game to take its pause, so the next frame comes at once; 2: neither.
EM_JS(int, tw_page_wants_turn, (), {
    if (Module.twPauseWanted) return 1;
    return document.hidden ? 0 : 2;
});
// clang-format on

double frameStartMs = -1.0;  // when the frame's drawing started; -1 when none is under way
// What the last frame did with its picture, for the next turn: shown at all, handed to the canvas.
bool shownSinceTurn = false;
bool handedOverSinceTurn = false;
// The picture as the canvas takes it (R, G, B, A bytes), made on the first frame. Never freed:
// the page reads the last picture shown after the program has ended.
std::vector<std::uint32_t>* shownPixels = nullptr;
int shownWidth = 0;
int shownHeight = 0;
// A picture that did not change (the title standing still, a pause) is not handed to the canvas
// again: the browser then has nothing to paint. Once in a while it is, whatever happened to
// the canvas meanwhile.
constexpr int kUnchangedFramesShownAgain = 30;
int unchangedFrames = 0;

// 0xAARRGGBB words become the R, G, B, A bytes of a canvas (words 0xAABBGGRR on this
// little-endian machine), always opaque; two pixels a step, as one 64-bit word.
std::uint64_t ShownPair(std::uint64_t c) {
    return 0xFF000000FF000000u | ((c & 0x000000FF000000FFu) << 16) | (c & 0x0000FF000000FF00u) |
           ((c >> 16) & 0x000000FF000000FFu);
}
std::uint32_t ShownPixel(std::uint32_t c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// Whether `width` pixels of the picture, converted, differ from those shown.
bool RowDiffers(const std::uint32_t* from, const std::uint32_t* shown, int width) {
    std::uint64_t difference = 0;
    int x = 0;
    for (; x + 1 < width; x += 2) {
        std::uint64_t c;
        std::uint64_t old;
        std::memcpy(&c, from + x, sizeof c);
        std::memcpy(&old, shown + x, sizeof old);
        difference |= ShownPair(c) ^ old;
    }
    if (x < width) difference |= ShownPixel(from[x]) ^ shown[x];
    return difference != 0;
}

void ConvertRow(const std::uint32_t* from, std::uint32_t* into, int width) {
    int x = 0;
    for (; x + 1 < width; x += 2) {
        std::uint64_t c;
        std::memcpy(&c, from + x, sizeof c);
        const std::uint64_t shown = ShownPair(c);
        std::memcpy(into + x, &shown, sizeof shown);
    }
    if (x < width) into[x] = ShownPixel(from[x]);
}

}  // namespace

namespace Platform::Web {

void FrameWorkBegins() { frameStartMs = emscripten_get_now(); }

void ShowCanvas(const std::uint32_t* pixels, int pitch, int width, int height, bool maybeChanged) {
    const double showStartMs = emscripten_get_now();
    if (shownPixels == nullptr) shownPixels = new std::vector<std::uint32_t>();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const bool resized = width != shownWidth || height != shownHeight;
    shownPixels->resize(count);
    shownWidth = width;
    shownHeight = height;
    const auto sourceRow = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * (pitch / 4); };
    const auto shownRow = [&](int y) { return shownPixels->data() + static_cast<std::ptrdiff_t>(y) * width; };
    // Rows the same as last time are only read; from the first row that differs on, every row
    // is converted and written without comparing.
    int y = 0;
    if (!resized && !maybeChanged) {
        y = height;  // the picture shown already
    } else if (!resized) {
        while (y < height && !RowDiffers(sourceRow(y), shownRow(y), width)) ++y;
    }
    const bool changed = y < height;
    for (; y < height; ++y) ConvertRow(sourceRow(y), shownRow(y), width);
    const bool handedOver = changed || ++unchangedFrames >= kUnchangedFramesShownAgain;
    if (handedOver) {
        tw_show_canvas(shownPixels->data(), width, height);
        unchangedFrames = 0;
    }
    const double nowMs = emscripten_get_now();
    tw_frame_time(frameStartMs < 0 ? -1.0 : nowMs - frameStartMs, nowMs - showStartMs);
    frameStartMs = -1.0;
    shownSinceTurn = true;
    handedOverSinceTurn = handedOverSinceTurn || handedOver;
}

NextTurn TurnAfterFrame(int dueInMs) {
    const bool shown = shownSinceTurn;
    const bool handedOver = handedOverSinceTurn;
    shownSinceTurn = handedOverSinceTurn = false;
    const NextTurn whenDue = dueInMs > 0 ? NextTurn{NextTurn::Timer, dueInMs} : NextTurn{NextTurn::Soon, 0};
    if (!shown) return whenDue;
    const int wanted = tw_page_wants_turn();
    if (wanted == 1) return NextTurn{NextTurn::Soon, 0};
    // A changed picture is painted at the browser's next painting, and the next frame comes
    // then (the game's frame is due by then on a 60 Hz screen). An unchanged one needs no
    // painting: a plain timer to the next frame keeps the browser's painting asleep.
    if (handedOver || wanted == 0) return NextTurn{NextTurn::AnimationFrame, 0};
    return whenDue;
}

}  // namespace Platform::Web

#else

namespace Platform::Web {

void FrameWorkBegins() {}
void ShowCanvas(const std::uint32_t*, int, int, int, bool) {}
NextTurn TurnAfterFrame(int dueInMs) {
    return dueInMs > 0 ? NextTurn{NextTurn::Timer, dueInMs} : NextTurn{NextTurn::Soon, 0};
}

}  // namespace Platform::Web

#endif
