// Reading an actor's hit boxes once for a collision pass.
#include "world/HitBoxes.h"

namespace Game {

// The boxes ActorsOverlap visits: from the first up to the one announcing no more.
void ReadHitBoxes(const Actor& actor, HitBoxSet& boxes) {
    // Sets are reused from pass to pass, so count and bounds start afresh; if no box proves usable
    // the bounds stay empty.
    boxes.count = 0;
    boxes.boundLeft = INT_MAX;
    boxes.boundRight = INT_MIN;
    boxes.boundTop = INT_MAX;
    boxes.boundBottom = INT_MIN;
    int usableCount = 0;
    for (int i = 0; i < HitBoxSet::Capacity; ++i) {
        int centreX = 0, centreY = 0, width = 0, height = 0;
        bool more = false;
        bool moreAlt = false;
        actor.GetHitBox(centreX, centreY, width, height, 0, 0, i, &more, &moreAlt);
        // Doubling avoids halving an odd size: centre 10 and width 5 give 15 and 25, which stand
        // for 7.5 and 12.5.
        boxes.left[i] = 2 * centreX - width;
        boxes.right[i] = 2 * centreX + width;
        boxes.top[i] = 2 * centreY - height;
        boxes.bottom[i] = 2 * centreY + height;
        boxes.usable[i] = width > 0 && height > 0;
        // Unusable boxes are counted too, so that indices match those given to GetHitBox;
        // HitBoxesOverlap skips them.
        boxes.count = i + 1;
        if (boxes.usable[i]) {
            ++usableCount;
            boxes.boundLeft = boxes.left[i] < boxes.boundLeft ? boxes.left[i] : boxes.boundLeft;
            boxes.boundRight = boxes.right[i] > boxes.boundRight ? boxes.right[i] : boxes.boundRight;
            boxes.boundTop = boxes.top[i] < boxes.boundTop ? boxes.top[i] : boxes.boundTop;
            boxes.boundBottom = boxes.bottom[i] > boxes.boundBottom ? boxes.bottom[i] : boxes.boundBottom;
        }
        if (!more && !moreAlt) break;
    }
    // Two boxes of which one is usable do not count as single; they go through the box loop.
    boxes.single = boxes.count == 1 && usableCount == 1;
}

}  // namespace Game
