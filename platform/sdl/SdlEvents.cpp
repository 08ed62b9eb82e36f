#include "platform/sdl/SdlEvents.h"

#include <SDL.h>

#include <array>

namespace Platform::SdlEvents {
namespace {

// The only state shared between the SDL backends: who wants to see events.
std::array<Listener*, 4> listeners{};

}  // namespace

void Subscribe(Listener* listener) {
    for (Listener* existing : listeners) {
        if (existing == listener) return;
    }
    for (Listener*& slot : listeners) {
        if (slot == nullptr) {
            slot = listener;
            return;
        }
    }
}

void Unsubscribe(Listener* listener) {
    for (Listener*& slot : listeners) {
        if (slot == listener) slot = nullptr;
    }
}

void PumpAll() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        for (Listener* listener : listeners) {
            if (listener != nullptr) listener->OnSdlEvent(event);
        }
    }
}

}  // namespace Platform::SdlEvents
