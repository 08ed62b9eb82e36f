// The title's demonstration of a saved game, and the scores it shows.
#include <algorithm>
#include <cstdio>

#include "framework/FrameClock.h"
#include "framework/GameSettings.h"
#include "framework/InputControl.h"
#include "framework/PlayerRecords.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/GamePlay.h"
#include "scenes/PlayOverlays.h"
#include "scenes/Title.h"

namespace Scene {
namespace {

constexpr int ResultsShownFrames = Framework::FramesInGameSeconds(5);  // a demonstration ends this long after its results
constexpr int PausedFramesSkippedAtOnce = Framework::FramesInGameSeconds(60);  // paused frames passed over in one shown frame
constexpr int HintLeft = 128;
constexpr int StripWidth = 440;
constexpr int StripAlpha = 150;
constexpr int FadeStep = 8;              // as a scene fades
constexpr int HintStripLeft = 112;   // the strip under "Press any key to play", from the centre
constexpr int HintStripRight = 60;

bool AnyButtonPressed(const Framework::ButtonState* buttons) {
    for (int i = 0; i < Framework::ButtonCount; ++i) {
        if (buttons[i].phase == Framework::JustPressed) return true;
    }
    return false;
}

}  // namespace

bool Title::CountIdle() {
    if (leaving || !context.idleDemo || context.records == nullptr) return false;
    idleFrames = input.rawBits != 0 ? 0 : idleFrames + 1;
    if (idleFrames < DemoIdleFrames) return false;
    idleFrames = 0;
    const Framework::DemoRun* run = context.records->Demo();
    if (run == nullptr || run->Empty()) return false;
    StartDemo(*run);
    return demo != nullptr;
}

void Title::StartDemo(const Framework::DemoRun& run) {
    liveRandom = Platform::GetRandomState();
    Platform::SetRandomState(run.start);
    demoRun = &run;
    demoInput = Framework::InputControl{};
    demoInput.Advance(run.MaskAt(0) & ~Framework::EscapeMask);  // the frame the game was built in
    demoFrame = 1;
    demoAfterEnd = 0;
    demoLeaving = false;
    darkness = Framework::FadeVisible;  // it fades in like a scene
    Framework::SceneContext shown = context;
    shown.game = Framework::GameChoice{};
    shown.game.town = run.town;  // the run replays in the town it was played in
    demo = std::make_unique<GamePlay>(true, shown);
    if (demo->player == nullptr) {  // the level is gone: no demonstration
        demo.reset();
        darkness = 0;
        Platform::SetRandomState(liveRandom);
        return;
    }
    demosShown += 1;
}

// Any key ends it at once and then acts on the title; left alone it plays its game to the
// results, then fades out.
bool Title::StepDemo() {
    if (AnyButtonPressed(input.buttons)) {
        escapeEndedDemo = input.buttons[Framework::Button9].down;
        EndDemo();
        return false;
    }
    if (demoLeaving) {
        darkness = std::min(darkness + FadeStep, Framework::FadeVisible);
        if (darkness == Framework::FadeVisible) EndDemo();
        return true;
    }
    darkness = std::max(darkness - FadeStep, 0);
    StepDemoGame();
    // Nothing of the game moves while it is paused, so the stretch is passed over unseen: a
    // minute of it a shown frame at most, so that no frame takes long however long the pause.
    for (int skipped = 0; demo->paused && demoFrame <= demoRun->lastFrame && skipped < PausedFramesSkippedAtOnce;
         ++skipped) {
        StepDemoGame();
    }
    demo->frameCount += 1;  // the label's blinking: frames shown
    if (demo->finished) demoAfterEnd += 1;
    // A run over while its game is paused has nothing more to show: it ends at once.
    if (demo->paused && demoFrame > demoRun->lastFrame) {
        EndDemo();
        return true;
    }
    // It ends with its results, and at the latest when its run is over.
    demoLeaving = demoAfterEnd > ResultsShownFrames || demoFrame > demoRun->lastFrame + ResultsShownFrames;
    return true;
}

void Title::StepDemoGame() {
    // The demonstration's game runs on the saved run's buttons, never the player's.
    demoInput.Advance(demoRun->MaskAt(demoFrame++) & ~Framework::EscapeMask);
    demo->Step(demoInput);
}

void Title::EndDemo() {
    demo.reset();
    demoRun = nullptr;
    Platform::SetRandomState(liveRandom);
    Platform::PauseAllSound(false);  // the run may have been paused when it was cut short
    Framework::PlayBgm(&Framework::Rc::morobito_l);  // still the title's: it goes on
    idleFrames = 0;
    fadeLevel = Framework::FadeVisible;
    darkness = Framework::FadeVisible;  // the live title fades back in
}

// Over the demonstration's game: its label, and the hint on a dark strip that keeps it readable
// over lit windows.
void Title::DrawDemoOverlay() const {
    const int w = context.Settings().screenWidth;
    const int h = context.Settings().screenHeight;
    Platform::SetBlendMode(Platform::BlendAlpha, StripAlpha);
    Platform::DrawRect(w / 2 - HintStripLeft, h - 48, w / 2 + HintStripRight, h - 14,
                       Platform::MakeColor(0, 0, 0), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    DrawDemoLabel(w, h, demo->frameCount, context.Settings().showScanner ? demo->scanner.Bottom() : 0);
}

void Title::DrawScores() const {
    const int h = context.Settings().screenHeight;
    const unsigned shadow = Platform::MakeColor(0, 0, 0);
    const unsigned grey = Platform::MakeColor(220, 220, 220);
    const char* hint = Tr("Up / Down: choose     Z or Enter (pad: A): confirm");
    // A dark strip keeps the lines readable over the snow.
    const bool scores = context.records != nullptr && context.records->HasBestScore();
    Platform::SetBlendMode(Platform::BlendAlpha, StripAlpha);
    Platform::DrawRect(HintLeft - 8, h - 70, HintLeft + StripWidth, scores ? h - 16 : h - 42, shadow, true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawTextFormat(HintLeft + 1, h - 63, shadow, "%s", hint);
    Platform::DrawTextFormat(HintLeft, h - 64, grey, "%s", hint);
    const Framework::PlayerRecords* records = context.records;
    if (records == nullptr || !records->HasBestScore()) return;
    char line[96];
    if (records->HasLastScore()) {
        std::snprintf(line, sizeof line, Tr("Best score: %d     Last game: %d"), records->BestScore(),
                      records->LastScore());
    } else {
        std::snprintf(line, sizeof line, Tr("Best score: %d"), records->BestScore());
    }
    const unsigned gold = Platform::MakeColor(255, 225, 40);
    Platform::DrawTextFormat(HintLeft + 1, h - 39, shadow, "%s", line);
    Platform::DrawTextFormat(HintLeft, h - 40, gold, "%s", line);
}

}  // namespace Scene
