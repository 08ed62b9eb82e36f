// The fixed pool of gifts and bombs: launching from the sleigh and setting bullets off.
#include "world/Bullet.h"

#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "world/Fixed.h"

namespace Game {

namespace {

constexpr int BombThrowSpeed = 768;  // extra downward speed of a bomb
constexpr int ShortFuseAge = 170;    // a detonated bomb's age jumps here: 11 frames of fuse left

}  // namespace

void BulletPool::LaunchGift(const Actor& player) { Launch(player, Gift); }

void BulletPool::LaunchBomb(const Actor& player) { Launch(player, Bomb); }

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

        const std::int32_t sx = static_cast<std::int32_t>(player.speedX * launchFactor);
        std::int32_t sy = static_cast<std::int32_t>(player.speedY * launchFactor);
        if (launchKind == Bomb) sy += BombThrowSpeed;

        item->Reset();
        item->x = Fixed::WithPixel(item->x, Fixed::ToPixel(player.x));
        item->y = Fixed::WithPixel(item->y, Fixed::ToPixel(player.y));
        item->speedX = sx;
        item->speedY = sy;
        item->kind = launchKind;
        item->variant = Platform::RandomInt(3);
        item->active = true;
    }
}

void BulletPool::Detonate(int index) {
    if (index < 0 || index >= Size) return;
    BulletEntity& item = items[index];
    switch (item.kind) {
    case Bomb:
        if (item.age < ShortFuseAge) item.age = ShortFuseAge;
        break;
    case Gift:
        item.drawScale = 2.0;
        item.hitWidth = 96;
        item.hitHeight = 96;
        item.speedX = 0;
        item.speedY = 0;
        item.kind = GiftBurst;
        item.age = 0;
        item.active = true;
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
