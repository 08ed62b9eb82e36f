#pragma once
// Where a gift or a bomb dropped now would first touch the town: a copy launched from the
// sleigh as the pool launches one, moved with the game's own movement and tile collision until
// it is stopped by a roof, a ledge, a wall or the street. Reads the game and changes nothing;
// no random number is drawn.
#include "world/Bullet.h"

namespace Game {

struct Landing {
    bool found = false;  // false: it leaves the town or outlasts its fuse before touching
    int x = 0;           // the item's position, in whole pixels, on the frame it first touches
    int y = 0;
    int frames = 0;      // frames from the drop to that touch, counting the drop's own frame
};

// The drop would take the pool's first free slot, whose leftover fraction of a pixel the launch
// keeps; with no slot free nothing would drop.
Landing ForecastLanding(const BulletPool& pool, const Actor& player, BulletKind kind);

// Where a bomb dropped now would explode at the end of its fuse: the copy is moved with the
// bomb's own update, bounces and rolling included, up to the update in which it explodes, whose
// movement is made alone (so the explosion's sound is not played). Not found when it would leave
// the town first, or with no slot free. A blast that sets the bomb off early is not foreseen.
Landing ForecastBlast(const BulletPool& pool, const Actor& player);

// True when the item was stopped by a tile in its last move.
inline bool TouchedTile(const Actor& item) {
    return item.blockedBottom || item.blockedTop || item.blockedLeft || item.blockedRight;
}

}  // namespace Game
