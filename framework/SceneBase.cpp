#include "framework/SceneBase.h"

#include "framework/Application.h"
#include "framework/Fade.h"
#include "framework/InputControl.h"
#include "platform/Platform.h"

namespace Framework {

SceneBase* SceneBase::RunFrame(const InputControl& frameInput) {
    Application& app = *theApp;
    SceneBase* next = Step(frameInput);

    // The main loop presents the same frames.
    if (app.DrawsThisFrame() && app.drawEnabled) {
        Platform::SetBlendMode(Platform::BlendNone, 0);
        Draw();
        Platform::SetDrawBrightness(255, 255, 255);
        if (fadeLevel < FadeVisible) {
            // The alpha blend stays set; the main loop resets it before anything else is drawn.
            Platform::SetBlendMode(Platform::BlendAlpha, FadeVisible - fadeLevel);
            Platform::DrawRect(0, 0, app.screenWidth, app.screenHeight, Platform::MakeColor(0, 0, 0), true);
        }
    }

    fadeLevel = ClampFade(fadeLevel);
    frameCount += 1;
    return next;
}

}  // namespace Framework
