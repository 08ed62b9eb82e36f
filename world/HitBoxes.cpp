// Reading an actor's hit boxes once for a collision pass.
#include "world/HitBoxes.h"

#include "world/Actor.h"

namespace Game {

void ReadHitBoxes(const Actor& actor, HitBoxSet& boxes) {
    ReadHitBoxesWith(
        [&actor](int& centreX, int& centreY, int& width, int& height, int index, bool& more, bool& moreAlt) {
            actor.GetHitBox(centreX, centreY, width, height, 0, 0, index, &more, &moreAlt);
        },
        boxes);
}

}  // namespace Game
