// The ghost of a saved run: its game stepped beside the player's, with the world's shared
// state (the random generator, the current stage, the sounds) swapped for the ghost's own.
#include "scenes/GhostRace.h"

#include <new>

#include "framework/FrameClock.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Random.h"
#include "scenes/GamePlay.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Player.h"
#include "world/Stage.h"

namespace Scene {
namespace {

// A pause in the ghost's run is passed over at most this many of its frames in one of the
// player's, so that no frame takes long however long the pause was.
constexpr int PausedFramesSkippedAtOnce = Framework::FramesInGameSeconds(60);

constexpr int ShadowAlpha = 110;   // the ghost's sleigh: plainly there, plainly not the player
constexpr int MarkAlpha = 80;      // its drops and blasts

// While it lives, the world's shared state is the ghost's: its generator (no observer hears its
// draws), its stage, and no sound. On leaving, the player's are back exactly as they were.
class GhostWorldScope {
public:
    GhostWorldScope(Platform::RandomState& ghostRandom, Game::Stage* ghostStage)
        : ghostRandom_(ghostRandom),
          playerRandom_(Platform::GetRandomState()),
          playerStage_(Game::CurrentStage),
          observer_(Platform::DrawsObservedBy()) {
        Platform::ObserveDraws(nullptr);
        Platform::SetRandomState(ghostRandom_);
        if (ghostStage != nullptr) Game::CurrentStage = ghostStage;
    }
    ~GhostWorldScope() {
        ghostRandom_ = Platform::GetRandomState();
        Platform::SetRandomState(playerRandom_);
        Game::CurrentStage = playerStage_;
        Platform::ObserveDraws(observer_);
    }
    GhostWorldScope(const GhostWorldScope&) = delete;
    GhostWorldScope& operator=(const GhostWorldScope&) = delete;

private:
    Platform::RandomState& ghostRandom_;
    Platform::RandomState playerRandom_;
    Game::Stage* playerStage_;
    Platform::DrawObserver observer_;
    Framework::SilencedSounds silence_;
};

}  // namespace

std::unique_ptr<GhostRace> GhostRace::Build(const Framework::DemoRun& run, const Framework::SceneContext& context) {
    if (run.Empty()) return nullptr;
    try {
        std::unique_ptr<GhostRace> race(new GhostRace());
        race->run_ = run;
        race->random_ = run.start;
        {
            GhostWorldScope scope(race->random_, nullptr);
            // The frame the run's game was built in, then the game as it was built.
            race->input_.Advance(run.MaskAt(0) & ~Framework::EscapeMask);
            race->game_ = std::make_unique<GamePlay>(true, context, true);
        }
        if (race->game_->player == nullptr) return nullptr;
        return race;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

GhostRace::~GhostRace() {
    // Its stage must not stay current when it goes, nor the player's stop being current.
    Game::Stage* const playerStage = Game::CurrentStage;
    game_.reset();
    Game::CurrentStage = playerStage;
}

void GhostRace::StepOnce() {
    input_.Advance(run_.MaskAt(frame_++) & ~Framework::EscapeMask);
    game_->Step(input_);
}

// The ghost's frames up to one in which its world moved on: a frame that pauses it, its paused
// frames and the frame that resumes it move nothing, so they pass with the next that does.
void GhostRace::StepWorldFrame() {
    for (int skipped = 0; !Over() && skipped < PausedFramesSkippedAtOnce; ++skipped) {
        const bool wasPaused = game_->paused;
        StepOnce();
        if (!wasPaused && !game_->paused) return;
    }
}

void GhostRace::Step(bool playerWasLaunched, bool playerLaunched) {
    if (Over()) return;
    GhostWorldScope scope(random_, game_->stage.get());
    if (!game_->launched) {
        StepWorldFrame();
        // The player launched in this frame (or before): the ghost launches in it too.
        while (playerLaunched && !game_->launched && !Over()) StepWorldFrame();
    } else if (playerWasLaunched) {
        StepWorldFrame();
    }
}

int GhostRace::Score() const { return game_->tally.score; }

void GhostRace::Draw() const {
    const GamePlay& ghost = *game_;
    Platform::SetBlendMode(Platform::BlendAlpha, MarkAlpha);
    for (const Game::BulletEntity& bullet : ghost.bulletPool->items) {
        if (!bullet.active) continue;
        const int x = Game::Fixed::ToPixel(bullet.x) + Game::ScrollOffset.x;
        const int y = Game::Fixed::ToPixel(bullet.y) + Game::ScrollOffset.y;
        switch (bullet.kind) {
        case Game::Gift:
            Platform::DrawCircleShape(x, y, 6, Platform::MakeColor(200, 230, 255), true);
            break;
        case Game::Bomb:
            Platform::DrawCircleShape(x, y, 6, Platform::MakeColor(40, 40, 60), true);
            break;
        case Game::Explosion:
            Platform::DrawCircleShape(x, y, 24, Platform::MakeColor(230, 230, 255), false);
            Platform::DrawCircleShape(x, y, 23, Platform::MakeColor(230, 230, 255), false);
            break;
        default:
            Platform::DrawCircleShape(x, y, 10, Platform::MakeColor(230, 230, 255), false);
            break;
        }
    }
    // The sleigh itself, washed pale blue and see-through.
    const Game::Player& sleigh = *ghost.player;
    const int x = sleigh.DrawCentreX();
    const int y = sleigh.DrawCentreY();
    const int rein = static_cast<int>(sleigh.drawScale * 32) * (sleigh.facingLeft ? -1 : 1);
    Platform::SetBlendMode(Platform::BlendAlpha, ShadowAlpha);
    Platform::SetDrawBrightness(150, 190, 255);
    Platform::DrawImageRotated(x + rein, y, sleigh.drawScale, 0.0, Framework::Rc::player2[0].handle, true,
                               sleigh.facingLeft);
    Platform::DrawImageRotated(x, y, sleigh.drawScale, 0.0, Framework::Rc::player1[0].handle, true,
                               sleigh.facingLeft);
    Platform::SetDrawBrightness(255, 255, 255);
    Platform::SetBlendMode(Platform::BlendNone, 0);
}

}  // namespace Scene
