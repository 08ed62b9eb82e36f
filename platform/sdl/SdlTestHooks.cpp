/*
 * Builds SDL events and devices by hand, so that a caller can drive the backends through the same
 * SDL interfaces real hardware uses. The event functions only push onto SDL's queue; the backends
 * react once it is pumped, which DeliverEvents does through SdlEvents. Functions that look inside
 * the video backend find SdlVideo by dynamic_cast and report failure for another kind. VirtualPad
 * instead holds an SDL device open for its own lifetime, and its setters act on that device.
 */
#include "platform/sdl/SdlTestHooks.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlVideo.h"

namespace Platform::SdlTestHooks {

std::string HintValue(const char* name) {
    const char* value = SDL_GetHint(name);
    // SDL answers null for a hint without a value, and a std::string must not be built from null.
    return value != nullptr ? value : "";
}

void ResetHint(const char* name) { SDL_ResetHint(name); }

int ReadBackBuffer(VideoBackend& video, std::vector<std::uint32_t>& pixels, int& width, int& height) {
    auto* sdlVideo = dynamic_cast<SdlVideo*>(&video);
    if (sdlVideo == nullptr) return -1;
    return sdlVideo->ReadBackBuffer(pixels, width, height);
}

bool QueueKey(const char* keyName, bool pressed) {
    const SDL_Scancode code = SDL_GetScancodeFromName(keyName);
    if (code == SDL_SCANCODE_UNKNOWN) return false;
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    // The key symbol follows the current keyboard layout, while the scancode names the physical
    // key.
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    // SDL copies the event, so the local may go; 1 means queued, 0 filtered out, negative an
    // error.
    return SDL_PushEvent(&event) == 1;
}

void DeliverEvents() { SdlEvents::PumpAll(); }

int PicturesHandedOver(VideoBackend& video) {
    auto* sdlVideo = dynamic_cast<SdlVideo*>(&video);
    return sdlVideo != nullptr ? sdlVideo->PicturesHandedOver() : -1;
}

bool QueueWindowEvent(VideoBackend& video, WindowEvent kind) {
    auto* sdlVideo = dynamic_cast<SdlVideo*>(&video);
    SDL_Event event{};
    // These three kinds carry no window ID, so they are pushed before the window is checked and
    // work even without one.
    switch (kind) {
    case WindowEvent::Quit:
        event.type = SDL_QUIT;
        return SDL_PushEvent(&event) == 1;
    case WindowEvent::TargetsReset:
        event.type = SDL_RENDER_TARGETS_RESET;
        return SDL_PushEvent(&event) == 1;
    case WindowEvent::DeviceReset:
        event.type = SDL_RENDER_DEVICE_RESET;
        return SDL_PushEvent(&event) == 1;
    default:
        break;
    }
    if (sdlVideo == nullptr || sdlVideo->Window() == nullptr) return false;
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(sdlVideo->Window());
    // Close is the last branch: a new window event kind not named here would be sent as a close.
    event.window.event = kind == WindowEvent::FocusLost     ? SDL_WINDOWEVENT_FOCUS_LOST
                         : kind == WindowEvent::FocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                         : kind == WindowEvent::Exposed     ? SDL_WINDOWEVENT_EXPOSED
                                                            : SDL_WINDOWEVENT_CLOSE;
    return SDL_PushEvent(&event) == 1;
}

bool QueueAltEnter() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.mod = KMOD_LALT;
    if (SDL_PushEvent(&event) != 1) return false;
    // The same event is reused, so the release still carries the Alt modifier.
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    return SDL_PushEvent(&event) == 1;
}

bool IsFullScreen(VideoBackend& video) {
    auto* sdlVideo = dynamic_cast<SdlVideo*>(&video);
    if (sdlVideo == nullptr || sdlVideo->Window() == nullptr) return false;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit plus one more;
    // comparing with the whole mask keeps exclusive full screen from counting.
    return (SDL_GetWindowFlags(sdlVideo->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

std::string ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::string folder(base);
    // SDL allocated the path, so SDL_free must release it, after the copy.
    SDL_free(base);
    return folder;
}

bool WriteTestPicture(const std::string& path, PictureEncoding encoding, int width, int height,
                      const std::vector<std::uint32_t>& argb) {
    // The row copies below rely on this count; it is multiplied as size_t because the product
    // could overflow an int.
    if (width <= 0 || height <= 0 ||
        argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (source == nullptr) return false;
    for (int y = 0; y < height; ++y) {
        // Rows are copied singly since the pitch may exceed the row's bytes: at width 3, row 2
        // starts at element 6 of argb but at byte 2 * pitch of the surface.
        std::memcpy(static_cast<std::uint8_t*>(source->pixels) + y * source->pitch,
                    argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    // Exactly one surface stays owned from here on: Bmp24 frees the source once converted,
    // otherwise both names mean the same surface.
    SDL_Surface* surface = source;
    if (encoding == PictureEncoding::Bmp24) {
        surface = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(source);
        if (surface == nullptr) return false;
    }
    int result = -1;
    switch (encoding) {
    case PictureEncoding::Bmp24:
    case PictureEncoding::Bmp32: result = SDL_SaveBMP(surface, path.c_str()); break;
    case PictureEncoding::Png: result = IMG_SavePNG(surface, path.c_str()); break;
    case PictureEncoding::Jpeg: result = IMG_SaveJPG(surface, path.c_str(), 95); break;
    }
    SDL_FreeSurface(surface);
    return result == 0;
}

VirtualPad::VirtualPad(bool gamepad, int axes, int buttons, int hats) {
    // Each step records its success in a member, so after an early return the destructor undoes
    // only what was done.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    joystickSubsystem_ = true;
    deviceIndex_ = SDL_JoystickAttachVirtual(gamepad ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_ARCADE_STICK,
                                             axes, buttons, hats);
    if (deviceIndex_ < 0) return;
    joystick_ = SDL_JoystickOpen(deviceIndex_);
}

VirtualPad::~VirtualPad() {
    // Undone in reverse order: the handle is closed before its device is detached, and the
    // subsystem is released last.
    if (joystick_ != nullptr) SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    if (joystickSubsystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

std::string VirtualPad::GuidText() const {
    if (joystick_ == nullptr) return {};
    SDL_JoystickGUID guid = SDL_JoystickGetGUID(static_cast<SDL_Joystick*>(joystick_));
    // SDL keeps a CRC of the device's name in bytes 2 and 3; mapping lines leave it out (zero).
    guid.data[2] = 0;
    guid.data[3] = 0;
    // 32 hex digits and the terminating zero.
    char text[33] = {};
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    return text;
}

void VirtualPad::SetAxis(int axis, int value) {
    // SDL applies a virtual pad's new values at its next joystick update, not at once; this holds
    // for buttons and hats too.
    if (joystick_ != nullptr) SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), axis, static_cast<Sint16>(value));
}

void VirtualPad::SetButton(int button, bool down) {
    if (joystick_ != nullptr) SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, down ? 1 : 0);
}

void VirtualPad::SetHat(int hat, int sdlHatValue) {
    if (joystick_ != nullptr) SDL_JoystickSetVirtualHat(static_cast<SDL_Joystick*>(joystick_), hat, static_cast<Uint8>(sdlHatValue));
}

}  // namespace Platform::SdlTestHooks
