// The title's demonstration of a saved game, and the scores it shows.
#include <cstdio>

#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/PlayerRecords.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "scenes/GamePlay.h"
#include "scenes/Title.h"

namespace Scene {
namespace {

constexpr int ResultsShownFrames = 300;  // a demonstration ends five seconds after its results
constexpr int HintLeft = 128;
constexpr int StripWidth = 400;
constexpr int StripAlpha = 150;
constexpr int EscapeBit = 0x1000;        // a saved run may end with it; a demonstration never quits

bool AnyButtonPressed(const Framework::ButtonState* buttons) {
    for (int i = 0; i < Framework::ButtonCount; ++i) {
        if (buttons[i].phase == Framework::JustPressed) return true;
    }
    return false;
}

}  // namespace

bool Title::CountIdle() {
    if (leaving || !theApp->idleDemo || theApp->records == nullptr) return false;
    idleFrames = theApp->inputs[0].rawBits != 0 ? 0 : idleFrames + 1;
    if (idleFrames < DemoIdleFrames) return false;
    idleFrames = 0;
    const Framework::DemoRun* run = theApp->records->Demo();
    if (run == nullptr || run->masks.empty()) return false;
    StartDemo(*run);
    return demo != nullptr;
}

void Title::StartDemo(const Framework::DemoRun& run) {
    liveRandom = Platform::GetRandomState();
    Platform::SetRandomState(run.start);
    demoRun = &run;
    demoInput = Framework::InputControl{};
    demoInput.rawBits = run.MaskAt(0) & ~EscapeBit;  // the frame the game was built in
    Framework::UpdateButtons(demoInput.buttons, demoInput.rawBits);
    demoFrame = 1;
    demoAfterEnd = 0;
    demo = std::make_unique<GamePlay>(true);
    if (demo->player == nullptr) {  // the level is gone: no demonstration
        demo.reset();
        Platform::SetRandomState(liveRandom);
        return;
    }
    demosShown += 1;
}

bool Title::StepDemo() {
    if (AnyButtonPressed(theApp->inputs[0].buttons)) {
        EndDemo();
        return false;
    }
    if (demo->finished && ++demoAfterEnd > ResultsShownFrames) {
        EndDemo();
        return false;
    }
    // The demonstration's buttons stand in for the player's for the length of its frame.
    const Framework::InputControl live = theApp->inputs[0];
    demoInput.rawBits = demoRun->MaskAt(demoFrame++) & ~EscapeBit;
    Framework::UpdateButtons(demoInput.buttons, demoInput.rawBits);
    theApp->inputs[0] = demoInput;
    demo->Update();
    theApp->inputs[0] = live;
    return true;
}

void Title::EndDemo() {
    demo.reset();
    demoRun = nullptr;
    Platform::SetRandomState(liveRandom);
    Platform::PauseAllSound(false);  // the run may have been paused when it was cut short
    Framework::PlayBgm(&Framework::Rc::morobito_l);
    idleFrames = 0;
    fadeLevel = Framework::FadeVisible;
}

void Title::DrawScores() const {
    const int h = theApp->screenHeight;
    const unsigned shadow = Platform::MakeColor(0, 0, 0);
    const unsigned grey = Platform::MakeColor(220, 220, 220);
    const char* hint = "Up / Down: choose     Z (pad: A): confirm";
    // A dark strip keeps the lines readable over the snow.
    const bool scores = theApp->records != nullptr && theApp->records->HasBestScore();
    Platform::SetBlendMode(Platform::BlendAlpha, StripAlpha);
    Platform::DrawRect(HintLeft - 8, h - 70, HintLeft + StripWidth, scores ? h - 16 : h - 42, shadow, true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawTextFormat(HintLeft + 1, h - 63, shadow, "%s", hint);
    Platform::DrawTextFormat(HintLeft, h - 64, grey, "%s", hint);
    const Framework::PlayerRecords* records = theApp->records;
    if (records == nullptr || !records->HasBestScore()) return;
    char line[96];
    if (records->HasLastScore()) {
        std::snprintf(line, sizeof line, "Best score: %d     Last game: %d", records->BestScore(), records->LastScore());
    } else {
        std::snprintf(line, sizeof line, "Best score: %d", records->BestScore());
    }
    const unsigned gold = Platform::MakeColor(255, 225, 40);
    Platform::DrawTextFormat(HintLeft + 1, h - 39, shadow, "%s", line);
    Platform::DrawTextFormat(HintLeft, h - 40, gold, "%s", line);
}

}  // namespace Scene
