// What a game adds to its rules without changing them: the pause, the figures at each hit, the
// sound of time running out in a blast and the entry of a finished game in the player's records.
#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/PlayerRecords.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "scenes/GamePlay.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"

namespace Scene {
namespace {

constexpr int TimeLossSoundEvery = 15;  // frames between two ticks while in a blast

}  // namespace

// Button10 (Space, P, a pad's Start) pauses and resumes a game in play; while paused, Button7
// (Q, a pad's Back) gives the game up and goes back to the title. Nothing of the game advances
// in a paused frame, not even on the frame of the press.
bool GamePlay::StepPause() {
    const Framework::ButtonState* buttons = input.buttons;
    const bool inPlay = launched && !finished && !leaving;
    if (inPlay && buttons[Framework::Button10].phase == Framework::JustPressed) {
        paused = !paused;
        Platform::PauseAllSound(paused);
        return true;
    }
    if (!paused) return false;
    if (!leaving && buttons[Framework::Button7].phase == Framework::JustPressed) {
        Platform::PauseAllSound(false);
        Framework::PlayBgm(nullptr);
        Framework::PlaySe(&Framework::Rc::cursor33);
        leaving = true;  // the game stays frozen while it fades out
    }
    return true;
}

void GamePlay::NoteHit(const Game::PersonEntity& person, int points, int bonusBefore) {
    hitFigures.Add(Game::Fixed::ToPixel(person.x), Game::Fixed::ToPixel(person.y), points, bonus - bonusBefore);
}

// A short tick on entering a blast and every quarter second inside one. The sound is optional:
// without its file nothing is played.
void GamePlay::SoundTimeLoss() {
    blastFrames = inBlast ? blastFrames + 1 : 0;
    if (!inBlast || (blastFrames - 1) % TimeLossSoundEvery != 0) return;
    if (Framework::Rc::timeLoss.handle >= 0) Framework::PlaySe(&Framework::Rc::timeLoss);
}

void GamePlay::EnterRecords() {
    if (demonstration || theApp->records == nullptr) return;
    Framework::GameResult result;
    result.score = score;
    result.bonus = bonus;
    for (int i = 0; i < 3; ++i) {
        result.explodeCount[i] = explodeCount[i];
        result.giftCount[i] = giftCount[i];
    }
    rank = theApp->records->GameFinished(result);
}

}  // namespace Scene
