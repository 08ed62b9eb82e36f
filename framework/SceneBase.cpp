#include "framework/SceneBase.h"

#include "framework/Application.h"
#include "framework/Fade.h"
#include "framework/InputControl.h"
#include "platform/Platform.h"

namespace Framework {

namespace {

constexpr int OptionsKey = 0x18;  // O (DirectInput scan code)

// Where a screen laid out for the classic picture sits in this frame's picture: in its middle.
struct ClassicPlace {
    int x = 0;
    int y = 0;
};
ClassicPlace ClassicPlaceInPicture() {
    const Platform::ViewSize picture = Platform::PictureSize();
    return {(picture.width - theApp->screenWidth) / 2, (picture.height - theApp->screenHeight) / 2};
}

}  // namespace

SceneBase* SceneBase::RunFrame(const InputControl& frameInput) {
    Application& app = *theApp;
    SceneBase* next = Step(frameInput);

    // The main loop presents the same frames.
    if (app.DrawsThisFrame() && app.drawEnabled) {
        Platform::SetBlendMode(Platform::BlendNone, 0);
        Draw();
        if (overlay != nullptr) {
            // Laid out for the classic picture: in the middle of a larger one.
            const ClassicPlace place = ClassicPlaceInPicture();
            Platform::SetDrawOrigin(place.x, place.y);
            overlay->Draw();
            Platform::SetDrawOrigin(0, 0);
        }
        Platform::SetDrawBrightness(255, 255, 255);
        if (fadeLevel < FadeVisible) {
            // The alpha blend stays set; the main loop resets it before anything else is drawn.
            const Platform::ViewSize picture = Platform::PictureSize();
            Platform::SetBlendMode(Platform::BlendAlpha, FadeVisible - fadeLevel);
            Platform::DrawRect(0, 0, picture.width, picture.height, Platform::MakeColor(0, 0, 0), true);
        }
    }

    fadeLevel = ClampFade(fadeLevel);
    frameCount += 1;
    return next;
}

void SceneBase::PrepareLiveInput() {
    Application& app = *theApp;
    // The platform is told only when it changes, so scenes without menus add no call.
    const bool confirms = ConfirmsWithEnter() || overlay != nullptr;
    if (confirms != app.confirmKeysActive) {
        Platform::SetConfirmKeys(confirms);
        app.confirmKeysActive = confirms;
    }
}

// Player 1's live mask as the scene sees it. While the options screen is open it takes the mask
// and the scene sees none; otherwise the mouse's presses are added, as keys.
int SceneBase::TakeLiveInput(int liveMask) {
    liveInput = true;
    const bool offersOptions = OffersOptions();
    if (offersOptions) {
        const bool keyDown = Platform::IsKeyPressed(OptionsKey) != 0;
        if (keyDown && !optionsKeyWasDown && overlay == nullptr) OpenOptions();
        optionsKeyWasDown = keyDown;
    }
    const int pointed = pointerBits;
    pointerBits = 0;
    if (overlay == nullptr) return liveMask | pointed;
    overlayInput.Advance(liveMask);
    Platform::PointerState pointer = Platform::GetPointer();
    const ClassicPlace place = ClassicPlaceInPicture();
    pointer.x -= place.x;
    pointer.y -= place.y;
    if (!offersOptions || !overlay->Update(overlayInput.buttons, pointer)) CloseOptions();
    return 0;
}

void SceneBase::OpenOptions() {
    if (overlay != nullptr) return;
    OpenOverlay(CreateOptions());
}

void SceneBase::OpenOverlay(SceneOverlay* made) {
    if (overlay != nullptr) {
        delete made;
        return;
    }
    overlay.reset(made);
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
