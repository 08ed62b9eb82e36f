#pragma once
// Concrete actors for the base-class tests.
#include <cstdint>
#include <utility>
#include <vector>

#include "world/Actor.h"
#include "world/Fixed.h"

namespace WorldBaseTest {

// A plain actor with a hit box centred on its position.
class BoxActor : public Game::Actor {
public:
    BoxActor(int pixelX, int pixelY, int width, int height) {
        x = Game::Fixed::FromPixel(pixelX);
        y = Game::Fixed::FromPixel(pixelY);
        hitWidth = width;
        hitHeight = height;
        active = true;
    }
    int Reset() override { return 0; }
    int Draw() override { return 0; }
};

// Records the displacement of every hit box query, i.e. every tile query of a move.
class ProbeActor : public BoxActor {
public:
    using BoxActor::BoxActor;
    void GetHitBox(int& centreX, int& centreY, int& width, int& height, std::int32_t dx, std::int32_t dy, int index,
                   bool* moreBoxes, bool* moreBoxesAlt) const override {
        queries.emplace_back(dx, dy);
        Actor::GetHitBox(centreX, centreY, width, height, dx, dy, index, moreBoxes, moreBoxesAlt);
    }
    mutable std::vector<std::pair<std::int32_t, std::int32_t>> queries;
};

}  // namespace WorldBaseTest
