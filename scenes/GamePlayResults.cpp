// What a game's results say of the player's records, beside the frozen figures: the medal this
// game earned, the goals it met, what is next in this town, and "again" (R or a click), which
// plays the same town once more. "Again" is made of the presses a player would make, so that a
// recording of the run holds them and replays the same: Z on the results (recorded as Z), then
// Z on PLAY of the title it leads to (recorded as Z there). The goals' own counts are kept here, read from the world as
// the rules leave it and never written to it.
#include <algorithm>
#include <cstdio>

#include "framework/GameSettings.h"
#include "framework/KeyBindings.h"
#include "framework/InputControl.h"
#include "framework/TownGoals.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/GamePlay.h"
#include "scenes/PlayText.h"
#include "scenes/PlayView.h"
#include "scenes/ResultsRecords.h"
#include "world/Bullet.h"

namespace Scene {

void GamePlay::ForgetEndedBlasts() {
    for (int i = 0; i < Game::BulletPool::Size; ++i) {
        const Game::BulletEntity& bullet = bulletPool->items[i];
        if (!bullet.active || bullet.kind != Game::Explosion) blastCouples[i] = 0;
    }
}

void GamePlay::NoteCoupleBlown(int bulletIndex) {
    blastCouples[bulletIndex] += 1;
    feats.mostCouplesInOneBlast = std::max(feats.mostCouplesInOneBlast, blastCouples[bulletIndex]);
}

void GamePlay::NoteSleighInBlast() {
    if (inBlast && launched && !finished) feats.sleighInOwnBlast = true;
}

// R (unless the player bound it to a button) or a click on the "again" box, once the results
// are up: a new game in the same town instead of the title.
void GamePlay::StepAgain() {
    if (!finished || leaving || demonstration) {
        againKeyWasDown = Platform::IsKeyPressed(AgainKey) != 0;
        return;
    }
    bool bound = false;
    for (const Framework::ButtonBinding& binding : context.Settings().keyBindings.buttons) {
        for (int key : binding.keys) bound = bound || key == AgainKey;
    }
    const bool keyDown = !bound && Platform::IsKeyPressed(AgainKey) != 0;
    const bool pressed = keyDown && !againKeyWasDown;
    againKeyWasDown = keyDown;
    const Platform::PointerState where = Platform::GetPointer();
    const PlayView view = PlayView::Current(context.Settings().screenWidth);
    const bool tapped = where.clicked && ResultsAgainAt(view.height, where.x - view.panelLeft, where.y);
    if (!pressed && !tapped) return;
    againAsked = true;
    pointerBits |= Framework::MaskOf(Framework::Button1);  // the results' Z, on the next frame
}

void GamePlay::DrawResultsRecords(const PlayView& view) const {
    ResultsRecords shown;
    shown.town = town;
    shown.score = atTimeUp.score;
    shown.earnedMedal = earnedMedal;
    shown.goalsMet = goalsMet;
    shown.before = standingBefore;
    Platform::SetDrawOrigin(view.panelLeft, 0);
    DrawResultsRecordsPanel(view.width, view.height, view.panelLeft, shown);
    Platform::SetDrawOrigin(0, 0);
}

}  // namespace Scene
