#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/ControllerMappings.h"
#include "platform/FileBytes.h"
#include "platform/PlatformLog.h"
#include "platform/Translate.h"
#include "platform/UserConfig.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlKeyMap.h"
#include "platform/sdl/SdlPadMask.h"

namespace Platform {
namespace {

// Pad button k (1-based) of a controller SDL knows: the usual DirectInput order of a
// twin-stick pad. The d-pad is read as the stick; the triggers count as buttons 12 and 13
// once pressed three quarters in.
//   1 A (south)   2 B (east)   3 X (west)   4 Y (north)   5 LB   6 RB   7 Back   8 Start
//   9 left stick  10 right stick  11 Guide  12 LT  13 RT  14 Misc  15-18 paddles  19 touchpad
constexpr SDL_GameControllerButton kControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,  SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
};
constexpr int kLeftTriggerButton = 12;
constexpr int kRightTriggerButton = 13;
constexpr SDL_GameControllerButton kExtraButtons[] = {
    SDL_CONTROLLER_BUTTON_MISC1,   SDL_CONTROLLER_BUTTON_PADDLE1, SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3, SDL_CONTROLLER_BUTTON_PADDLE4, SDL_CONTROLLER_BUTTON_TOUCHPAD,
};
constexpr int kFirstExtraButton = 14;
constexpr int kTriggerPressed = 24576;  // three quarters of the travel

PadReading ReadController(SDL_GameController* pad) {
    PadReading reading;
    reading.axisX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    reading.axisY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    reading.hatUp = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
    reading.hatDown = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
    reading.hatLeft = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
    reading.hatRight = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
    unsigned bit = 1;
    for (SDL_GameControllerButton button : kControllerButtons) {
        if (SDL_GameControllerGetButton(pad, button) != 0) reading.buttons |= bit;
        bit <<= 1;
    }
    reading.start = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_START) != 0;
    if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= kTriggerPressed) {
        reading.buttons |= 1u << (kLeftTriggerButton - 1);
    }
    if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= kTriggerPressed) {
        reading.buttons |= 1u << (kRightTriggerButton - 1);
    }
    bit = 1u << (kFirstExtraButton - 1);
    for (SDL_GameControllerButton button : kExtraButtons) {
        if (SDL_GameControllerGetButton(pad, button) != 0) reading.buttons |= bit;
        bit <<= 1;
    }
    return reading;
}

// A device without a mapping: axes 0 and 1 are the stick, hat 0 the d-pad, buttons in order.
PadReading ReadJoystick(SDL_Joystick* pad) {
    PadReading reading;
    if (SDL_JoystickNumAxes(pad) >= 2) {
        reading.axisX = SDL_JoystickGetAxis(pad, 0);
        reading.axisY = SDL_JoystickGetAxis(pad, 1);
    }
    if (SDL_JoystickNumHats(pad) >= 1) {
        const Uint8 hat = SDL_JoystickGetHat(pad, 0);
        reading.hatUp = (hat & SDL_HAT_UP) != 0;
        reading.hatDown = (hat & SDL_HAT_DOWN) != 0;
        reading.hatLeft = (hat & SDL_HAT_LEFT) != 0;
        reading.hatRight = (hat & SDL_HAT_RIGHT) != 0;
    }
    int buttons = SDL_JoystickNumButtons(pad);
    if (buttons > kPadMaxButtons) buttons = kPadMaxButtons;
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(pad, i) != 0) reading.buttons |= 1u << i;
    }
    return reading;
}

}  // namespace

SdlInput::SdlInput(bool headless) : headless_(headless) {
    // Pads keep reporting while the window is in the background, and there is no window at all
    // when headless.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The file SDL_GAMECONTROLLERCONFIG_FILE names is read here, not by SDL as it starts: SDL
    // would wait for ever on a named pipe and take seconds over a long file.
    std::string namedFile;
    // (From the environment itself: the hint stays emptied for SDL once the game has taken it over.)
    if (const char* named = SDL_getenv(SDL_HINT_GAMECONTROLLERCONFIG_FILE)) namedFile = named;
    if (!namedFile.empty()) SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Verbatim(Tr("Joypads unavailable: %s"), SDL_GetError());
    } else {
        padsReady_ = true;
        if (!namedFile.empty()) AddMappingsFromFile(namedFile, true);
        LoadMappingsFromConfigFolders();
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenDevice(i);
    }
    SdlEvents::Subscribe(this);
}

SdlInput::~SdlInput() {
    SdlEvents::Unsubscribe(this);
    while (padCount_ > 0) CloseDevice(pads_[0].instanceId);
    if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The first gamecontrollerdb.txt of the configuration folders (platform/UserConfig.h): the
// player's, the machine's, then the data folder, which is the working directory by now.
void SdlInput::LoadMappingsFromConfigFolders() {
    std::error_code failed;
    const std::string dataFolder = std::filesystem::current_path(failed).string();
    const std::string path = FindConfigFile("gamecontrollerdb.txt", true, failed ? std::string() : dataFolder);
    if (!path.empty()) AddMappingsFromFile(path, false);
}

// Only a regular file is read (a folder or a pipe of that name is refused at once), within its
// cap; each GUID's mapping is handed to SDL once.
void SdlInput::AddMappingsFromFile(const std::string& path, bool tellMissing) {
    std::string text;
    const FileRead read = ReadRegularFile(path.c_str(), text, kMaxMappingFileBytes);
    if (read == FileRead::Missing && !tellMissing) return;  // no file of that name: nothing to say
    if (read != FileRead::Ok) {
        Log::Verbatim(Tr("Could not read %s: it %s"), path.c_str(), DescribeFileRead(read));
        return;
    }
    const ControllerMappings chosen = ChooseControllerMappings(text, SDL_GetPlatform());
    if (chosen.lines.empty()) {
        Log::Verbatim(Tr("Could not read %s: it holds no controller mapping for %s"), path.c_str(), SDL_GetPlatform());
        return;
    }
    for (const std::string& line : chosen.lines) SDL_GameControllerAddMapping(line.c_str());
    if (chosen.leftOut > 0) {
        Log::Always(Tr("%s: only the first %zu controller mappings are used (%zu more lines left out)"), path.c_str(),
                    kMaxControllerMappings, chosen.leftOut);
    }
}

void SdlInput::OpenDevice(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || padCount_ >= kMaxPads) return;
    for (int i = 0; i < padCount_; ++i) {
        if (pads_[static_cast<std::size_t>(i)].instanceId == id) return;  // already open
    }
    Pad pad;
    pad.instanceId = id;
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
    }
    if (pad.controller == nullptr) {
        pad.joystick = SDL_JoystickOpen(deviceIndex);
        if (pad.joystick == nullptr) return;
    }
    pads_[static_cast<std::size_t>(padCount_++)] = pad;
}

void SdlInput::CloseDevice(std::int32_t instanceId) {
    for (int i = 0; i < padCount_; ++i) {
        Pad& pad = pads_[static_cast<std::size_t>(i)];
        if (pad.instanceId != instanceId) continue;
        if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
        if (pad.joystick != nullptr) SDL_JoystickClose(pad.joystick);
        // Later pads move up: the second pad becomes the first when the first is unplugged.
        for (int j = i + 1; j < padCount_; ++j) {
            pads_[static_cast<std::size_t>(j - 1)] = pads_[static_cast<std::size_t>(j)];
        }
        pads_[static_cast<std::size_t>(--padCount_)] = Pad{};
        return;
    }
}

int SdlInput::PadMask(int padIndex) {
    if (padIndex < 0 || padIndex >= padCount_) return 0;
    const Pad& pad = pads_[static_cast<std::size_t>(padIndex)];
    const PadReading reading = pad.controller != nullptr ? ReadController(pad.controller)
                                                         : ReadJoystick(pad.joystick);
    return PadMaskFromReading(reading);
}

bool SdlInput::KeyDown(int dikScanCode) {
    if (dikScanCode <= 0 || dikScanCode >= static_cast<int>(keyDown_.size())) return false;
    const auto index = static_cast<std::size_t>(dikScanCode);
    return keyDown_[index] || keyLatched_[index];
}

void SdlInput::EndFrame() { keyLatched_.fill(false); }  // keys still held read as down anyway

void SdlInput::SetKey(int sdlScancode, bool down) {
    const int dik = DikCodeFromScancode(sdlScancode);
    if (dik == 0) return;
    const auto index = static_cast<std::size_t>(dik);
    keyDown_[index] = down;
    if (down) keyLatched_[index] = true;
}

void SdlInput::OnSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!headless_ && event.key.repeat == 0) SetKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
        break;
    // Both kinds arrive for a mapped pad; opening is idempotent, so either one will do.
    case SDL_JOYDEVICEADDED:
        if (padsReady_) OpenDevice(event.jdevice.which);  // device index
        break;
    case SDL_CONTROLLERDEVICEADDED:
        if (padsReady_) OpenDevice(event.cdevice.which);
        break;
    case SDL_JOYDEVICEREMOVED:
        CloseDevice(event.jdevice.which);  // instance id
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseDevice(event.cdevice.which);
        break;
    default:
        break;
    }
}

std::unique_ptr<InputBackend> CreateSdlInput(bool headless) { return std::make_unique<SdlInput>(headless); }

}  // namespace Platform
