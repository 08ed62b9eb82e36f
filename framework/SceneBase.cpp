#include "framework/SceneBase.h"

#include "framework/Application.h"
#include "framework/InputControl.h"
#include "platform/Platform.h"
#include "scenes/Scenes.h"

namespace Framework {
namespace {

constexpr int KeyboardInput = 0x1000;  // added to a pad source: the keyboard counts too
constexpr int OptionsKey = 0x18;        // O (DirectInput scan code)

}  // namespace

SceneBase* SceneBase::RunFrame() {
    Application& app = *theApp;

    // The platform is told only when it changes, so scenes without menus add no call.
    const bool confirms = ConfirmsWithEnter() || overlay != nullptr;
    if (confirms != app.confirmKeysActive) {
        Platform::SetConfirmKeys(confirms);
        app.confirmKeysActive = confirms;
    }

    // Input advances on every frame, drawn or not, so an edge is seen by exactly one Update.
    const bool offersOptions = OffersOptions();
    for (int i = 0; i < 2; ++i) {
        InputControl& input = app.inputs[i];
        input.rawBits = i == 0 ? ReadPlayerOne(offersOptions) : Platform::GetPadInput(input.source | KeyboardInput);
        UpdateButtons(input.buttons, input.rawBits);
    }
    app.pointerBits = 0;
    if (overlay != nullptr && (!offersOptions || !overlay->Update(overlayInput.buttons, Platform::GetPointer()))) {
        CloseOptions();
    }

    SceneBase* next = Update();

    // The main loop presents the same frames.
    if (app.DrawsThisFrame() && app.drawEnabled) {
        Platform::SetBlendMode(Platform::BlendNone, 0);
        Draw();
        if (overlay != nullptr) overlay->Draw();
        Platform::SetDrawBrightness(255, 255, 255);
        if (fadeLevel < FadeVisible) {
            // The alpha blend stays set; the main loop resets it before anything else is drawn.
            Platform::SetBlendMode(Platform::BlendAlpha, FadeVisible - fadeLevel);
            Platform::DrawRect(0, 0, app.screenWidth, app.screenHeight, Platform::MakeColor(0, 0, 0), true);
        }
    }

    if (fadeLevel < 0) {
        fadeLevel = 0;
    } else if (fadeLevel > FadeVisible - 1) {
        fadeLevel = FadeVisible;
    }
    frameCount += 1;
    return next;
}

// Player 1's mask. While the options screen is open it takes the live mask and the scene sees
// none; otherwise the mouse's presses are added, as keys.
int SceneBase::ReadPlayerOne(bool offersOptions) {
    Application& app = *theApp;
    const int live = Platform::GetPadInput(app.inputs[0].source | KeyboardInput);
    if (offersOptions) {
        const bool keyDown = Platform::IsKeyPressed(OptionsKey) != 0;
        if (keyDown && !optionsKeyWasDown && overlay == nullptr) OpenOptions();
        optionsKeyWasDown = keyDown;
    }
    if (overlay == nullptr) return live | app.pointerBits;
    UpdateButtons(overlayInput.buttons, live);
    return 0;
}

void SceneBase::OpenOptions() {
    if (overlay != nullptr) return;
    overlay.reset(Scene::CreateOptionsScreen());
    if (overlay == nullptr) return;
    overlayInput = InputControl{};
    // Escape backs out of the options instead of ending the program.
    escapeQuitsUnder = theApp->escapeQuits;
    theApp->escapeQuits = false;
}

void SceneBase::CloseOptions() {
    overlay.reset();
    theApp->escapeQuits = escapeQuitsUnder;
}

}  // namespace Framework
