#pragma once
// Gifts and bombs and what becomes of them, in a fixed pool the player launches from.
#include <cstdint>
#include "world/Actor.h"

namespace Game {

enum BulletKind : std::int32_t { Bomb = 0, Explosion = 1, Gift = 2, GiftBurst = 3 };
constexpr int BulletKindCount = 4;
static_assert(sizeof BulletKinds / sizeof BulletKinds[0] == BulletKindCount, "one tuning row per bullet kind");

class BulletEntity : public Actor {
public:
    BulletEntity();
    int Reset() override;
    int Update() override;
    // The first part of an update: falling, with the town's tiles, and leaving the town below
    // (false then: it is gone). Draws no random number and plays nothing; the update goes on
    // from there with what the bullet's age brings (a bomb explodes, a gift ends).
    bool Move();
    int Draw() override;
    // Turns into `newKind` where it is, still and newly aged, with that kind's picture scale and
    // hit box: a bomb exploding, a gift bursting.
    void Become(BulletKind newKind);

    std::int32_t kind = Bomb;
    std::int32_t variant = 0;  // 0..3, chooses the gift's picture
};

// Sets `item` up as a `kind` just launched from the player, as BulletPool launches it: at the
// player's whole pixel, with the launch factor of its speed (a bomb thrown down as well). Draws
// no random number; the gift's picture is the pool's to choose.
void PrepareLaunch(BulletEntity& item, const Actor& player, BulletKind kind, double launchFactor);

class BulletPool {
public:
    static constexpr int Size = 64;

    void LaunchGift(const Actor& player);
    void LaunchBomb(const Actor& player);
    void Detonate(int index);
    BulletEntity At(int index) const;  // copy, index clamped into 0..63

    double launchFactor = 0.2;
    std::int32_t launchCount = 1;
    BulletEntity items[Size];

private:
    void Launch(const Actor& player, BulletKind kind);
};

}  // namespace Game
