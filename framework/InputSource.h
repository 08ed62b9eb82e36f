#pragma once
// Where each frame's buttons come from: the devices, an input script, the random player. The
// main loop asks the source in use once per frame, right before the scene runs, and hands the
// buttons to the scene; recordings take the same mask at that point (FrameHooks::InputRead).

namespace Framework {

class Application;
class KeyBindings;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Player 1's mask for the frame about to run (the application's frameCounter).
    virtual int FrameMask(const Application& app) = 0;
    // After the frame: whether Escape asks the program to end. A scripted source's Escape is
    // EscapeMask in the frame's mask; the keyboard's Escape key counts whatever the source.
    virtual bool EscapePressed(int frameMask) const;
    // After the frame: whether the source's own run is over, whatever the scene and the Escape
    // setting (a recording's end: the key or the window ended the run it recorded there).
    virtual bool EndsRun() const { return false; }
    // Asked before FrameMask in frames whose scene can start a game at once (the title): true
    // when this source holds a whole game to play from its first frame (a saved best run),
    // once, after setting the game's chance. The main loop then builds the game in this frame
    // in place of the scene's own, and this frame's mask is the game's frame 0.
    virtual bool StartsGame(const Application& app);
};

// The platform's mask of the first pad and the keyboard with the player's bindings in place of its
// keyboard table and pad bits; what the platform adds beyond both (Enter as Z in menus, a web
// page's on-screen buttons) is kept as it is. Keys are read as the platform reads them, so a
// tap between two frames still counts. With the default bindings: the platform's mask.
int BoundDeviceMask(const KeyBindings& bindings);

// The devices: the first pad and the keyboard, through the application's key bindings.
class DeviceInput final : public InputSource {
public:
    int FrameMask(const Application& app) override;
    bool EscapePressed(int frameMask) const override;
};

}  // namespace Framework
