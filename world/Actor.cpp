// Shared mechanics of every moving actor: movement through the tile map, hit boxes, speed limits.
#include "world/Actor.h"

#include "world/Fixed.h"
#include "world/Stage.h"
#include "world/TileCollision.h"
#include "world/WorldContext.h"

namespace Game {

namespace {

// The next, smaller attempt after a blocked move: one pixel less, then down to a whole pixel
// (rounding toward minus infinity, so 700 -> 256 -> 0 but -700 -> -512 -> -256 -> 0).
std::int32_t ShrinkAttempt(std::int32_t amount) {
    if (amount < -Fixed::One) {
        amount += Fixed::One;
    } else if (amount > Fixed::One) {
        amount -= Fixed::One;
    } else {
        // One pixel or less is given up, so the amount reaches 0 and ends the caller's loop.
        amount = 0;
    }
    return Fixed::FloorToPixel(amount);
}

// A blocked speed component after the bounce: -trunc(speed x bounce).
std::int32_t Bounced(std::int32_t speed, double bounce) {
    // With speed 5 and bounce 0.5, 2.5 is cut to 2 and the result is -2; a bounce of 0 stops that
    // component.
    return -static_cast<std::int32_t>(speed * bounce);
}

}  // namespace

int Actor::Update() {
    if (!active) return -1;
    ++age;
    return 0;
}

int Actor::MoveWithCollision() {
    // Horizontal movement is settled first, and the vertical part then starts from the new x. Only
    // these copies shrink; speedX and speedY stay whole for the bounce.
    std::int32_t dx = speedX;
    std::int32_t dy = speedY;
    blockedLeft = false;
    blockedRight = false;
    blockedTop = false;
    blockedBottom = false;

    // Caught inside a wall: move out one pixel to the right per frame.
    if (CollideWithTiles(*this, 0, 0, nullptr)) {
        x += Fixed::One;
        speedX = 0;
        speedY = 0;
        blockedLeft = true;
        blockedRight = true;
        blockedTop = true;
        blockedBottom = true;
        onGround = true;
        return -1;
    }

    // Set once: a lift offered by an earlier blocked attempt still applies to a later one.
    std::int32_t stepUp = 0;
    bool lifted = false;
    while (dx != 0) {
        // The first free attempt is taken. With 700 blocked and 256 free, x moves 256 and
        // blockedRight stays set, so the speed still bounces.
        if (!CollideWithTiles(*this, dx, 0, &stepUp)) {
            x += dx;
            if (stepUp != 0) {
                y += stepUp;
                // onGround still holds its value from before this call, as it is renewed only
                // after both loops: a lift from the ground halves the speed, a lift in the air
                // does not.
                if (onGround) speedX /= 2;
                lifted = true;
            }
            break;
        }
        if (dx < 0) {
            blockedLeft = true;
        } else {
            blockedRight = true;
        }
        dx = ShrinkAttempt(dx);
    }

    // A lifted move skips the vertical part of this frame.
    while (!lifted && dy != 0) {
        if (!CollideWithTiles(*this, 0, dy, nullptr)) {
            y += dy;
            break;
        }
        if (dy < 0) {
            blockedTop = true;
        } else {
            blockedBottom = true;
        }
        dy = ShrinkAttempt(dy);
    }

    // Needs a blocked downward attempt in this very call: with speedY 0, or after a lift, the
    // actor counts as airborne.
    onGround = blockedBottom;
    if (blockedRight || blockedLeft) speedX = Bounced(speedX, bounce);
    if (blockedTop || blockedBottom) speedY = Bounced(speedY, bounce);
    if (blockedRight) {
        facingLeft = true;
    } else if (blockedLeft) {
        facingLeft = false;
    }
    return 0;
}

bool Actor::IsOnScreen(bool checkTop, bool checkBottom, bool checkLeft, bool checkRight, int growWidth,
                       int growHeight) const {
    int centreX = 0;
    int centreY = 0;
    int width = 0;
    int height = 0;
    // Only hit box 0 is tested. Growth is shared by both sides, and touching an edge still counts
    // as on screen: width 32 at centreX -16 gives 0 and passes, -17 gives -1 and fails.
    GetHitBox(centreX, centreY, width, height, 0, 0, 0, nullptr, nullptr);
    width += growWidth;
    height += growHeight;
    if (checkTop && centreY + height / 2 < 0) return false;
    if (checkBottom && centreY - height / 2 > Context.screenHeight) return false;
    if (checkLeft && centreX + width / 2 < 0) return false;
    if (checkRight && centreX - width / 2 > Context.screenWidth) return false;
    return true;
}

// The limits are stored as positive sizes; negative y is upward, so maxSpeedUp is negated.
void Actor::LimitSpeed() {
    if (speedX > maxSpeedX) {
        speedX = maxSpeedX;
    } else if (speedX < -maxSpeedX) {
        speedX = -maxSpeedX;
    }
    if (speedY > maxSpeedDown) {
        speedY = maxSpeedDown;
    } else if (speedY < -maxSpeedUp) {
        speedY = -maxSpeedUp;
    }
}

int Actor::DrawCentreX() const {
    return Fixed::ToPixel(x) + ScrollOffset.x + static_cast<int>(drawOffsetX * drawScale);
}

int Actor::DrawCentreY() const {
    return Fixed::ToPixel(y) + ScrollOffset.y + static_cast<int>(drawOffsetY * drawScale);
}

// Tries the boxes of both actors pair by pair until two meet. An actor's list ends at the first
// box that sets neither flag, and that box is compared too, since the flags are read after the
// test.
bool ActorsOverlap(const Actor& a, const Actor& b) {
    for (int i = 0; i < MaxHitBoxes; ++i) {
        int ax = 0, ay = 0, aw = 0, ah = 0;
        bool aMore = false;
        bool aMoreAlt = false;
        a.GetHitBox(ax, ay, aw, ah, 0, 0, i, &aMore, &aMoreAlt);
        for (int j = 0; j < MaxHitBoxes; ++j) {
            int bx = 0, by = 0, bw = 0, bh = 0;
            bool bMore = false;
            bool bMoreAlt = false;
            b.GetHitBox(bx, by, bw, bh, 0, 0, j, &bMore, &bMoreAlt);
            if (BoxesOverlap(ax, ay, aw, ah, bx, by, bw, bh)) return true;
            if (!bMore && !bMoreAlt) break;
        }
        if (!aMore && !aMoreAlt) break;
    }
    return false;
}

// The current speed is not cut to the new limits here; that waits for LimitSpeed.
void Actor::TakeBody(const BodyTuning& body) {
    drawScale = body.drawScale;
    maxSpeedX = body.maxSpeedX;
    maxSpeedUp = body.maxSpeedUp;
    maxSpeedDown = body.maxSpeedDown;
    hitWidth = body.hitWidth;
    hitHeight = body.hitHeight;
}

void Actor::ComeToRest() {
    hitOffsetX = 0;
    hitOffsetY = 0;
    speedX = 0;
    speedY = 0;
    age = 0;
    drawOffsetX = 0;
    drawOffsetY = 0;
    active = false;
    facingLeft = false;
    onGround = false;
    // The position keeps what FractionOnly leaves of it, unlike the speeds and offsets, which go
    // to zero.
    x = Fixed::FractionOnly(x);
    y = Fixed::FractionOnly(y);
}

}  // namespace Game
