#pragma once
// Base of everything that moves in the level: fixed-point position and speed, hit box,
// movement through the tile map.
#include <cstdint>
#include "world/Fixed.h"
#include "world/TileCollision.h"
#include "world/Tuning.h"

namespace Game {

// The most hit boxes an actor may announce through GetHitBox's "more boxes" flags.
constexpr int MaxHitBoxes = 16;

class Actor {
public:
    Actor() = default;
    Actor(const Actor&) = default;
    Actor& operator=(const Actor&) = default;
    virtual ~Actor() = default;

    virtual int Reset() = 0;
    virtual int Update();  // base: -1 when inactive, else age + 1 and 0
    virtual int Draw() = 0;
    virtual int MoveWithCollision();
    virtual void GetHitBox(int& centreX, int& centreY, int& width, int& height, std::int32_t dx, std::int32_t dy,
                           int index, bool* moreBoxes, bool* moreBoxesAlt) const;
    virtual bool IsOnScreen(bool checkTop, bool checkBottom, bool checkLeft, bool checkRight, int growWidth,
                            int growHeight) const;

    std::int32_t StepHeight() const { return onGround ? stepHeightGround : stepHeightAir; }
    void LimitSpeed();
    // Screen position the pictures are drawn around (whole pixel + scroll + scaled offset).
    int DrawCentreX() const;
    int DrawCentreY() const;

    std::int32_t x = 0;
    std::int32_t y = 0;
    bool active = false;
    bool onGround = false;
    double bounce = 0.0;
    std::int32_t speedX = 0;
    std::int32_t speedY = 0;
    std::int32_t maxSpeedX = 0;
    std::int32_t maxSpeedUp = 0;
    std::int32_t maxSpeedDown = 0;
    bool blockedLeft = false;
    bool blockedRight = false;
    bool blockedTop = false;
    bool blockedBottom = false;
    bool facingLeft = false;
    std::int32_t hitWidth = 0;
    std::int32_t hitHeight = 0;
    std::int32_t hitOffsetX = 0;
    std::int32_t hitOffsetY = 0;
    std::int32_t age = 0;
    double drawScale = 1.0;
    std::int32_t drawOffsetX = 0;
    std::int32_t drawOffsetY = 0;
    std::int32_t stepHeightGround = 0;
    std::int32_t stepHeightAir = 0;

protected:
    // What every pooled actor's Reset does alike: still, unaged, inactive, facing right, in the
    // air, boxes and pictures centred on the position, whose whole-pixel part is cleared.
    void ComeToRest();
    // Picture scale, speed limits and hit box of a kind (its row in Tuning.h).
    void TakeBody(const BodyTuning& body);
};

// True when some hit box of a overlaps some hit box of b.
bool ActorsOverlap(const Actor& a, const Actor& b);

// Inline, so that tile queries (hundreds a frame) read the box without a call: out of line the
// full-pool benchmark measured 5% more instructions.
inline void Actor::GetHitBox(int& centreX, int& centreY, int& width, int& height, std::int32_t dx, std::int32_t dy,
                             int /*index: every actor has one box*/, bool* moreBoxes, bool* moreBoxesAlt) const {
    // The displacement is added in subpixels, before the conversion to whole pixels.
    centreX = Fixed::ToPixel(x + dx) + hitOffsetX;
    centreY = Fixed::ToPixel(y + dy) + hitOffsetY;
    width = hitWidth;
    height = hitHeight;
    if (moreBoxes != nullptr) *moreBoxes = false;
    if (moreBoxesAlt != nullptr) *moreBoxesAlt = false;
}

}  // namespace Game
