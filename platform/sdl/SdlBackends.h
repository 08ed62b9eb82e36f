#pragma once
// The SDL backends. Each one initialises and quits the SDL subsystems it uses.
#include <memory>
#include "platform/Backend.h"

namespace Platform {

// The machine for the SDL devices below: window (a message box, SDL's sleep) or headless
// (no box, the text is on stderr). Both keep time on the system's monotonic clock.
std::unique_ptr<SystemBackend> CreateSdlSystem(bool headless);
// headless: no window; every frame is drawn into the canvas only (screenshots still work).
std::unique_ptr<VideoBackend> CreateSdlVideo(bool headless);
// headless: keyboard events are not read; pads still work (virtual joysticks in tests).
std::unique_ptr<InputBackend> CreateSdlInput(bool headless);
// headless: SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise.
std::unique_ptr<AudioBackend> CreateSdlAudio(bool headless);

}  // namespace Platform
