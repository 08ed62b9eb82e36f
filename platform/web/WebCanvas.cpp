#include "platform/web/WebCanvas.h"

#include <algorithm>

#include "platform/Platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// clang-format off
// Module.twRoom is set by page.js (fitPicture) whenever the room or the screen's pixel ratio
// changes; until then, and in a page without that script, the classic picture.
EM_JS(int, tw_page_room_width, (), {
    return Module.twRoom ? (Module.twRoom.width | 0) : 0;
});
EM_JS(int, tw_page_room_height, (), {
    return Module.twRoom ? (Module.twRoom.height | 0) : 0;
});
// CSS pixels per pixel of the room, times 100 (page.js: Module.twRoom.cssPercent).
EM_JS(int, tw_page_css_percent, (), {
    return Module.twRoom ? (Module.twRoom.cssPercent | 0) : 0;
});
EM_JS(void, tw_canvas_resized, (int width, int height), {
    if (Module.onPictureSize) Module.onPictureSize(width, height);
});
// clang-format on

}  // namespace

namespace Platform::Web {

void PageRoom(int& width, int& height) {
    width = tw_page_room_width();
    height = tw_page_room_height();
    if (width <= 0 || height <= 0) width = height = 0;
}

void CanvasResized(int width, int height) { tw_canvas_resized(width, height); }

}  // namespace Platform::Web

namespace Platform {

int OutputCssPercent() { return std::max(0, tw_page_css_percent()); }

}  // namespace Platform

#else

namespace Platform::Web {

void PageRoom(int& width, int& height) { width = height = 0; }
void CanvasResized(int, int) {}

}  // namespace Platform::Web

namespace Platform {

int OutputCssPercent() { return 0; }

}  // namespace Platform

#endif
