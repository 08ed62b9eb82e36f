#include "framework/SceneBase.h"

#include "framework/Application.h"
#include "framework/Fade.h"
#include "framework/InputControl.h"
#include "platform/Platform.h"

namespace Framework {
namespace {

constexpr int KeyboardInput = 0x1000;  // added to a pad source: the keyboard counts too

}  // namespace

SceneBase* SceneBase::RunFrame() {
    Application& app = *theApp;

    // Input advances on every frame, drawn or not, so an edge is seen by exactly one Update.
    for (int i = 0; i < 2; ++i) {
        InputControl& input = app.inputs[i];
        input.rawBits = Platform::GetPadInput(input.source | KeyboardInput);
        UpdateButtons(input.buttons, input.rawBits);
    }

    SceneBase* next = Update();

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
