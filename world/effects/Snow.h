/*
 * Keeps a fixed array of flakes whose slots are reused once they leave the map; Update spawns on a
 * countdown, then moves the active ones.
 */
#pragma once
// Falling snow: decoration only, drawn additively.
#include <cstdint>
#include "world/Actor.h"

namespace Game::Effect {

class SnowEntity : public Actor {
public:
    SnowEntity();
    int Reset() override;
    int Update() override;
    int Draw() override;
};

class SnowPool {
public:
    static constexpr int Size = 256;

    int Update();
    int Draw();

    std::int32_t spawnTimer = 0;
    std::int32_t spawnInterval = 0;
    std::int32_t spawnBatch = 0;
    SnowEntity items[Size];
};

}  // namespace Game::Effect
