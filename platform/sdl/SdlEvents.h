#pragma once
// One place that drains SDL's event queue and hands every event to the SDL backends that
// asked for them. The video backend pumps (PumpMessages); the input backend only listens,
// so keyboard and pad events reach it without the two backends knowing each other.
union SDL_Event;

namespace Platform::SdlEvents {

class Listener {
public:
    virtual ~Listener() = default;
    virtual void OnSdlEvent(const SDL_Event& event) = 0;
};

// At most a handful of listeners (video and input); adding the same one twice is harmless.
void Subscribe(Listener* listener);
void Unsubscribe(Listener* listener);

// Polls every pending event and gives each one to every listener, in subscription order.
void PumpAll();

}  // namespace Platform::SdlEvents
