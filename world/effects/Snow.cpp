// Falling snow: flakes start above the map, drift at random and vanish below it.
#include "world/effects/Snow.h"

#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "world/Fixed.h"
#include "world/Stage.h"

namespace Game::Effect {

SnowEntity::SnowEntity() { Reset(); }

int SnowEntity::Reset() {
    TakeBody(Snow.body);
    ComeToRest();
    return 0;
}

int SnowEntity::Update() {
    if (!active) return 0;
    // Taking off half the range lets the push go either way, so a flake sways instead of gathering
    // speed to one side.
    speedX += Platform::RandomInt(Snow.driftRange) - Snow.driftRange / 2;
    LimitSpeed();
    // Decoration only: tiles are ignored.
    x += speedX;
    y += speedY;
    // Going inactive hands the slot back to SnowPool::Update for a later flake. Without a stage
    // there is no lower edge, so the flake stays active.
    if (CurrentStage != nullptr && Fixed::ToPixel(y) > CurrentStage->pixelHeight + LeaveMapMargin) active = false;
    age += 1;
    return 0;
}

int SnowEntity::Draw() {
    if (!active) return 0;
    Platform::DrawImageRotated(DrawCentreX(), DrawCentreY(), drawScale, 0.0, Framework::Rc::snow[0].handle, true,
                               facingLeft);
    return 0;
}

int SnowPool::Update() {
    spawnTimer -= 1;
    // The test is below zero, so a timer starting at 0 spawns on the first update, and an interval
    // of 20 spawns on every 21st.
    if (spawnTimer < 0) {
        const std::int32_t width = CurrentStage != nullptr ? CurrentStage->pixelWidth : 0;
        for (int n = 0; n < spawnBatch; ++n) {
            SnowEntity* flake = nullptr;
            for (SnowEntity& candidate : items) {
                if (!candidate.active) {
                    flake = &candidate;
                    break;
                }
            }
            // With all slots in use the spawn is dropped; no falling flake is replaced.
            if (flake == nullptr) continue;

            flake->Reset();
            const int size = Platform::RandomInt(Snow.maxSize);
            flake->x = Fixed::WithPixel(flake->x, Platform::RandomInt(width));
            flake->y = Fixed::WithPixel(flake->y, -Platform::RandomInt(Snow.maxStartHeight));
            flake->speedX = 0;
            // Size 0 gives 256, one pixel per frame, at scale 0.5; size 32 gives 768 at scale 1.0.
            flake->speedY = (size + 16) * 16;  // the bigger, the faster
            flake->drawScale = (size + 32) / 64.0;
            flake->active = true;
        }
        spawnTimer = spawnInterval;
    }

    // Flakes spawned above are already active, so they move in this same update.
    for (SnowEntity& flake : items) {
        if (flake.active) flake.Update();
    }
    return 0;
}

int SnowPool::Draw() {
    // One blend switch for all flakes, so overlapping flakes brighten.
    Platform::SetBlendMode(Platform::BlendAdd, 255);
    for (SnowEntity& flake : items) {
        if (flake.active) flake.Draw();
    }
    // Put back so that whatever is drawn next is not blended additively too.
    Platform::SetBlendMode(Platform::BlendNone, 0);
    return 0;
}

}  // namespace Game::Effect
