#include "platform/sdl/SdlTestHooks.h"

#include <SDL.h>

#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlVideo.h"

namespace Platform::SdlTestHooks {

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
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return SDL_PushEvent(&event) == 1;
}

void DeliverEvents() { SdlEvents::PumpAll(); }

VirtualPad::VirtualPad(bool gamepad, int axes, int buttons, int hats) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    joystickSubsystem_ = true;
    deviceIndex_ = SDL_JoystickAttachVirtual(gamepad ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_ARCADE_STICK,
                                             axes, buttons, hats);
    if (deviceIndex_ < 0) return;
    joystick_ = SDL_JoystickOpen(deviceIndex_);
}

VirtualPad::~VirtualPad() {
    if (joystick_ != nullptr) SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    if (joystickSubsystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualPad::SetAxis(int axis, int value) {
    if (joystick_ != nullptr) SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), axis, static_cast<Sint16>(value));
}

void VirtualPad::SetButton(int button, bool down) {
    if (joystick_ != nullptr) SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, down ? 1 : 0);
}

void VirtualPad::SetHat(int hat, int sdlHatValue) {
    if (joystick_ != nullptr) SDL_JoystickSetVirtualHat(static_cast<SDL_Joystick*>(joystick_), hat, static_cast<Uint8>(sdlHatValue));
}

}  // namespace Platform::SdlTestHooks
