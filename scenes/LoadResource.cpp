/*
 * Loads the game's resources one table row at a time while a bar shows how far it has got, then
 * passes to the title. Once the fade-in is complete, each Update runs a load step, then checks for
 * an error, moves the bar and steps the fade last. The loader is a shared singleton that holds the
 * tables, row counts and next-row positions, so the constructor must fill it before the first
 * step, and the percentage is worked out from those same numbers.
 */
#include "scenes/LoadResource.h"

#include <cstdio>
#include <new>
#include <string>

#include "framework/FrameClock.h"
#include "framework/GameSettings.h"
#include "framework/Fade.h"
#include "framework/Messages.h"
#include "framework/resources/RcLoader.h"
#include "framework/resources/ResourceTables.h"
#include "platform/Platform.h"
#include "scenes/Scenes.h"

namespace Scene {
namespace {

constexpr int FadeStep = 64;
constexpr int ProgressStep = 8;  // the shown percentage rises by at most this per frame
constexpr int BarLeft = 10;
constexpr int BarTop = 30;
constexpr int BarBottom = 32;
constexpr int BarPixelsPerPercent = 2;

}  // namespace

LoadResource::LoadResource(const Framework::SceneContext& handed) : SceneBase(handed) {
    Framework::Rc::RcLoader& loader = Framework::Rc::RcLoader::GetInstance();
    loader.imageTable = Framework::Rc::ImageTable;
    loader.soundTable = Framework::Rc::SoundEffectTable;
    loader.musicTable = Framework::Rc::MusicTable;
    loader.imageCount = Framework::Rc::ImageTableRows;
    loader.soundCount = Framework::Rc::SoundEffectTableRows;
    loader.musicCount = Framework::Rc::MusicTableRows;
}

Framework::SceneBase* LoadResource::Update() {
    const Framework::Rc::RcLoader& loader = Framework::Rc::RcLoader::GetInstance();
    // Loading waits for the fade-in so the bar is seen moving from the start.
    if (fadeLevel >= Framework::FadeVisible) LoadOneStep();
    if (loader.hasError) ReportLoadError();
    AdvanceProgress();

    Framework::SceneBase* next = this;
    // This tests the fade level left by the frame before; until it reaches 0 the screen returns
    // itself and keeps running.
    if (leaving && fadeLevel <= 0) next = CreateTitle(context);

    fadeLevel = Framework::StepFade(fadeLevel, leaving, FadeStep, FadeStep);
    return next;
}

// One row per frame: music first, then sound effects, then pictures; a table ends with the
// step that returns -1 (also when its row failed).
void LoadResource::LoadOneStep() {
    Framework::Rc::RcLoader& loader = Framework::Rc::RcLoader::GetInstance();
    if (!musicDone) {
        if (loader.LoadNextMusic() < 0) musicDone = true;
    } else if (!soundsDone) {
        if (loader.LoadNextSound() < 0) soundsDone = true;
    } else if (!imagesDone) {
        if (loader.LoadNextImage(-1) < 0) imagesDone = true;
    } else if (progress >= 100) {
        // Leaving waits for the shown percentage as well as the tables, since the bar can lag
        // behind the rows loaded.
        leaving = true;
    }
}

void LoadResource::ReportLoadError() {
    const Framework::Rc::RcLoader& loader = Framework::Rc::RcLoader::GetInstance();
    const std::string message = Framework::MissingFileText(loader.errorFileName, loader.errorPaths);
    Platform::ShowErrorBox("Error", message.c_str());
    context.Run().Stop(Framework::FailureExitStatus);
}

// The shown percentage follows the loaded fraction of all rows, at most 8 points a frame.
void LoadResource::AdvanceProgress() {
    const Framework::Rc::RcLoader& loader = Framework::Rc::RcLoader::GetInstance();
    const int total = loader.musicCount + loader.soundCount + loader.imageCount;
    const int done = loader.nextMusic + loader.nextSound + loader.nextImage;
    // With no rows at all the target is 100, which avoids dividing by zero and still lets the
    // screen leave. With 30 of 200 rows done the target is 15, so a percentage of 8 goes to 16 and
    // is cut back to 15.
    const int target = total <= 0 ? 100 : done * 100 / total;
    progress += ProgressStep;
    if (progress > target) progress = target;
}

void LoadResource::Draw() {
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawTextFormat(10, 10, Platform::MakeColor(255, 255, 255), "Now Loading... %3d%%", progress);
    Platform::DrawRect(BarLeft, BarTop, BarLeft + 100 * BarPixelsPerPercent, BarBottom,
                       Platform::MakeColor(255, 0, 0), true);
    // Green covers the full-length red bar, so it must be drawn second; at 50 percent it runs from
    // x 10 to 110, out of 210.
    Platform::DrawRect(BarLeft, BarTop, BarLeft + BarPixelsPerPercent * progress, BarBottom,
                       Platform::MakeColor(0, 255, 0), true);
}

// Gives null when there is no memory for the screen, so the caller has to check the result.
Framework::SceneBase* CreateLoadResource(const Framework::SceneContext& context) {
    return new (std::nothrow) LoadResource(context);
}

}  // namespace Scene
