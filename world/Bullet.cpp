// One gift or bomb: falling, bouncing, exploding or bursting, and its pictures.
#include "world/Bullet.h"

#include <initializer_list>

#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "world/Fixed.h"
#include "world/Stage.h"

namespace Game {

namespace {

// Runs an item through states held in kind and age. Update moves it, then compares age with its
// kind's lifetime and either turns a bomb into an explosion through Become or clears active. Draw
// changes nothing and picks its picture from kind, age and variant. Both skip an inactive item.
constexpr int BombWarningAge = 120;  // the bomb switches to its warning pictures after this
constexpr int GiftBlinkAge = 180;    // an old gift blinks after this
constexpr int MaxRingRadius = 64;

constexpr int BombCell = 0;
constexpr int BombWarningCell = 2;
constexpr int GiftCell = 4;
constexpr int BlastCells = 8;

}  // namespace

BulletEntity::BulletEntity() { Reset(); }

int BulletEntity::Reset() {
    bounce = Bullets.bounce;
    TakeBody(Bullets.body);
    ComeToRest();
    return 0;
}

// Position, speed limits and variant are kept. newKind indexes the tuning table unchecked, so it
// must be a real kind.
void BulletEntity::Become(BulletKind newKind) {
    drawScale = BulletKinds[newKind].drawScale;
    hitWidth = BulletKinds[newKind].hitSize;
    hitHeight = BulletKinds[newKind].hitSize;
    speedX = 0;
    speedY = 0;
    kind = newKind;
    age = 0;
    active = true;
}

bool BulletEntity::Move() {
    if (kind >= 0 && kind < BulletKindCount && BulletKinds[kind].falls) {
        speedY += Gravity;
        LimitSpeed();
        MoveWithCollision();
        // Whole-number division lets it stop fully: 10, 7, 5, 3, 2, 1, 0.
        if (onGround) speedX = (speedX * 3) / 4;  // rolling friction
    }

    if (CurrentStage != nullptr && Fixed::ToPixel(y) > CurrentStage->pixelHeight + LeaveMapMargin) {
        active = false;
        // Update returns early on false, so this frame's ageing is done here.
        age += 1;
        return false;
    }
    return true;
}

int BulletEntity::Update() {
    if (!active) return 0;
    if (!Move()) return 0;

    switch (kind) {
    case Bomb:
        // Tested before age grows: with a lifetime of 100, a bomb launched at age 0 explodes in
        // update 102.
        if (age > BulletKinds[Bomb].lifetime) {
            Become(Explosion);
            Framework::PlaySe(&Framework::Rc::bom27_a);
        }
        break;
    case Explosion:
    case Gift:
    case GiftBurst:
        if (age > BulletKinds[kind].lifetime) active = false;
        break;
    default:
        break;
    }
    age += 1;
    return 0;
}

int BulletEntity::Draw() {
    if (!active) return 0;
    const int a = age;
    const int cx = DrawCentreX();
    const int cy = DrawCentreY();

    int cell = -1;
    const Framework::Rc::ImageCell* picture = Framework::Rc::bullet;
    switch (kind) {
    case Bomb:
        cell = (a <= BombWarningAge ? BombCell : BombWarningCell) + (a / 4) % 2;
        break;
    case Explosion:
        // Two frames per cell; from age 16 nothing is drawn.
        if (a / 2 < BlastCells) {
            picture = Framework::Rc::blast;
            cell = a / 2;
        }
        break;
    case Gift:
        // The double remainder keeps a negative variant in range: -1 gives 3, so cell 7.
        if (a <= GiftBlinkAge || (a / 4) % 2 == 1) cell = GiftCell + ((variant % 4) + 4) % 4;
        break;
    case GiftBurst: {
        const unsigned white = Platform::MakeColor(255, 255, 255);
        // The rings vanish fastest first, after ages 16, 21 and 32.
        for (int speed : {4, 3, 2}) {
            const int radius = speed * a;
            if (radius <= MaxRingRadius) Platform::DrawCircleShape(cx, cy, radius, white, false);
        }
        break;
    }
    default:
        break;
    }
    if (cell >= 0) Platform::DrawImageRotated(cx, cy, drawScale, 0.0, picture[cell].handle, true, false);
    return 0;
}

}  // namespace Game
