#include "world/DropForecast.h"

#include "world/Fixed.h"

namespace Game {

namespace {

// The pool's first free slot, where the next drop goes; null when all are in use.
const BulletEntity* FreeSlot(const BulletPool& pool) {
    for (const BulletEntity& candidate : pool.items) {
        if (!candidate.active) return &candidate;
    }
    return nullptr;
}

// The drop's copy, launched as the pool would launch it; false with no slot free.
bool LaunchCopy(const BulletPool& pool, const Actor& player, BulletKind kind, BulletEntity& item) {
    const BulletEntity* slot = FreeSlot(pool);
    if (slot == nullptr) return false;
    item = *slot;
    PrepareLaunch(item, player, kind, pool.launchFactor);
    item.active = true;
    return true;
}

// Where the copy is now, `frame` updates after the drop.
Landing FoundAt(const BulletEntity& item, int frame) {
    Landing landing;
    landing.found = true;
    landing.x = Fixed::ToPixel(item.x);
    landing.y = Fixed::ToPixel(item.y);
    landing.frames = frame;
    return landing;
}

}  // namespace

Landing ForecastLanding(const BulletPool& pool, const Actor& player, BulletKind kind) {
    BulletEntity item;
    if (!LaunchCopy(pool, player, kind, item)) return Landing{};
    // A bomb explodes (with its sound) on the update after its age passes the lifetime, so the
    // copy stops before that; a gift ends quietly, but no sooner.
    const int lastUpdate = BulletKinds[kind].lifetime;
    for (int frame = 1; frame <= lastUpdate; ++frame) {
        item.Update();
        if (!item.active) return Landing{};
        if (TouchedTile(item)) return FoundAt(item, frame);
    }
    return Landing{};
}

Landing ForecastBlast(const BulletPool& pool, const Actor& player) {
    BulletEntity item;
    if (!LaunchCopy(pool, player, Bomb, item)) return Landing{};
    const int lastUpdate = BulletKinds[Bomb].lifetime + 2;
    for (int frame = 1; frame <= lastUpdate; ++frame) {
        if (item.age > BulletKinds[Bomb].lifetime) {
            // This update explodes it, where its movement leaves it.
            return item.Move() ? FoundAt(item, frame) : Landing{};
        }
        item.Update();
        if (!item.active) return Landing{};
    }
    return Landing{};
}

}  // namespace Game
