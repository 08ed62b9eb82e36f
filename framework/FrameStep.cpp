// One frame of the program, and what comes before the first and after the last.
#include "framework/FrameStep.h"

#include "framework/Messages.h"
#include "framework/SceneBase.h"
#include "platform/Platform.h"

namespace Framework {

int StartApplication(Application& app) {
    if (app.PreInitLibrary() != 0) {
        Platform::ShowErrorBox("Init Error", InitErrorText(InitFailure::Prepare).c_str());
        return InitErrorExitStatus;
    }
    if (app.InitLibrary() != 0) {
        Platform::ShowErrorBox("Init Error", InitErrorText(InitFailure::Platform).c_str());
        return InitErrorExitStatus;
    }
    return 0;
}

FrameStep::FrameStep(Application& app)
    : app_(app),
      hooks_(app.hooks != nullptr ? *app.hooks : noHooks_),
      source_(app.inputSource != nullptr ? *app.inputSource : devices_) {}

bool FrameStep::Run() {
    Application& app = app_;
    FrameHooks& hooks = hooks_;
    InputSource& source = source_;
    InputControl& input = input_;
    hooks.BeforeRunFrame(app);
    if (app.drawEnabled) Platform::ClearBackBuffer();

    if (app.currentScene != nullptr) {
        // Enter, the options screen and the mouse belong to live play: no script holds them.
        const bool live = &source == &devices_;
        if (live) app.currentScene->PrepareLiveInput();
        // A saved game that holds only its own frames is built as soon as a scene can start
        // one: this frame is its frame 0, as the title's last frame was when it was played.
        const bool startsGame = app.currentScene->CanStartGame() && source.StartsGame(app);
        const int mask = source.FrameMask(app);
        input.Advance(live ? app.currentScene->TakeLiveInput(mask) : mask);
        hooks.InputRead(app, input.rawBits);
        SceneBase* next = startsGame ? app.currentScene->StartGame() : app.currentScene->RunFrame(input);
        hooks.AfterRunFrame(app);
        if (next == nullptr) {
            app.running = false;
            return false;  // the program ends without presenting this frame
        }
        app.HandOverScene(next);
    }

    Platform::SetDrawBrightness(255, 255, 255);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    const bool presented = app.DrawsThisFrame();
    if (app.drawEnabled) {
        if (app.showInfo) {
            Platform::DrawTextFormat(Platform::PictureSize().width - 30, 0, Platform::MakeColor(255, 0, 0), "%3d",
                                     app.fps);
        }
        if (presented) {
            hooks.BeforePresent(app);
            Platform::PresentFrame();
        }
    }
    app.frameCounter += 1;
    hooks.AfterFrame(app);

    const int closed = Platform::PumpMessages();
    if (closed == Platform::DisplayLost) app.exitStatus = FailureExitStatus;
    if (closed != 0 || source.EndsRun()) return false;
    const bool sceneKeepsEscape = app.currentScene != nullptr && app.currentScene->KeepsEscape();
    if (app.escapeQuits && !sceneKeepsEscape && source.EscapePressed(input.rawBits)) return false;
    return true;
}

int EndApplication(Application& app) {
    FrameHooks noHooks;
    (app.hooks != nullptr ? *app.hooks : noHooks).BeforeShutdown(app);
    delete app.currentScene;
    app.currentScene = nullptr;
    Platform::PlatformEnd();
    return app.exitStatus;
}

}  // namespace Framework
