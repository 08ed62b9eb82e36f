// What a game tells the player of its consequences, without changing them: the figures at each
// hit and the sound of time running out in a blast.
#include "framework/FrameClock.h"
#include "framework/GameSettings.h"
#include "framework/KeyBindings.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "scenes/GamePlay.h"
#include "scenes/PlayView.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"

namespace Scene {
namespace {

constexpr int TimeLossSoundEvery = 15;  // frames between two ticks while in a blast
constexpr int LegendSeconds = 10;       // the town map explains its marks this long into any game

}  // namespace

// Every person one gift or one blast catches joins that bullet's figure.
void GamePlay::NoteHit(const Game::PersonEntity& person, int points, int bonusBefore, int bulletIndex) {
    Catch caught;
    caught.x = Game::Fixed::ToPixel(person.x);
    caught.y = Game::Fixed::ToPixel(person.y);
    caught.points = points;
    caught.bonusChange = tally.bonus - bonusBefore;
    caught.source = bulletIndex;
    caught.sourceAge = bulletPool->items[bulletIndex].age;
    caught.relation = person.relation;
    hitFigures.Add(caught);
}

// A short tick on entering a blast and every quarter second inside one. The sound is optional:
// without its file nothing is played. The time lost in one stay is summed for the sleigh to show.
void GamePlay::SoundTimeLoss() {
    blastFrames = inBlast ? blastFrames + 1 : 0;
    if (blastFrames == 1) blastLoss = 0;
    blastLoss += blastPenalty;
    sinceBlast = inBlast ? 0 : (sinceBlast < (1 << 20) ? sinceBlast + 1 : sinceBlast);
    if (!inBlast || (blastFrames - 1) % TimeLossSoundEvery != 0) return;
    if (Framework::Rc::timeLoss.handle >= 0) Framework::PlaySe(&Framework::Rc::timeLoss);
}

// The town map's legend on demand: L (unless the player bound it to a button) or a click on the
// map, each press showing or hiding it. Live input only: a script's game has neither.
void GamePlay::StepLegendToggle() {
    bool bound = false;
    for (const Framework::ButtonBinding& binding : context.Settings().keyBindings.buttons) {
        for (int key : binding.keys) bound = bound || key == LegendKey;
    }
    const bool keyDown = !bound && Platform::IsKeyPressed(LegendKey) != 0;
    if (keyDown && !legendKeyWasDown) legendAsked = !legendAsked;
    legendKeyWasDown = keyDown;
    const Platform::PointerState where = Platform::GetPointer();
    if (where.clicked && context.Settings().showScanner && scanner.At(PlayView::Current(context.Settings().screenWidth).width, where.x, where.y)) {
        legendAsked = !legendAsked;
    }
}

bool GamePlay::LegendShown() const {
    if (!launched || legendAsked) return true;
    if (finished) return false;
    return firstGames || player->age < LegendSeconds * Framework::FramesPerSecond;
}

}  // namespace Scene
