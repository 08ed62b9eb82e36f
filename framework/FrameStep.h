#pragma once
// One frame of the program: the one step a loop calls, the program's own loop (RunApplication,
// which paces it) or a browser's frame callback (emscripten_set_main_loop), which needs no loop
// of the program's. Pacing is the caller's: the step runs the frame it is asked to, at once.
#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/InputSource.h"

namespace Framework {

// 0 after the platform and the first scene started; InitErrorExitStatus after an initialisation
// failure, told in the "Init Error" box.
int StartApplication(Application& app);

class FrameStep {
public:
    explicit FrameStep(Application& app);
    FrameStep(const FrameStep&) = delete;
    FrameStep& operator=(const FrameStep&) = delete;

    // Runs one frame: input, the scene, drawing and presenting, the frame count, window
    // messages. False when the program ends with it (no next scene, the window closed, Escape).
    bool Run();

private:
    Application& app_;
    FrameHooks noHooks_;
    FrameHooks& hooks_;
    DeviceInput devices_;
    InputSource& source_;
    // Player 1's buttons, built once a frame from the source and handed to the scene. Input
    // advances on every frame, drawn or not, so an edge is seen by exactly one Update.
    InputControl input_;
};

// After the last frame: the hooks' shutdown, the scene deleted, the platform ended. Returns
// what RunApplication does: app.exitStatus.
int EndApplication(Application& app);

}  // namespace Framework
