#include "scenes/PlayCamera.h"

#include <algorithm>
#include <cstdint>

namespace Scene {
namespace {

// One axis: follow the target, but keep a margin of q pixels of the map's edge off the view;
// a map smaller than the view is shown from its q-th pixel.
int CameraAxis(int screen, int mapSize, int q, int follow) {
    if (mapSize < screen - q) return -q;
    int offset = follow;
    if (offset > -q) offset = -q;
    if (offset < screen + q - mapSize) offset = screen + q - mapSize;
    return offset;
}

}  // namespace

int PlayCamera::LeadAt(int viewWidth, int glide) {
    const std::int64_t g = std::clamp(glide, -GlideFrames, GlideFrames);
    const std::int64_t full = viewWidth / 4;
    constexpr std::int64_t G = GlideFrames;
    // Eased: slow off one side, slow onto the other (t (3 - t^2) / 2 for t = g / G).
    return static_cast<int>(full * g * (3 * G * G - g * g) / (2 * G * G * G));
}

Game::ScreenOffset PlayCamera::Place(const CameraFrame& frame) {
    const int target = frame.facingLeft ? -GlideFrames : GlideFrames;
    if (!placed_) {
        glide_ = target;
    } else {
        // Two steps a frame: from one side (-GlideFrames) to the other (GlideFrames) in GlideFrames frames.
        const int steps = 2 * std::clamp(frame.frame - lastFrame_, 0, GlideFrames);
        glide_ = glide_ < target ? std::min(target, glide_ + steps) : std::max(target, glide_ - steps);
    }
    placed_ = true;
    lastFrame_ = frame.frame;
    const int w = frame.viewWidth;
    const int h = frame.viewHeight;
    const int lead = leads_ ? LeadAt(w, glide_) : 0;
    Game::ScreenOffset offset;
    offset.x = CameraAxis(w, frame.mapWidth, frame.margin, w / 2 + lead - frame.sleighX);
    if (!leads_) {
        offset.y = CameraAxis(h, frame.mapHeight, frame.margin, h / 2 - frame.sleighY + SleighBelowMiddle);
        return offset;
    }
    // Drops fall: as much of the town under the sleigh as the view holds, down to the street,
    // the sleigh followed up only to keep it SleighTopRoom pixels under the view's top edge.
    const int lowest = h + frame.margin - frame.mapHeight;
    offset.y = CameraAxis(h, frame.mapHeight, frame.margin, std::max(lowest, SleighTopRoom - frame.sleighY));
    // A view taller than the town (1920 x 1080 over 1024 rows): the ground on the view's bottom
    // edge, the sky going on above it, rather than the backdrop under the ground.
    if (frame.mapHeight < h - frame.margin) offset.y = h - frame.mapHeight;
    return offset;
}

}  // namespace Scene
