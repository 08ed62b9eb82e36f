#pragma once
// The SDL backends. Each one initialises and quits the SDL subsystems it uses.
#include <memory>
#include "platform/Backend.h"

namespace Platform {

// headless: no window; drawing goes to a 1024 x 768 software surface (screenshots still work).
std::unique_ptr<VideoBackend> CreateSdlVideo(bool headless);
// headless: keyboard events are not read; pads still work (virtual joysticks in tests).
std::unique_ptr<InputBackend> CreateSdlInput(bool headless);
// headless: SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise.
std::unique_ptr<AudioBackend> CreateSdlAudio(bool headless);

}  // namespace Platform
