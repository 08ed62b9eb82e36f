// Santa's sleigh: steering, launching and drawing.
#include "world/Player.h"

#include <cstdint>
#include <cstdlib>

#include "framework/InputControl.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Stage.h"
#include "world/WorldContext.h"

namespace Game {

namespace {

// Non-negative remainder, so the animation never picks a cell below 0.
std::int64_t PositiveMod(std::int64_t value, std::int64_t divisor) {
    // Turns one frame's buttons into speeds, launches drops, then moves the sleigh through the
    // tile collision shared by the actors. The speeds are set afresh from the buttons and the
    // facing while the sleigh is active, so the order is steer, launch, limit, move. Drawing
    // animates by the global frame counter, not by age, and changes the platform's blend and
    // brightness, which it puts back before the sleigh's pictures.
    const std::int64_t rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

}  // namespace

Player::Player() {
    // Reset goes first because it keeps the fraction of x and y, which the constructor then
    // clears.
    Reset();
    bounce = Sleigh.bounce;
    stepHeightGround = Sleigh.stepHeight;
    stepHeightAir = Sleigh.stepHeight;
    x = 0;
    y = 0;
    age = 0;
    bullets = nullptr;
}

// Bounce, age, step heights and the bullet pool are left as they are.
int Player::Reset() {
    active = true;
    TakeBody(Sleigh.body);
    hitOffsetX = 0;
    hitOffsetY = 0;
    drawOffsetX = 0;
    drawOffsetY = 0;
    speedX = 0;
    speedY = 0;
    facingLeft = false;
    onGround = false;
    steerSpeed = Sleigh.steerSpeed;
    timeLeft = Sleigh.timeLeft;
    // The pixel part becomes 0, 1320 leaving 40, so a start position has to be set after Reset,
    // not before.
    x = Fixed::FractionOnly(x);
    y = Fixed::FractionOnly(y);
    return 0;
}

int Player::Update() { return Update(Framework::InputControl{}); }

int Player::Update(const Framework::InputControl& controls) {
    // An inactive sleigh ignores the buttons but still moves with the speeds it has, and ages.
    if (active) {
        const Framework::ButtonState* buttons = controls.buttons;

        // Climb and sink only while held; Up wins over Down.
        if (buttons[Framework::Up].down) {
            // y grows downward, so climbing is negative.
            speedY = -steerSpeed;
        } else if (buttons[Framework::Down].down) {
            speedY = steerSpeed;
        } else {
            speedY = 0;
        }

        // Only a fresh press turns; Left wins when both are pressed together.
        if (buttons[Framework::Left].phase == Framework::JustPressed) {
            facingLeft = true;
        } else if (buttons[Framework::Right].phase == Framework::JustPressed) {
            facingLeft = false;
        }

        // The sleigh never hovers: a steerSpeed of 256 asks for 512 subpixels, 2 pixels a frame,
        // before the limit. This also overwrites whatever the last move left in speedX.
        speedX = facingLeft ? -2 * steerSpeed : 2 * steerSpeed;

        // One launch per frame, the gift first; the swing sounds even when the pool is full.
        if (buttons[Framework::Button1].phase == Framework::JustPressed) {
            // The launch takes its position and speed from the sleigh, so it comes after steering
            // but before this frame's limit and move.
            if (bullets != nullptr) bullets->LaunchGift(*this);
            Framework::PlaySe(&Framework::Rc::swing32);
        } else if (buttons[Framework::Button2].phase == Framework::JustPressed) {
            if (bullets != nullptr) bullets->LaunchBomb(*this);
            Framework::PlaySe(&Framework::Rc::swing32);
        }
    }
    LimitSpeed();
    MoveWithCollision();
    age += 1;
    return 0;
}

int Player::Draw() {
    const int cx = DrawCentreX();
    const int cy = DrawCentreY();
    const std::int64_t frame = Context.frameCounter;

    // The product is 64-bit, as frame is. At a steerSpeed of 256 the cell changes every 32 frames.
    const int cell = static_cast<int>(PositiveMod(steerSpeed * frame / 8192, 2));
    int rein = static_cast<int>(drawScale * 32);
    int glow = static_cast<int>(drawScale * 40);
    if (facingLeft) {
        rein = -rein;
        glow = -glow;
    }
    int tilt = 0;
    // Only the sign of speedY counts: the reindeer dip when sinking and rise when climbing.
    if (speedY > 0) {
        tilt = static_cast<int>(drawScale * 8);
    } else if (speedY < 0) {
        tilt = -static_cast<int>(drawScale * 8);
    }

    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawLineSegment(cx, cy, cx + rein, cy + tilt, Platform::MakeColor(255, 255, 255), 1);

    // Red glow ahead of the reindeer, pulsing between 128 and 256 every 64 frames.
    const int pulse = 128 + static_cast<int>(std::llabs(PositiveMod(4 * frame, 256) - 128));
    // Frame 0 gives 256, frame 32 gives 128, frame 64 gives 256 again.
    Platform::SetBlendMode(Platform::BlendAdd, pulse);
    Platform::SetDrawBrightness(255, 0, 0);
    Platform::DrawImageRotated(cx + glow, cy + tilt, 2 * drawScale, 0.0, Framework::Rc::snow[0].handle, true,
                               facingLeft);
    // Without these resets the red additive drawing would carry over to the pictures below.
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::SetDrawBrightness(255, 255, 255);

    Platform::DrawImageRotated(cx + rein, cy + tilt, drawScale, 0.0, Framework::Rc::player2[cell].handle, true,
                               facingLeft);
    Platform::DrawImageRotated(cx, cy, drawScale, 0.0, Framework::Rc::player1[cell].handle, true, facingLeft);

    if (Context.showInfo) DrawHitBoxes(*this);
    return 0;
}

void DrawHitBoxes(const Actor& actor) {
    if (!actor.active || !Context.showInfo) return;
    const unsigned red = Platform::MakeColor(255, 0, 0);
    // The bound ends the loop even for an actor that keeps announcing more boxes.
    for (int i = 0; i < MaxHitBoxes; ++i) {
        int centreX = 0;
        int centreY = 0;
        int width = 0;
        int height = 0;
        bool more = false;
        bool moreAlt = false;
        actor.GetHitBox(centreX, centreY, width, height, 0, 0, i, &more, &moreAlt);
        const int left = ScrollOffset.x + centreX;
        const int top = ScrollOffset.y + centreY;
        // left and top hold the box's centre on screen. Halves are cut to whole pixels, so a width
        // of 15 reaches 7 to each side.
        Platform::DrawRect(left - width / 2, top - height / 2, left + width / 2, top + height / 2, red, false);
        if (!more && !moreAlt) break;
    }
}

}  // namespace Game
