// One person: walking, floating away with a gift or spinning away from an explosion.
#include "world/Person.h"

#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "world/Fixed.h"
#include "world/Stage.h"

namespace Game {

namespace {

// A full turn takes about 21 frames.
constexpr double SpinPerFrame = 0.3; // radians
constexpr int RowCells = 4;          // cells per figure row
// Columns 0 to 2 of a row are indexed by relation, so this is the one after them.
constexpr int GiftColumn = 3;

}  // namespace

PersonEntity::PersonEntity() { Reset(); }

int PersonEntity::Reset() {
    TakeBody(Persons.body);
    ComeToRest();
    // Set after ComeToRest, which centres the picture on the position and would undo it.
    drawOffsetY = Persons.drawOffsetY;
    stepHeightGround = Persons.stepHeightGround;
    stepHeightAir = Persons.stepHeightAir;
    walking = false;
    blownUp = false;
    walkSpeed = WalkSpeedByRelation[Single];
    partner = -1;
    return 0;
}

int PersonEntity::Start(std::int32_t px, std::int32_t py, bool figureArg) {
    // Also clears what an earlier person left in this slot, such as partner and blownUp. relation
    // and figure are not part of Reset and are set below.
    Reset();
    x = Fixed::WithPixel(x, px);
    y = Fixed::WithPixel(y, py);
    facingLeft = Platform::RandomInt(1) > 0;
    speedX = 0;
    relation = Single;
    figure = figureArg;
    active = true;
    walking = true;
    walkSpeed = WalkSpeedByRelation[Single];
    return 0;
}

int PersonEntity::Update() {
    if (!active) return 0;

    // A person who took a gift floats up; everyone else falls.
    speedY += (walking || blownUp) ? Gravity : -Gravity;

    if (walking) {
        // onGround still holds the result of an earlier move here. Walkers get their sideways
        // speed anew every frame, so a speedX given from outside lasts only for those who no
        // longer walk.
        speedX = onGround ? 2 * walkSpeed : walkSpeed;
        if (facingLeft) speedX = -speedX;
    }
    LimitSpeed();

    if (walking) {
        MoveWithCollision();
    } else {
        // Without the tile collision, floating and blown-up persons pass through roofs and walls.
        x += speedX;
        y += speedY;
    }

    const std::int32_t pixelY = Fixed::ToPixel(y);
    const bool belowMap = CurrentStage != nullptr && pixelY > CurrentStage->pixelHeight + LeaveMapMargin;
    // The upper limit catches those who float away and the lower one those who fall out of the
    // map. Age removes walkers only; the others stay until they leave the map.
    if (pixelY < -LeaveMapMargin || belowMap || (walking && age > Persons.walkingLifetime)) {
        active = false;
    }
    age += 1;
    return 0;
}

int PersonEntity::Draw() {
    if (!active) return 0;
    const int a = age;

    // Old walkers and anyone reached by a gift or an explosion blink in 4-frame steps.
    if ((a > Persons.oldAgeBlink || !walking) && (a / 4) % 2 != 1) return 0;

    // Row 0 holds cells 0 to 3 and row 1 cells 4 to 7; a person with figure false and a broken
    // heart shows cell 6.
    int cell = figure ? 0 : RowCells;
    double angle = 0.0;
    bool fading = false;
    if (walking) {
        cell += relation;
    } else if (blownUp) {
        // The facing picks the direction of the spin; at age 10 the angle is 3 radians either way.
        angle = facingLeft ? a * -SpinPerFrame : a * SpinPerFrame;
    } else {
        cell += GiftColumn;
        fading = true;
        // Opacity falls by 4 a frame: 256 at age 0, 128 at age 32, 0 at age 64.
        Platform::SetBlendMode(Platform::BlendAlpha, 4 * (64 - a));
    }

    Platform::DrawImageRotated(DrawCentreX(), DrawCentreY(), drawScale, angle, Framework::Rc::person[cell].handle,
                               true, false);
    // The blend mode outlives the call, so it is put back or whatever is drawn next would fade
    // too.
    if (fading) Platform::SetBlendMode(Platform::BlendNone, 0);
    return 0;
}

}  // namespace Game
