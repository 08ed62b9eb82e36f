#pragma once
// Keyboard and joypads through SDL. Key events arrive through SdlEvents (pumped by the video
// backend's PumpMessages); pads are read from SDL's current state when the game asks.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Backend.h"
#include "platform/sdl/SdlEvents.h"

struct _SDL_GameController;
struct _SDL_Joystick;

namespace Platform {

class SdlInput final : public InputBackend, public SdlEvents::Listener {
public:
    explicit SdlInput(bool headless);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    int PadMask(int padIndex) override;
    bool KeyDown(int dikScanCode) override;
    void EndFrame() override;
    void OnSdlEvent(const SDL_Event& event) override;

    int ConnectedPads() const { return padCount_; }

private:
    struct Pad {
        std::int32_t instanceId = -1;
        _SDL_GameController* controller = nullptr;  // mapped pads
        _SDL_Joystick* joystick = nullptr;          // pads SDL has no mapping for
    };
    static constexpr int kMaxPads = 8;

    void LoadMappingsFromConfigFolders();
    void AddMappingsFromFile(const std::string& path, bool tellMissing);
    void OpenDevice(int deviceIndex);
    void CloseDevice(std::int32_t instanceId);
    void SetKey(int sdlScancode, bool down);

    bool headless_;
    bool padsReady_ = false;
    std::array<Pad, kMaxPads> pads_{};   // in connection order: pads_[0] is the game's first pad
    int padCount_ = 0;
    std::array<bool, 256> keyDown_{};
    std::array<bool, 256> keyLatched_{};  // went down since the last EndFrame
};

}  // namespace Platform
