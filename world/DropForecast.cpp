#include "world/DropForecast.h"

#include "world/Fixed.h"

namespace Game {

Landing ForecastLanding(const BulletPool& pool, const Actor& player, BulletKind kind) {
    Landing landing;
    const BulletEntity* slot = nullptr;
    for (const BulletEntity& candidate : pool.items) {
        if (!candidate.active) {
            slot = &candidate;
            break;
        }
    }
    if (slot == nullptr) return landing;
    BulletEntity item = *slot;
    PrepareLaunch(item, player, kind, pool.launchFactor);
    item.active = true;
    // A bomb explodes (with its sound) on the update after its age passes the lifetime, so the
    // copy stops before that; a gift ends quietly, but no sooner.
    const int lastUpdate = BulletKinds[kind].lifetime;
    for (int frame = 1; frame <= lastUpdate; ++frame) {
        item.Update();
        if (!item.active) return landing;
        if (TouchedTile(item)) {
            landing.found = true;
            landing.x = Fixed::ToPixel(item.x);
            landing.y = Fixed::ToPixel(item.y);
            landing.frames = frame;
            return landing;
        }
    }
    return landing;
}

}  // namespace Game
