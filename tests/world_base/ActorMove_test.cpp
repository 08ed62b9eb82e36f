// MoveWithCollision: attempts and retries, bounce, turning at walls, stuck actors, steps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/TestMap.h"
#include "world/Fixed.h"
#include "world_base/TestActors.h"

using TestSupport::TestStage;
using WorldBaseTest::BoxActor;
using WorldBaseTest::ProbeActor;
using Queries = std::vector<std::pair<std::int32_t, std::int32_t>>;

namespace {

const std::vector<std::string> FloorAndCeiling = {
    "##########",
    "..........",
    "..........",
    "##########",
};

TEST(ActorMove, BlockedSpeedBouncesTruncatedTowardZero) {
    struct Case {
        const char* name;
        std::int32_t y;  // subpixels; the 16 x 16 box rests on the floor at pixel 88, under the ceiling at 40
        std::int32_t speedY;
        double bounce;
        std::int32_t expectedSpeedY;
        bool blockedTop;
        bool blockedBottom;
    };
    const Case cases[] = {
        {"falling 1000, bounce 0.5", 88 * 256, 1000, 0.5, -500, false, true},
        {"falling 1000, bounce 0", 88 * 256, 1000, 0.0, 0, false, true},
        {"falling 33 across a pixel", 88 * 256 + 255, 33, 0.5, -16, false, true},
        {"rising 33 into the ceiling", 40 * 256, -33, 0.5, 16, true, false},
        {"rising 1000, bounce 1", 40 * 256, -1000, 1.0, 1000, true, false},
    };
    for (const Case& c : cases) {
        TestStage stage(FloorAndCeiling);
        BoxActor actor(100, 0, 16, 16);
        actor.y = c.y;
        actor.speedY = c.speedY;
        actor.bounce = c.bounce;
        EXPECT_EQ(actor.MoveWithCollision(), 0) << c.name;
        EXPECT_EQ(actor.speedY, c.expectedSpeedY) << c.name;
        EXPECT_EQ(actor.y, c.y) << c.name << ": every attempt was blocked";
        EXPECT_EQ(actor.blockedTop, c.blockedTop) << c.name;
        EXPECT_EQ(actor.blockedBottom, c.blockedBottom) << c.name;
        EXPECT_EQ(actor.onGround, c.blockedBottom) << c.name;
        EXPECT_FALSE(actor.blockedLeft || actor.blockedRight) << c.name;
    }
}

TEST(ActorMove, FreeMoveAddsTheSpeedAndClearsTheFlags) {
    TestStage stage(FloorAndCeiling);
    BoxActor actor(100, 60, 16, 16);
    actor.onGround = true;
    actor.blockedLeft = true;
    actor.speedX = -300;
    actor.speedY = 700;
    EXPECT_EQ(actor.MoveWithCollision(), 0);
    EXPECT_EQ(actor.x, 100 * 256 - 300);
    EXPECT_EQ(actor.y, 60 * 256 + 700);
    EXPECT_EQ(actor.speedX, -300);
    EXPECT_EQ(actor.speedY, 700);
    EXPECT_FALSE(actor.onGround || actor.blockedLeft || actor.blockedRight || actor.blockedTop || actor.blockedBottom);
}

// Each tile query of a move is one hit-box query; the probe lists their displacements.
TEST(ActorMove, HorizontalRetriesShrinkToWholePixelsRoundingDown) {
    struct Case {
        std::int32_t speedX;
        int gap;  // whole pixels between the box and the wall in the direction of motion
        Queries attempts;
        std::int32_t moved;
    };
    const Case cases[] = {
        {-700, 0, {{-700, 0}, {-512, 0}, {-256, 0}}, 0},
        {-700, 1, {{-700, 0}, {-512, 0}, {-256, 0}}, -256},
        {-700, 2, {{-700, 0}, {-512, 0}}, -512},
        {-700, 3, {{-700, 0}}, -700},
        {700, 0, {{700, 0}, {256, 0}}, 0},
        {700, 1, {{700, 0}, {256, 0}}, 256},
        {700, 2, {{700, 0}}, 700},
        {1000, 0, {{1000, 0}, {512, 0}, {256, 0}}, 0},
        {300, 0, {{300, 0}}, 0},
        {-300, 0, {{-300, 0}, {-256, 0}}, 0},
        {-256, 0, {{-256, 0}}, 0},
        {256, 0, {{256, 0}}, 0},
    };
    for (const Case& c : cases) {
        // Wall at column 4 (x 128..160); the actor approaches it from the left or the right.
        TestStage stage({"....#.....", "....#.....", "....#....."});
        const int centreX = c.speedX > 0 ? 120 - c.gap : 168 + c.gap;
        ProbeActor actor(centreX, 48, 16, 16);
        actor.speedX = c.speedX;
        actor.MoveWithCollision();
        Queries expected = {{0, 0}};  // the stuck test comes first
        expected.insert(expected.end(), c.attempts.begin(), c.attempts.end());
        EXPECT_EQ(actor.queries, expected) << "speed " << c.speedX << " gap " << c.gap;
        EXPECT_EQ(actor.x - centreX * 256, c.moved) << "speed " << c.speedX << " gap " << c.gap;
        const bool blocked = c.attempts.size() > 1 || c.moved == 0;
        EXPECT_EQ(actor.blockedRight, blocked && c.speedX > 0) << "speed " << c.speedX << " gap " << c.gap;
        EXPECT_EQ(actor.blockedLeft, blocked && c.speedX < 0) << "speed " << c.speedX << " gap " << c.gap;
    }
}

TEST(ActorMove, VerticalRetriesShrinkTheSameWay) {
    TestStage stage(FloorAndCeiling);
    ProbeActor falling(100, 88, 16, 16);
    falling.speedY = 1000;
    falling.MoveWithCollision();
    EXPECT_EQ(falling.queries, (Queries{{0, 0}, {0, 1000}, {0, 512}, {0, 256}}));

    ProbeActor rising(100, 41, 16, 16);  // one pixel below the ceiling
    rising.speedY = -700;
    rising.MoveWithCollision();
    EXPECT_EQ(rising.queries, (Queries{{0, 0}, {0, -700}, {0, -512}, {0, -256}}));
    EXPECT_EQ(rising.y, 41 * 256 - 256);
    EXPECT_TRUE(rising.blockedTop);
}

TEST(ActorMove, StandingStillAsksOnlyTheStuckTest) {
    TestStage stage(FloorAndCeiling);
    ProbeActor actor(100, 88, 16, 16);
    actor.onGround = true;
    EXPECT_EQ(actor.MoveWithCollision(), 0);
    EXPECT_EQ(actor.queries, (Queries{{0, 0}}));
    EXPECT_FALSE(actor.onGround) << "no move down, so not blocked below";
}

TEST(ActorMove, WallsTurnTheActorAround) {
    struct Case {
        std::int32_t speedX;
        bool facingBefore;
        bool facingAfter;
        std::int32_t speedAfter;
    };
    const Case cases[] = {
        {700, false, true, -350},  // into the wall on the right: faces left, bounces back
        {700, true, true, -350},
        {-700, true, false, 350},  // into the wall on the left: faces right
        {-700, false, false, 350},
    };
    for (const Case& c : cases) {
        TestStage stage({"....#.....", "....#.....", "....#....."});
        BoxActor actor(c.speedX > 0 ? 120 : 168, 48, 16, 16);
        actor.speedX = c.speedX;
        actor.bounce = 0.5;
        actor.facingLeft = c.facingBefore;
        actor.MoveWithCollision();
        EXPECT_EQ(actor.facingLeft, c.facingAfter) << c.speedX;
        EXPECT_EQ(actor.speedX, c.speedAfter) << c.speedX;
    }
    TestStage open({"..........", "..........", ".........."});
    BoxActor free(100, 48, 16, 16);
    free.speedX = 700;
    free.facingLeft = true;
    free.MoveWithCollision();
    EXPECT_TRUE(free.facingLeft) << "an unblocked move keeps the heading";
}

TEST(ActorMove, StuckActorMovesOutOnePixelRightPerFrame) {
    // Solid x 96..160 in row 1; a 16-wide box is free once its centre reaches 168.
    TestStage stage({"..........", "...##.....", ".........."});
    BoxActor actor(100, 48, 16, 16);
    actor.x += 37;  // the fraction survives
    actor.facingLeft = true;
    actor.bounce = 0.5;
    int stuckFrames = 0;
    while (actor.MoveWithCollision() == -1) {
        ++stuckFrames;
        ASSERT_LE(stuckFrames, 100);
        EXPECT_EQ(actor.x, (100 + stuckFrames) * 256 + 37);
        EXPECT_EQ(actor.speedX, 0);
        EXPECT_EQ(actor.speedY, 0);
        EXPECT_TRUE(actor.blockedLeft && actor.blockedRight && actor.blockedTop && actor.blockedBottom);
        EXPECT_TRUE(actor.onGround);
        EXPECT_TRUE(actor.facingLeft);
        actor.speedX = -500;  // whatever the speed, a stuck actor only slides right
        actor.speedY = 300;
    }
    EXPECT_EQ(stuckFrames, 68);
    // The first free frame is a normal move: blocked by the wall on the left, bounced, turned.
    EXPECT_EQ(actor.x, 168 * 256 + 37);
    EXPECT_EQ(actor.y, 48 * 256 + 300);
    EXPECT_TRUE(actor.blockedLeft);
    EXPECT_EQ(actor.speedX, 250);
    EXPECT_FALSE(actor.facingLeft);
}

TEST(ActorMove, StepLiftsTheMoveAndSkipsTheVerticalPart) {
    struct Case {
        const char* row;  // the row the walker walks in, above whole-tile ground
        int centreX;
        std::int32_t speedX;
        bool onGroundBefore;
        std::int32_t speedXAfter;
    };
    const Case cases[] = {
        {"....g.", 120, 256, true, 128},     // on the ground: speed halved
        {"....g.", 120, 256, false, 256},    // in the air: kept
        {".g....", 72, -257, true, -128},    // halving truncates toward zero
        {"....g.", 120, 700, true, 350},
    };
    for (const Case& c : cases) {
        TestStage stage({"......", c.row, "######"});
        BoxActor walker(c.centreX, 56, 16, 16);
        walker.stepHeightGround = 4;
        walker.stepHeightAir = 4;
        walker.onGround = c.onGroundBefore;
        walker.speedX = c.speedX;
        walker.speedY = 512;
        EXPECT_EQ(walker.MoveWithCollision(), 0) << c.row << " " << c.speedX;
        EXPECT_EQ(walker.x, c.centreX * 256 + c.speedX) << c.row << " " << c.speedX;
        EXPECT_EQ(walker.y, 56 * 256 - 1024) << "lifted by 4 pixels, no fall this frame";
        EXPECT_EQ(walker.speedX, c.speedXAfter) << c.row << " " << c.speedX;
        EXPECT_EQ(walker.speedY, 512);
        EXPECT_FALSE(walker.onGround);
        EXPECT_FALSE(walker.blockedBottom || walker.blockedLeft || walker.blockedRight);
    }
}

// The lift offered during a blocked attempt is kept for the later attempts of the same move.
// With tiles one pixel wide (a tile's box is centred on its column's left edge, w/2 being 0),
// the first attempt (3 pixels) reaches both the low step in column 20 and the wall in column 21
// behind it: the step offers its lift before the wall blocks. The retry (1 pixel) is free of
// both, and the lift offered earlier still applies.
TEST(ActorMove, LiftOfferedByABlockedAttemptAppliesToTheNextOne) {
    std::string row(40, '.');
    row[20] = 'g';  // code 31: the lower 4 pixels of its tile
    row[21] = '#';
    TestStage stage({std::string(40, '.'), row, std::string(40, '#')}, {}, 1, 32);
    ProbeActor walker(10, 56, 16, 16);  // box x 2..18, resting on the ground at 64
    walker.x += 255;                    // 255 + 700 reaches 3 pixels further, 255 + 256 one
    walker.stepHeightGround = 4;
    walker.onGround = true;
    walker.bounce = 0.5;
    walker.speedX = 700;
    walker.speedY = 300;
    EXPECT_EQ(walker.MoveWithCollision(), 0);
    EXPECT_EQ(walker.queries, (Queries{{0, 0}, {700, 0}, {256, 0}}));
    EXPECT_EQ(walker.x, 10 * 256 + 255 + 256);
    EXPECT_EQ(walker.y, 56 * 256 - 1024) << "lifted by the step, no vertical part";
    EXPECT_TRUE(walker.blockedRight);
    EXPECT_TRUE(walker.facingLeft);
    EXPECT_FALSE(walker.onGround);
    EXPECT_EQ(walker.speedX, -175) << "halved on the ground to 350, then bounced off the wall";
    EXPECT_EQ(walker.speedY, 300);
}

TEST(ActorMove, TooHighStepBlocksAndTheFallGoesOn) {
    TestStage stage({"......", "....d.", "######"});
    BoxActor walker(120, 50, 16, 16);  // 6 pixels above the ground
    walker.stepHeightGround = 4;
    walker.stepHeightAir = 4;
    walker.speedX = 256;
    walker.speedY = 512;
    walker.MoveWithCollision();
    EXPECT_EQ(walker.x, 120 * 256);
    EXPECT_EQ(walker.y, 50 * 256 + 512);
    EXPECT_TRUE(walker.blockedRight);
    EXPECT_TRUE(walker.facingLeft);
    EXPECT_FALSE(walker.onGround);
}

TEST(ActorMove, OneWayPlatformCarriesAFallingActor) {
    TestStage stage({"......", "......", "..==..", "......"});
    BoxActor actor(80, 56, 16, 16);  // bottom at 64, the platform's top
    actor.speedY = 600;
    actor.MoveWithCollision();
    EXPECT_EQ(actor.y, 56 * 256);
    EXPECT_TRUE(actor.onGround);

    BoxActor rising(80, 80, 16, 16);  // inside the platform from below: not stuck, rises through
    rising.speedY = -600;
    EXPECT_EQ(rising.MoveWithCollision(), 0);
    EXPECT_EQ(rising.y, 80 * 256 - 600);
    EXPECT_FALSE(rising.blockedTop);
}

}  // namespace
