#pragma once
// One frame of a scene: input, Update, Draw, fade overlay, frame count; and the options screen
// over the scenes that offer it.
#include <memory>

#include "framework/InputControl.h"
#include "framework/SceneContext.h"
#include "framework/SceneOverlay.h"

namespace Framework {

inline constexpr int FadeVisible = 255;  // fadeLevel of a scene shown in full

class SceneBase {
public:
    SceneBase() = default;
    explicit SceneBase(const SceneContext& handed) : context(handed) {}
    virtual ~SceneBase() = default;
    // The scene to run next frame: this, a new scene (the caller takes ownership) or null (quit).
    // `frameInput`: player 1's buttons for this frame, built once by the main loop.
    virtual SceneBase* RunFrame(const InputControl& frameInput);
    // Update with these buttons, nothing drawn: RunFrame's step, and the step of a scene shown
    // inside another (the title's demonstration).
    SceneBase* Step(const InputControl& frameInput) {
        input = frameInput;
        return Update();
    }
    virtual void Enter() {}
    virtual void Draw() {}
    virtual SceneBase* Update() { return this; }
    // True while Escape belongs to the scene (it ended something of the scene's own) rather
    // than ending the program.
    virtual bool KeepsEscape() const { return false; }
    // Whether Enter confirms as Z does in this scene's current state (menus, not play).
    virtual bool ConfirmsWithEnter() const { return false; }
    // Whether the O key (or the scene's own entry) opens the options screen in this state.
    virtual bool OffersOptions() const { return false; }
    // The options screen a scene that offers options opens (null: none, or out of memory).
    virtual SceneOverlay* CreateOptions() const { return nullptr; }
    // Draws a view of the town of any size (Platform::PictureSize): the game. Other scenes draw
    // the classic 1024 x 768 picture.
    virtual bool DrawsView() const { return false; }
    // Whether a new game can be built in this scene's place right now, and that game (the
    // caller takes ownership; null if it cannot be allocated): the title's PLAY without its
    // fade, for a saved game that starts as soon as the title is up.
    virtual bool CanStartGame() const { return false; }
    virtual SceneBase* StartGame() { return nullptr; }
    void OpenOptions();              // from the scene's own entry (a click)
    void OpenOverlay(SceneOverlay* made);  // another screen over the scene, as the options open (taken over; null: none)
    bool OptionsOpen() const { return overlay != nullptr; }

    // Live play only (the devices, never a script or a recording), around the main loop's one
    // reading of the frame's input: before it, Enter is made to confirm where the scene does;
    // after it, the O key opens the options screen, which then takes the mask (the scene sees
    // none, and that is what is recorded), and the mouse's presses join the mask as keys.
    void PrepareLiveInput();
    int TakeLiveInput(int liveMask);

    int PendingPointerBits() const { return pointerBits; }

    InputControl input;  // the buttons of the frame being run, as the scene was given them
    bool liveInput = false;  // its frames come from the devices (TakeLiveInput), not a script
    int frameCount = 0;
    int fadeLevel = 0;  // 0 black .. FadeVisible
    bool leaving = false;
    SceneContext context;  // handed in when the scene was made; passed on to the scenes it makes

protected:
    // The buttons a mouse click or hover stands for in live play, added to player 1's mask on
    // the next frame (TakeLiveInput) and then cleared.
    int pointerBits = 0;

private:
    void CloseOptions();

    std::unique_ptr<SceneOverlay> overlay;
    InputControl overlayInput;
    bool optionsKeyWasDown = false;
    bool escapeQuitsUnder = true;  // the application's Escape setting while the overlay is open
};

}  // namespace Framework
