// The ghost of a saved run: its game played through beside the player's with the world's
// shared state (the random generator, the current stage, the sounds) swapped for the ghost's
// own, and the track the race then follows.
#include "scenes/GhostRace.h"

#include <new>

#include "framework/FrameClock.h"
#include "framework/InputControl.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "scenes/GamePlay.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Player.h"
#include "world/Stage.h"

namespace Scene {
namespace {

// A pause in the ghost's run is passed over at most this many of its frames in one of the
// player's, so that a long one cannot hold the ghost back for long.
constexpr int PausedFramesSkippedAtOnce = Framework::FramesInGameSeconds(60);

constexpr int ShadowAlpha = 110;   // the ghost's sleigh: plainly there, plainly not the player
constexpr int MarkAlpha = 80;      // its drops and blasts

// While it lives, the world's shared state is the ghost's: its generator (no observer hears its
// draws), its stage once it has one, and no sound. On leaving, the player's are back exactly as
// they were.
class GhostWorldScope {
public:
    explicit GhostWorldScope(const Platform::RandomState& ghostStart)
        : playerRandom_(Platform::GetRandomState()),
          playerStage_(Game::CurrentStage),
          observer_(Platform::DrawsObservedBy()) {
        Platform::ObserveDraws(nullptr);
        Platform::SetRandomState(ghostStart);
    }
    ~GhostWorldScope() {
        Platform::SetRandomState(playerRandom_);
        Game::CurrentStage = playerStage_;
        Platform::ObserveDraws(observer_);
    }
    GhostWorldScope(const GhostWorldScope&) = delete;
    GhostWorldScope& operator=(const GhostWorldScope&) = delete;

private:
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
        GhostWorldScope scope(run.start);
        // The frame the run's game was built in, then the game as it was built, and every frame
        // of the run as its replay plays it.
        Framework::InputControl input;
        input.Advance(run.MaskAt(0) & ~Framework::EscapeMask);
        GamePlay ghost(true, context, true);
        if (ghost.player == nullptr) return nullptr;
        race->drawScale_ = ghost.player->drawScale;
        race->drawOffsetX_ = ghost.player->drawOffsetX;
        race->drawOffsetY_ = ghost.player->drawOffsetY;
        race->lastFrame_ = run.lastFrame > 0 ? run.lastFrame : 0;
        race->frames_.reserve(static_cast<std::size_t>(race->lastFrame_) + 1);
        const auto keep = [&]() {
            GhostFrame frame;
            frame.x = ghost.player->x;
            frame.y = ghost.player->y;
            frame.facingLeft = ghost.player->facingLeft;
            frame.score = ghost.tally.score;
            frame.bonus = ghost.tally.bonus;
            frame.launched = ghost.launched;
            frame.paused = ghost.paused;
            // A paused frame shows the drops of the frame before it: they are kept once, however
            // long the pause.
            if (ghost.paused && !race->frames_.empty()) {
                frame.firstMark = race->frames_.back().firstMark;
                frame.markCount = race->frames_.back().markCount;
            } else {
                frame.firstMark = static_cast<std::uint32_t>(race->marks_.size());
                for (const Game::BulletEntity& bullet : ghost.bulletPool->items) {
                    if (!bullet.active) continue;
                    race->marks_.push_back({Game::Fixed::ToPixel(bullet.x), Game::Fixed::ToPixel(bullet.y), bullet.kind});
                    frame.markCount += 1;
                }
            }
            race->frames_.push_back(frame);
        };
        keep();
        for (int frame = 1; frame <= race->lastFrame_; ++frame) {
            input.Advance(run.MaskAt(frame) & ~Framework::EscapeMask);
            ghost.Step(input);
            keep();
        }
        race->marks_.shrink_to_fit();
        return race;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The ghost's frames up to one in which its world moved on: a frame that pauses it, its paused
// frames and the frame that resumes it move nothing, so they pass with the next that does.
void GhostRace::StepWorldFrame() {
    for (int skipped = 0; !Over() && skipped < PausedFramesSkippedAtOnce; ++skipped) {
        const bool wasPaused = Shown().paused;
        Advance();
        if (!wasPaused && !Shown().paused) return;
    }
}

void GhostRace::Step(bool playerWasLaunched, bool playerLaunched) {
    if (Over()) return;
    if (!Shown().launched) {
        StepWorldFrame();
        // The player launched in this frame (or before): the ghost launches in it too.
        while (playerLaunched && !Shown().launched && !Over()) StepWorldFrame();
    } else if (playerWasLaunched) {
        StepWorldFrame();
    }
}

void GhostRace::Draw() const {
    const GhostFrame& shown = Shown();
    Platform::SetBlendMode(Platform::BlendAlpha, MarkAlpha);
    for (const GhostMark& mark : MarksShown()) {
        const int x = mark.x + Game::ScrollOffset.x;
        const int y = mark.y + Game::ScrollOffset.y;
        switch (mark.kind) {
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
    const int x = Game::Fixed::ToPixel(shown.x) + Game::ScrollOffset.x + static_cast<int>(drawOffsetX_ * drawScale_);
    const int y = Game::Fixed::ToPixel(shown.y) + Game::ScrollOffset.y + static_cast<int>(drawOffsetY_ * drawScale_);
    const int rein = static_cast<int>(drawScale_ * 32) * (shown.facingLeft ? -1 : 1);
    Platform::SetBlendMode(Platform::BlendAlpha, ShadowAlpha);
    Platform::SetDrawBrightness(150, 190, 255);
    Platform::DrawImageRotated(x + rein, y, drawScale_, 0.0, Framework::Rc::player2[0].handle, true, shown.facingLeft);
    Platform::DrawImageRotated(x, y, drawScale_, 0.0, Framework::Rc::player1[0].handle, true, shown.facingLeft);
    Platform::SetDrawBrightness(255, 255, 255);
    Platform::SetBlendMode(Platform::BlendNone, 0);
}

}  // namespace Scene
