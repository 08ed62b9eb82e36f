#include "platform/sdl/SdlDisplayWatch.h"

#include "platform/PlatformLog.h"
#include "platform/Translate.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(TW_HAVE_X11)
#include <X11/Xlib.h>
#endif
// X.h's names (SDL_syswm.h brings them too) that collide with ours: Log::Always, Loss::None.
#undef Always
#undef None

namespace Platform::DisplayWatch {

#if defined(TW_HAVE_X11)
namespace {

// Xlib calls its handlers without any context of ours: what they note has to live here.
struct Watch {
    SDL_Window* sdlWindow = nullptr;
    Display* display = nullptr;
    Window window = 0;  // the X window SDL shows the game in, as last read from SDL
    bool windowGone = false;
    bool displayGone = false;
    bool said = false;
};
Watch watch;

int OnXError(Display* display, XErrorEvent* error) {
    if (display == watch.display && error->resourceid == watch.window &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        watch.windowGone = true;
    } else {
        char text[128];
        XGetErrorText(display, error->error_code, text, sizeof text);
        Log::Line(Tr("X error ignored: %s (request %d)"), text, error->request_code);
    }
    return 0;
}

int OnXIoError(Display*) {
    watch.displayGone = true;
    return 0;
}

// Xlib ends the program when this returns to it through exit(); returning instead leaves the
// connection marked broken, and every later call on it fails at once.
void OnXIoErrorExit(Display*, void*) { watch.displayGone = true; }

// SDL may replace the X window behind the same SDL_Window (it makes the window again when a
// renderer needs OpenGL): the id is read from SDL whenever it is used, never kept from the start.
bool ReadWindow(SDL_Window* window, Display*& display, Window& id) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    id = info.info.x11.window;
    return true;
}

}  // namespace

void Start(SDL_Window* window) {
    Display* display = nullptr;
    Window id = 0;
    if (!ReadWindow(window, display, id)) return;
    watch = Watch{};
    watch.sdlWindow = window;
    watch.display = display;
    watch.window = 0;  // none yet: the renderer may still replace it
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIoError);
    XSetIOErrorExitHandler(watch.display, OnXIoErrorExit, nullptr);
}

void WatchWindow() {
    Display* display = nullptr;
    Window id = 0;
    if (watch.display != nullptr && ReadWindow(watch.sdlWindow, display, id) && display == watch.display) {
        watch.window = id;
    }
}

Loss Check() {
    const Loss loss = watch.displayGone ? Loss::DisplayGone : watch.windowGone ? Loss::WindowGone : Loss::None;
    if (loss != Loss::None && !watch.said) {
        watch.said = true;
        if (loss == Loss::DisplayGone) {
            Log::Always("%s", Tr("the connection to the display was lost; the game ends"));
        } else {
            Log::Always("%s", Tr("the game's window was destroyed; the game ends"));
        }
    }
    return loss;
}

void Probe() {
    if (watch.display == nullptr || watch.window == 0 || watch.displayGone || watch.windowGone) return;
    WatchWindow();  // the window SDL shows the game in now
    XWindowAttributes attributes;
    if (XGetWindowAttributes(watch.display, watch.window, &attributes) == 0) watch.windowGone = true;
}

bool DisplayUsable() { return !watch.displayGone; }

bool ReleaseIsSafe() { return !watch.displayGone && !watch.windowGone; }

#else

void Probe() {}

void Start(SDL_Window*) {}
void WatchWindow() {}
Loss Check() { return Loss::None; }
bool DisplayUsable() { return true; }
bool ReleaseIsSafe() { return true; }

#endif

}  // namespace Platform::DisplayWatch
