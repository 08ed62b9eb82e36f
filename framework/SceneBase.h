#pragma once
// One frame of a scene: input, Update, Draw, fade overlay, frame count; and the options screen
// over the scenes that offer it.
#include <memory>

#include "framework/InputControl.h"
#include "framework/SceneOverlay.h"

namespace Framework {

inline constexpr int FadeVisible = 255;  // fadeLevel of a scene shown in full

class SceneBase {
public:
    SceneBase() = default;
    virtual ~SceneBase() = default;
    // The scene to run next frame: this, a new scene (the caller takes ownership) or null (quit).
    virtual SceneBase* RunFrame();
    virtual void Enter() {}
    virtual void Draw() {}
    virtual SceneBase* Update() { return this; }
    // Whether Enter confirms as Z does in this scene's current state (menus, not play).
    virtual bool ConfirmsWithEnter() const { return false; }
    // Whether the O key (or the scene's own entry) opens the options screen in this state.
    virtual bool OffersOptions() const { return false; }
    void OpenOptions();              // from the scene's own entry (a click)
    bool OptionsOpen() const { return overlay != nullptr; }

    int frameCount = 0;
    int fadeLevel = 0;  // 0 black .. FadeVisible
    bool leaving = false;

private:
    int ReadPlayerOne(bool offersOptions);  // the mask the scene sees this frame
    void CloseOptions();

    std::unique_ptr<SceneOverlay> overlay;
    InputControl overlayInput;
    bool optionsKeyWasDown = false;
    bool escapeQuitsUnder = true;  // the application's Escape setting while the overlay is open
};

}  // namespace Framework
