#pragma once
// Santa's sleigh: the one actor the player steers.
#include <cstdint>
#include "world/Actor.h"

namespace Framework { class InputControl; }

namespace Game {

class BulletPool;

class Player : public Actor {
public:
    Player();
    int Reset() override;
    int Update() override;  // a frame with no button pressed
    int Update(const Framework::InputControl& controls);  // a frame steered by these buttons
    int Draw() override;

    std::int32_t steerSpeed = Sleigh.steerSpeed;
    std::int32_t timeLeft = Sleigh.timeLeft;  // frames
    BulletPool* bullets = nullptr;  // not owned
};

// Outlines every hit box of the actor in red when the debug view is on.
void DrawHitBoxes(const Actor& actor);

}  // namespace Game
