// The fixed pool of gifts and bombs: launching from the sleigh and setting bullets off.
#include "world/Bullet.h"

#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "world/Fixed.h"

namespace Game {

void BulletPool::LaunchGift(const Actor& player) { Launch(player, Gift); }

void BulletPool::LaunchBomb(const Actor& player) { Launch(player, Bomb); }

// Each round takes the first inactive slot; with none left, the remaining launches are dropped
// silently and no bullet in flight is replaced.
void BulletPool::Launch(const Actor& player, BulletKind launchKind) {
    for (int n = 0; n < launchCount; ++n) {
        BulletEntity* item = nullptr;
        for (BulletEntity& candidate : items) {
            if (!candidate.active) {
                item = &candidate;
                break;
            }
        }
        if (item == nullptr) continue;

        // PrepareLaunch resets the slot, which makes it inactive, so active is set after it. That
        // also makes the next round pick another slot.
        PrepareLaunch(*item, player, launchKind, launchFactor);
        // Drawn for bombs as well, though only the gift's picture uses it.
        item->variant = Platform::RandomInt(3);
        item->active = true;
    }
}

void PrepareLaunch(BulletEntity& item, const Actor& player, BulletKind kind, double launchFactor) {
    // The cast truncates toward zero: a speed of -512 with factor 0.2 gives -102.
    const std::int32_t sx = static_cast<std::int32_t>(player.speedX * launchFactor);
    std::int32_t sy = static_cast<std::int32_t>(player.speedY * launchFactor);
    if (kind == Bomb) sy += Bullets.throwDown;

    // Reset must come first, because it clears the speed and the pixel part of the position. The
    // fraction left in the slot survives it and WithPixel keeps it, which is why ForecastLanding
    // starts from a copy of the same slot.
    item.Reset();
    item.x = Fixed::WithPixel(item.x, Fixed::ToPixel(player.x));
    item.y = Fixed::WithPixel(item.y, Fixed::ToPixel(player.y));
    item.speedX = sx;
    item.speedY = sy;
    item.kind = kind;
}

void BulletPool::Detonate(int index) {
    if (index < 0 || index >= Size) return;
    BulletEntity& item = items[index];
    switch (item.kind) {
    case Bomb:
        // The fuse is only ever shortened: a bomb already older than this keeps its age. The
        // explosion itself still comes from Update.
        if (item.age < Bullets.shortFuse) item.age = Bullets.shortFuse;
        break;
    case Gift:
        item.Become(GiftBurst);
        Framework::PlaySe(&Framework::Rc::bell02);
        break;
    default:
        break;
    }
}

BulletEntity BulletPool::At(int index) const {
    if (index < 0) index = 0;
    if (index > Size - 1) index = Size - 1;
    return items[index];
}

}  // namespace Game
