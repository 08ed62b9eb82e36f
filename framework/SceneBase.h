#pragma once
// One frame of a scene: the frame's buttons, Update, Draw, fade overlay, frame count.
#include "framework/InputControl.h"

namespace Framework {

inline constexpr int FadeVisible = 255;  // fadeLevel of a scene shown in full

class SceneBase {
public:
    SceneBase() = default;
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

    InputControl input;  // the buttons of the frame being run, as the scene was given them
    int frameCount = 0;
    int fadeLevel = 0;  // 0 black .. FadeVisible
    bool leaving = false;
};

}  // namespace Framework
