#pragma once
// The ghost of a saved run, raced by the player: the run's own game played by the same scene
// code in a world of its own, its random generator's state, stage and sounds apart from the
// player's game, so that the player's game plays exactly as it would without it. The ghost's
// game is played through when the player's game is built, and what the race shows of it is kept
// frame by frame (its sleigh, its score, its drops): in play the race only moves along that
// track in step with the player's game, so a frame costs next to nothing more and allocates
// nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/PlayerRecords.h"
#include "framework/SceneContext.h"

namespace Scene {

// One frame of the ghost's game, after that frame's update.
struct GhostFrame {
    std::int32_t x = 0;  // the sleigh, in subpixels
    std::int32_t y = 0;
    std::int32_t score = 0;
    std::int32_t bonus = 0;
    std::uint32_t firstMark = 0;  // its drops: markCount marks from firstMark
    std::uint16_t markCount = 0;
    bool facingLeft = false;
    bool launched = false;
    bool paused = false;
};

// A drop of the ghost's, where it was in a frame (pixels of the town).
struct GhostMark {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t kind = 0;  // Game::BulletKind
};

class GhostRace {
public:
    // The ghost of `run`, its game built as the run's was and played through; null when its
    // level cannot be set up or memory runs out. The player's generator, stage and sounds are
    // as they were.
    static std::unique_ptr<GhostRace> Build(const Framework::DemoRun& run, const Framework::SceneContext& context);

    // One frame of the player's game ran (not paused), launched before it or not, launched after
    // it or not. The ghost waits at its launch until the player launches too, and passes over a
    // wait before its launch the player did not make, so that both launch in the same frame and
    // their clocks run together from there; its own pauses are passed over unseen (up to a
    // minute of them in one frame), so that both worlds move on together. Once its run is over
    // it stays as it ended.
    void Step(bool playerWasLaunched, bool playerLaunched);

    // Its sleigh as a translucent shadow and its drops as faint marks, where the player's camera
    // (Game::ScrollOffset) puts them. Reads the ghost and changes nothing.
    void Draw() const;

    int Score() const { return Shown().score; }
    int FramesRun() const { return shown_; }  // frames of its run played after the building frame
    bool Over() const { return shown_ >= lastFrame_; }
    const GhostFrame& Shown() const { return frames_[static_cast<std::size_t>(shown_)]; }
    std::size_t TrackBytes() const {
        return frames_.capacity() * sizeof(GhostFrame) + marks_.capacity() * sizeof(GhostMark);
    }
    std::span<const GhostMark> MarksShown() const { return {marks_.data() + Shown().firstMark, Shown().markCount}; }

private:
    GhostRace() = default;
    void Advance() { if (shown_ < lastFrame_) ++shown_; }
    void StepWorldFrame();

    std::vector<GhostFrame> frames_;  // frame 0 (built) to lastFrame_
    std::vector<GhostMark> marks_;
    int lastFrame_ = 0;
    int shown_ = 0;  // the frame of its run the race is at
    double drawScale_ = 1.0;  // the sleigh as the game draws it
    int drawOffsetX_ = 0;
    int drawOffsetY_ = 0;
};

}  // namespace Scene
