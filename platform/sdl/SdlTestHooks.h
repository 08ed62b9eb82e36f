#pragma once
// What tests (and tools) need to drive the SDL backends without including SDL themselves:
// read back the picture, feed key events through SDL's own queue, plug in virtual pads, and
// save pictures in the file formats the game loads.
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
class VideoBackend;
}

namespace Platform::SdlTestHooks {

// The back buffer of an SDL video backend as 0xAARRGGBB, row by row. 0 on success,
// -1 when `video` is not a started SDL backend.
int ReadBackBuffer(VideoBackend& video, std::vector<std::uint32_t>& pixels, int& width, int& height);

// Queues a key press or release as the keyboard would; `keyName` is SDL's key name ("Z", "Left",
// "Keypad 8", "Escape"). False for an unknown name or when SDL's events are not running.
bool QueueKey(const char* keyName, bool pressed);

// The current value of an SDL hint by its name ("" when it has none), and a hint reset to its
// default, for the tests of the hints the game sets.
std::string HintValue(const char* name);
void ResetHint(const char* name);

// Delivers every queued SDL event to the backends (what PumpMessages does first).
void DeliverEvents();

// Window-side events as the system would send them to the video backend's window (window mode).
enum class WindowEvent { FocusLost, FocusGained, Close, TargetsReset, DeviceReset, Quit, Exposed };
bool QueueWindowEvent(VideoBackend& video, WindowEvent event);
// How many pictures a window backend has handed to its window since it started (-1 when
// `video` is not an SDL backend); frames that would show the same picture again are not.
int PicturesHandedOver(VideoBackend& video);
// Alt+Enter: the Return key pressed and released with Alt held.
bool QueueAltEnter();
bool IsFullScreen(VideoBackend& video);

// The folder the program runs from, ending in '/', where the input backend looks for a
// gamecontrollerdb.txt; empty when SDL cannot tell.
std::string ProgramFolder();

// Saves a width x height picture given as 0xAARRGGBB, row by row, to `path` through SDL's own
// encoders. Bmp24 drops the alpha; Bmp32 and Png keep it; Jpeg is quality 95 and drops it.
// False when `argb` does not hold width x height pixels or the file could not be written.
enum class PictureEncoding { Bmp24, Bmp32, Png, Jpeg };
bool WriteTestPicture(const std::string& path, PictureEncoding encoding, int width, int height,
                      const std::vector<std::uint32_t>& argb);

// A joypad that exists only in memory. `gamepad` true: SDL treats it as a mapped game
// controller (axes: left x, left y, ...; buttons: A, B, X, Y, ...); false: a plain joystick
// with no mapping. Detached when destroyed.
class VirtualPad {
public:
    VirtualPad(bool gamepad, int axes, int buttons, int hats);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Attached() const { return joystick_ != nullptr; }
    void SetAxis(int axis, int value);       // -32768..32767
    void SetButton(int button, bool down);   // 0-based
    void SetHat(int hat, int sdlHatValue);   // SDL_HAT_* bits: up 1, right 2, down 4, left 8
    // The pad's GUID as a line of gamecontrollerdb.txt names it (32 hex digits, without the CRC of
    // the name that SDL keeps inside); empty when not attached.
    std::string GuidText() const;

private:
    void* joystick_ = nullptr;
    int deviceIndex_ = -1;
    bool joystickSubsystem_ = false;
};

}  // namespace Platform::SdlTestHooks
