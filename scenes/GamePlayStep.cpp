// One frame of a game's simulation: the actors' movement, the scoring of hits, the effects of
// blasts and bursts on bullets, the timer and the game's states, the pause and the records.
#include "scenes/GamePlay.h"

#include <cstdint>
#include <cstdio>

#include "framework/DailyTown.h"
#include "framework/FrameClock.h"
#include "framework/GameSettings.h"
#include "framework/Towns.h"
#include "framework/Fade.h"
#include "framework/InputControl.h"
#include "framework/PlayerRecords.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/GhostRace.h"
#include "scenes/PlayOverlays.h"
#include "scenes/Scenes.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/Stage.h"
#include "world/WorldContext.h"
#include "world/effects/Snow.h"

namespace Scene {
namespace {

// What a hit of a gift or an explosion on a walking person does, row by row, applied in the
// order points, tally, person.
enum class PointsChange { LowerBonus, RaiseBonus, Score };
enum class Tally { Explode, Gift };
enum class PersonChange { BlownUp, AcceptsGift, Unchanged };

struct ScoringRow {
    Game::BulletKind bullet;
    Game::PersonRelation person;
    PointsChange points;
    Tally tally;
    PersonChange change;
};

constexpr ScoringRow ScoringTable[] = {
    {Game::Explosion, Game::Single,      PointsChange::LowerBonus, Tally::Explode, PersonChange::BlownUp},
    {Game::Explosion, Game::Couple,      PointsChange::Score,      Tally::Explode, PersonChange::BlownUp},
    {Game::Explosion, Game::BrokenHeart, PointsChange::Score,      Tally::Explode, PersonChange::BlownUp},
    {Game::Gift,      Game::Single,      PointsChange::RaiseBonus, Tally::Gift,    PersonChange::AcceptsGift},
    {Game::Gift,      Game::Couple,      PointsChange::LowerBonus, Tally::Gift,    PersonChange::Unchanged},
    {Game::Gift,      Game::BrokenHeart, PointsChange::RaiseBonus, Tally::Gift,    PersonChange::AcceptsGift},
};

constexpr int BonusPenalty = 5;
constexpr int BonusReward = 20;
constexpr int BlastSpeedRange = 1536;   // a blown-up person flies off at -768..768 sideways
constexpr int BlastLift = -768;
constexpr int ExplosionTimePenalty = 30;  // frames lost per explosion touching the sleigh per frame

constexpr int FadeInStep = 8;
constexpr int FadeOutStep = 4;

const ScoringRow* FindScoringRow(std::int32_t bullet, std::int32_t person) {
    for (const ScoringRow& row : ScoringTable) {
        if (row.bullet == bullet && row.person == person) return &row;
    }
    return nullptr;
}

}  // namespace

Framework::SceneOverlay* GamePlay::CreateOptions() const { return CreateOptionsScreen(context); }

void GamePlay::HandContextToWorld() const {
    const Framework::GameSettings& settings = context.Settings();
    Game::Context = {settings.screenWidth, settings.screenHeight, settings.showInfo, context.Run().frameCounter};
}

GamePlay::GamePlay(bool demonstrationRun, const Framework::SceneContext& handed, bool ghostRun)
    : SceneBase(handed), demonstration(demonstrationRun || ghostRun), ghost(ghostRun) {
    HandContextToWorld();
    town = Framework::IsTown(context.game.town) ? context.game.town : 1;
    // The town of the day starts the generator where the day says, as a saved game's `game`
    // line does (a demonstration's start is set by the title from its run).
    if (!demonstration && context.game.daily) {
        Platform::SetRandomState(Framework::DailyGameOf(context.game.day, Framework::TownCount()).start);
    }
    // The generator's state before the first draw of this game is where a saved run starts.
    if (!demonstration && context.records != nullptr) context.records->GameCreatedAs({town, context.game.daily, context.game.day});
    Framework::Rc::LoadExtraSounds();
    // A town's own pictures come with its first game. Without its tiles (they give the tile
    // size) its level cannot be set up below; without its backdrop it plays on the plain sky.
    if (!ghost && !Framework::LoadTownPictures(town)) {  // a ghost's town is the player's: its pictures are in
        Platform::ReportProblem(Tr("the pictures of town %d could not be loaded"), town);
    }
    stage = std::make_unique<Game::Stage>();
    if (Game::SetupStage(*stage, town) != 0) {
        Platform::ReportProblem(Tr("the level could not be loaded: %s"), Game::LevelPath(town));
        context.Run().Stop(Framework::FailureExitStatus);
        return;
    }
    Game::CurrentStage = stage.get();

    bulletPool = std::make_unique<Game::BulletPool>();

    personPool = std::make_unique<Game::PersonPool>();
    personPool->stage = stage.get();
    personPool->spawnInterval = Game::Persons.spawnInterval;
    personPool->spawnBatch = Game::Persons.spawnBatch;

    player = std::make_unique<Game::Player>();
    player->bullets = bulletPool.get();
    player->timeLeft = timeLimit * Framework::FramesPerSecond;
    int startX = 0;
    int startY = 0;
    Game::FindPlayerStart(*stage, startX, startY);
    player->x = Game::Fixed::WithPixel(player->x, startX);
    player->y = Game::Fixed::WithPixel(player->y, startY);

    scanner.Measure(*stage, context.Settings().screenWidth, context.Settings().screenHeight);
    // The figures' large type is made now, so that no glyph is rendered (or allocated) in play:
    // one space, drawn off the picture. A ghost's figures are never drawn.
    if (!ghost) {
        const int fontSize = Platform::GetDefaultFontSize();
        Platform::SetDefaultFontSize(HitFigures::FontSize);
        Platform::DrawTextEdged(-HitFigures::FontSize, -HitFigures::FontSize, " ", 0, 0);
        Platform::SetDefaultFontSize(fontSize);
    }
    // A new player's first games show what the map's marks mean all along.
    firstGames = !demonstration && context.records != nullptr && context.records->Keeps() &&
                 context.records->GamesKept() < FirstGamesWithLegend;

    snowPool = std::make_unique<Game::Effect::SnowPool>();
    snowPool->spawnInterval = Game::Snow.spawnInterval;
    snowPool->spawnBatch = Game::Snow.spawnBatch;
    for (int i = 0; i < Game::Snow.warmUpFrames; ++i) snowPool->Update();
    if (!demonstration) BuildGhost();
}

// The ghost is built with the game, so nothing of it is allocated in play.
void GamePlay::BuildGhost() {
    const Framework::DemoRun* run = context.raceRun;
    if (run == nullptr && context.Settings().raceGhost && context.records != nullptr) run = context.records->BestRun(town);
    // A run is raced in its own town only: elsewhere its sleigh would fly over another map.
    if (run == nullptr || run->Empty() || run->town != town) return;
    // The ghost's game is the run's own: its town, and the generator's start the run gives.
    Framework::SceneContext ghostContext = context;
    ghostContext.game = Framework::GameChoice{run->town, false, {}};
    ghostRace = GhostRace::Build(*run, ghostContext);
}

GamePlay::~GamePlay() {
    ghostRace.reset();
    snowPool.reset();
    player.reset();
    personPool.reset();
    bulletPool.reset();
    // Nothing reads the current stage between games, but it must not point at a freed one.
    if (Game::CurrentStage == stage.get()) Game::CurrentStage = nullptr;
    stage.reset();  // its map goes with it
}

Framework::SceneBase* GamePlay::Update() {
    if (player == nullptr) return this;  // the level failed to load: the program is ending
    HandContextToWorld();

    if (!StepPause()) {
        const bool wasLaunched = launched;
        UpdateEntities();
        ScoreHitsOnPersons();
        ApplyEffectsToBullets();
        NoteSleighInBlast();
        SoundTimeLoss();
        hitFigures.Step();
        StepGameState();
        if (player->timeLeft < 0) player->timeLeft = 0;
        // The ghost's frame after the player's: nothing of the player's game is left to run.
        if (ghostRace != nullptr) ghostRace->Step(wasLaunched, launched);
    }
    if (liveInput) StepLegendToggle();
    if (liveInput) StepAgain();

    // The fade level left by earlier frames decides, so the black frame is shown once.
    Framework::SceneBase* next = this;
    if (leaving && fadeLevel <= 0 && !demonstration) next = againAsked ? CreateTitleToPlayAgain(context) : CreateTitle(context);

    fadeLevel = Framework::StepFade(fadeLevel, leaving, FadeInStep, FadeOutStep);
    return next;
}

void GamePlay::UpdateEntities() {
    if (launched) {
        if (!finished) player->Update(input);
        personPool->Update();
    }
    for (Game::BulletEntity& bullet : bulletPool->items) {
        if (bullet.active) bullet.Update();
    }
    snowPool->Update();
}

// Explosions and gifts against walking persons: points, tallies and what becomes of the person.
void GamePlay::ScoreHitsOnPersons() {
    const bool scoring = launched && !finished;
    ForgetEndedBlasts();
    // The items are read in place rather than as copies (At): the indices are in range, and
    // neither pass changes the item it is reading before it has finished with it. Nothing
    // moves during a pass, so each actor's hit boxes are read once for all its pairs (with
    // ActorsOverlap on every pair the full pools ran at about 32,000 logic frames a second,
    // below the 50,000 the game must hold). A person
    // who is not walking at the start cannot start again within the pass; one who stops (hit
    // earlier in the pass) is passed over when its turn comes.
    for (int j = 0; j < Game::PersonPool::Size; ++j) {
        const Game::PersonEntity& person = personPool->items[j];
        if (person.active && person.walking) {
            Game::ReadHitBoxes(person, personBoxes[j]);
            personBounds.Set(j, personBoxes[j]);
        } else {
            personBounds.Clear(j);
        }
    }
    for (int i = 0; i < Game::BulletPool::Size; ++i) {
        const Game::BulletEntity& bullet = bulletPool->items[i];
        if (!bullet.active || (bullet.kind != Game::Explosion && bullet.kind != Game::Gift)) continue;

        Game::HitBoxSet& boxes = bulletBoxes[i];
        Game::ReadHitBoxes(bullet, boxes);
        std::uint8_t near[Game::PersonPool::Size];
        personBounds.FindNear(boxes, near);
        int hits = 0;
        for (int j = 0; j < Game::PersonPool::Size; ++j) {
            if (!near[j]) continue;
            const Game::PersonEntity& person = personPool->items[j];
            if (!person.active || !person.walking) continue;  // a person hit earlier in the pass stops here
            if (!Game::HitBoxesOverlap(boxes, personBoxes[j])) continue;
            hits += 1;

            const ScoringRow* row = FindScoringRow(bullet.kind, person.relation);
            if (row == nullptr) continue;
            const int scoreBefore = tally.score;
            const int bonusBefore = tally.bonus;

            switch (row->points) {
            case PointsChange::LowerBonus:
                tally.bonus -= BonusPenalty;
                if (tally.bonus < 0) tally.bonus = 0;
                break;
            case PointsChange::RaiseBonus:
                tally.bonus += BonusReward;
                break;
            case PointsChange::Score:
                if (scoring) tally.score += tally.bonus + HitPoints;
                break;
            }

            NoteHit(person, tally.score - scoreBefore, bonusBefore, i);

            std::int32_t* counts = row->tally == Tally::Explode ? tally.explodeCount : tally.giftCount;
            counts[person.relation] += 1;
            if (scoring && row->tally == Tally::Explode && person.relation == Game::Couple) NoteCoupleBlown(i);

            Game::PersonEntity& target = personPool->items[j];
            switch (row->change) {
            case PersonChange::BlownUp:
                target.walking = false;
                target.age = 0;
                target.blownUp = true;
                target.speedX = Platform::RandomInt(BlastSpeedRange) - BlastSpeedRange / 2;
                target.speedY = BlastLift;
                break;
            case PersonChange::AcceptsGift:
                target.walking = false;
                target.age = 0;
                target.blownUp = false;
                target.speedX = 0;
                target.speedY = 0;
                break;
            case PersonChange::Unchanged:
                break;
            }
        }
        if (bullet.kind == Game::Gift && hits >= 1) bulletPool->Detonate(i);
    }
}

// Explosions set off bombs and destroy gifts; gift bursts remove bombs; explosions cost time.
void GamePlay::ApplyEffectsToBullets() {
    // Read in place with each bullet's boxes read once, as in the first pass. Only bombs and
    // gifts can be affected, and within the pass none changes its kind or its box (a bomb set
    // off only has its fuse shortened) and none becomes active; one removed earlier in the pass
    // is passed over when its turn comes.
    inBlast = false;
    blastPenalty = 0;
    for (int k = 0; k < Game::BulletPool::Size; ++k) {
        const Game::BulletEntity& target = bulletPool->items[k];
        if (target.active && (target.kind == Game::Bomb || target.kind == Game::Gift)) {
            Game::ReadHitBoxes(target, bulletBoxes[k]);
            bulletBounds.Set(k, bulletBoxes[k]);
        } else {
            bulletBounds.Clear(k);
        }
    }
    for (int i = 0; i < Game::BulletPool::Size; ++i) {
        const Game::BulletEntity& effect = bulletPool->items[i];
        if (!effect.active || (effect.kind != Game::Explosion && effect.kind != Game::GiftBurst)) continue;

        Game::HitBoxSet& boxes = bulletBoxes[i];  // an effect's slot holds no target's boxes
        Game::ReadHitBoxes(effect, boxes);
        std::uint8_t near[Game::BulletPool::Size];
        bulletBounds.FindNear(boxes, near);
        for (int k = 0; k < Game::BulletPool::Size; ++k) {
            if (!near[k]) continue;
            Game::BulletEntity& other = bulletPool->items[k];
            if (effect.kind == Game::GiftBurst && other.kind != Game::Bomb) continue;  // a burst does nothing to gifts
            if (!other.active || !Game::HitBoxesOverlap(boxes, bulletBoxes[k])) continue;
            if (effect.kind == Game::Explosion && other.kind == Game::Bomb) {
                bulletPool->Detonate(k);
            } else {
                other.active = false;  // a gift caught by an explosion, a bomb caught by a burst
            }
        }
        if (effect.kind == Game::Explosion && Game::ActorsOverlap(*player, effect)) {
            player->timeLeft -= ExplosionTimePenalty;
            blastPenalty += ExplosionTimePenalty;
            inBlast = true;
        }
    }
}

// Before launch -> playing -> finished -> leaving, on fresh presses of Button1.
void GamePlay::StepGameState() {
    const bool pressed = input.buttons[Framework::Button1].phase == Framework::JustPressed;
    if (!launched) {
        if (pressed) {
            // A demonstration leaves the title's music playing on.
            if (!demonstration) Framework::PlayBgm(&Framework::Rc::jinglebells_l);
            Framework::PlaySe(&Framework::Rc::cursor33);
            launched = true;
        }
    } else if (finished) {
        resultsFrames += 1;
        const bool held = context.resultsHoldDrops && resultsFrames <= ResultsHeldFrames;
        if (pressed && !demonstration && !held) {
            Framework::PlaySe(&Framework::Rc::cursor33);
            leaving = true;
        }
    } else {
        player->timeLeft -= 1;
        if (player->timeLeft < 0) {
            finished = true;
            atTimeUp = tally;
            Framework::PlayBgm(nullptr);  // stops the music by its kind; none is playing after
            EnterRecords();
        }
    }
}

// Button10 (Space, P, a pad's Start) pauses and resumes a game in play; while paused, Button7
// (Q, a pad's Back) gives the game up and goes back to the title. Nothing of the game advances
// in a paused frame, not even on the frame of the press.
bool GamePlay::StepPause() {
    const Framework::ButtonState* buttons = input.buttons;
    const bool inPlay = launched && !finished && !leaving;
    if (inPlay && buttons[Framework::Button10].phase == Framework::JustPressed) {
        paused = !paused;
        if (!ghost) Platform::PauseAllSound(paused);
        return true;
    }
    if (!paused) return false;
    if (liveInput && OffersOptions()) {
        // A click on the options entry opens them, as O does (the mouse is never in a mask).
        const Platform::PointerState where = Platform::GetPointer();
        int percent = 100;
        const PlayView view = DisplayNow(percent);  // where the display has the entry, as drawn
        const int x = where.x * 100 / percent - view.panelLeft;
        const int y = where.y * 100 / percent;
        if (where.clicked && PauseOptionsEntryAt(view.height, x, y)) OpenOptions();
    }
    if (!leaving && buttons[Framework::Button7].phase == Framework::JustPressed) {
        if (!ghost) Platform::PauseAllSound(false);
        Framework::PlayBgm(nullptr);
        Framework::PlaySe(&Framework::Rc::cursor33);
        leaving = true;  // the game stays frozen while it fades out
    }
    return true;
}

void GamePlay::EnterRecords() {
    if (demonstration) return;
    earnedMedal = Framework::MedalFor(town, atTimeUp.score);
    goalsMet = Framework::GoalsMetBy(town, atTimeUp, feats);
    if (context.records == nullptr) return;
    standingBefore = context.records->Standing(town);
    Framework::FinishedGame game;
    game.result = atTimeUp;
    game.feats = feats;
    game.choice = context.game;
    game.choice.town = town;
    rank = context.records->GameFinishedIn(game);
}

}  // namespace Scene
