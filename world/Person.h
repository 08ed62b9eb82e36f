#pragma once
// The people walking below: they pair up, break up, take gifts and get blown up.
#include <cstdint>
#include "world/Actor.h"
#include "world/HitBoxes.h"

namespace Game {

struct Stage;

enum PersonRelation : std::int32_t { Single = 0, Couple = 1, BrokenHeart = 2 };
static_assert(sizeof WalkSpeedByRelation / sizeof WalkSpeedByRelation[0] == 3, "one walking speed per relation");

class PersonEntity : public Actor {
public:
    PersonEntity();
    int Reset() override;
    int Update() override;
    int Draw() override;
    int Start(std::int32_t px, std::int32_t py, bool figureArg);

    std::int32_t relation = Single;
    bool figure = false;
    bool walking = false;
    std::int32_t walkSpeed = WalkSpeedByRelation[Single];
    bool blownUp = false;
    std::int32_t partner = -1;
};

class PersonPool {
public:
    static constexpr int Size = 64;

    int Update();
    void Spawn();
    void Pair(int a, int b);
    PersonEntity At(int index) const;  // copy, index clamped into 0..63

    std::int32_t spawnTimer = 0;
    std::int32_t spawnInterval = 0;
    std::int32_t spawnBatch = 0;
    Stage* stage = nullptr;  // not owned
    PersonEntity items[Size];

private:
    HitBoxSet pairingBoxes[Size];  // boxes of the persons who may pair, read at the start of the pass
};

}  // namespace Game
