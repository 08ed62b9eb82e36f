// The sleigh: steering, turning, launching and its drawing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EntityFixture.h"
#include "support/TestMap.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Player.h"
#include "world/WorldContext.h"

namespace EntityTests {
namespace {

using Framework::Button1;
using Framework::Button2;
using Framework::Down;
using Framework::Left;
using Framework::Right;
using Framework::Up;
using Game::Fixed::FromPixel;

// Open sky 20 tiles wide with a wall in column 10 (its left edge at x = 320).
const std::vector<std::string> Sky = {
    "..........#.........", "..........#.........", "..........#.........", "..........#.........",
    "..........#.........", "..........#.........", "..........#.........", "..........#.........",
};

// Fixture with one sleigh in the walled sky. The sleigh starts at (160, 128), so its 28-pixel-wide
// box covers x 146 to 174 and the wall at 320 stays out of reach unless a test moves it closer.
class PlayerTest : public EntityTest {
protected:
    // The base set-up must run first, since it starts the recording backend and gives the pictures
    // their handles. A new sleigh has no bullet pool, so the link is made here before a test can
    // launch anything.
    void SetUp() override {
        EntityTest::SetUp();
        player.bullets = &pool;
        Place(160, 128);
    }

    // Moves the centre of the sleigh to a whole pixel. Positions are fixed point with 256 units to
    // a pixel; speed, facing and age stay as they were.
    void Place(int px, int py) {
        player.x = FromPixel(px);
        player.y = FromPixel(py);
    }

    // One recorded picture call reduced to the values the tests compare. The field order must
    // match the initialiser in Images().
    struct Drawn {
        long long x;
        long long y;
        long long handle;
        bool flip;
        double scale;
    };
    // Collects the pictures drawn since the calls were last cleared, in drawing order. A test that
    // draws repeatedly has to clear the recording between draws or the counts add up.
    static std::vector<Drawn> Images() {
        std::vector<Drawn> images;
        for (const auto& call : Platform::Recording::CallsNamed("DrawImageRotated")) {
            images.push_back({call.ints.at(0), call.ints.at(1), call.ints.at(2), call.ints.at(4) != 0, call.reals.at(0)});
        }
        return images;
    }

    // The player points into the pool, so the pool is declared before it and outlives it on
    // destruction.
    TestSupport::TestStage stage{Sky};
    Game::BulletPool pool;
    Game::Player player;
};

TEST_F(PlayerTest, ConstructionAndResetGiveTheSleighsValues) {
    Game::Player fresh;
    EXPECT_TRUE(fresh.active);
    EXPECT_DOUBLE_EQ(fresh.drawScale, 2.0);
    EXPECT_EQ(fresh.maxSpeedX, 5120);
    EXPECT_EQ(fresh.maxSpeedUp, 2560);
    EXPECT_EQ(fresh.maxSpeedDown, 2560);
    EXPECT_EQ(fresh.hitWidth, 28);
    EXPECT_EQ(fresh.hitHeight, 32);
    EXPECT_EQ(fresh.steerSpeed, 512);
    EXPECT_EQ(fresh.timeLeft, 10800);
    EXPECT_EQ(fresh.bullets, nullptr);
    EXPECT_DOUBLE_EQ(fresh.bounce, 0.0);
    EXPECT_EQ(fresh.stepHeightGround, 0);
    EXPECT_EQ(fresh.stepHeightAir, 0);
    EXPECT_EQ(fresh.x, 0);
    EXPECT_EQ(fresh.age, 0);

    // Positions get a fraction below one pixel so that the test can tell a full clear from a
    // partial one: 50 * 256 + 3 = 12803.
    player.x = FromPixel(50) + 3;
    player.y = FromPixel(60) + 200;
    player.age = 77;
    player.timeLeft = 5;
    player.steerSpeed = 1;
    player.facingLeft = true;
    player.speedX = -1024;
    player.active = false;
    player.bounce = 0.25;
    player.stepHeightGround = 3;
    player.Reset();
    // Reset is not the same as constructing anew: bounce, step heights, age and the pool link
    // survive it.
    EXPECT_DOUBLE_EQ(player.bounce, 0.25);
    EXPECT_EQ(player.stepHeightGround, 3);
    // Only whole pixels are dropped from the position: 12803 leaves 3, and 60 * 256 + 200 = 15560
    // leaves 200.
    EXPECT_EQ(player.x, 3);
    EXPECT_EQ(player.y, 200);
    EXPECT_EQ(player.age, 77);
    EXPECT_EQ(player.timeLeft, 10800);
    EXPECT_EQ(player.steerSpeed, 512);
    EXPECT_FALSE(player.facingLeft);
    EXPECT_EQ(player.speedX, 0);
    EXPECT_TRUE(player.active);
    EXPECT_EQ(player.bullets, &pool);
}

// One frame of steering: the starting direction, the buttons down, and the vertical speed and
// direction expected afterwards. Held and just pressed are kept apart because climbing accepts
// both while turning needs a new press.
struct SteerCase {
    const char* name;
    bool startLeft;
    std::vector<Framework::ButtonIndex> held;
    std::vector<Framework::ButtonIndex> pressed;
    int speedY;
    bool facingLeft;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SteerCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const SteerCase& c, std::ostream* out) { *out << c.name; }

class PlayerSteerTest : public PlayerTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(PlayerSteerTest, SteersFromTheFirstInputControl) {
    const SteerCase& c = GetParam();
    player.facingLeft = c.startLeft;
    for (auto button : c.held) Hold(button);
    for (auto button : c.pressed) Press(button);
    player.Update(control);
    EXPECT_EQ(player.speedY, c.speedY);
    EXPECT_EQ(player.facingLeft, c.facingLeft);
    // The expected speed follows the direction after the update, because a turn already counts for
    // the same frame's move: from 160 * 256 = 40960 the sleigh reaches 41984 going right or 39936
    // going left.
    const int speedX = c.facingLeft ? -1024 : 1024;
    EXPECT_EQ(player.speedX, speedX);
    EXPECT_EQ(player.x, FromPixel(160) + speedX);
    EXPECT_EQ(player.y, FromPixel(128) + c.speedY);
    EXPECT_EQ(player.age, 1);
}

// When opposite buttons meet, Up wins over Down and Left over Right. The case names become part of
// the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSteerTest,
    ::testing::Values(SteerCase{"Nothing", false, {}, {}, 0, false},
                      SteerCase{"UpHeld", false, {Up}, {}, -512, false},
                      SteerCase{"DownHeld", false, {Down}, {}, 512, false},
                      SteerCase{"UpAndDownClimb", false, {Up, Down}, {}, -512, false},
                      SteerCase{"UpJustPressedCounts", false, {}, {Up}, -512, false},
                      SteerCase{"LeftPressed", false, {}, {Left}, 0, true},
                      SteerCase{"LeftAndRightPressedTurnLeft", false, {}, {Left, Right}, 0, true},
                      SteerCase{"LeftAndRightPressedWhileLeft", true, {}, {Left, Right}, 0, true},
                      SteerCase{"RightPressedTurnsBack", true, {}, {Right}, 0, false},
                      SteerCase{"RightHeldDoesNotTurn", true, {Right}, {}, 0, true},
                      SteerCase{"LeftHeldDoesNotTurn", false, {Left, Down}, {}, 512, false}),
    [](const ::testing::TestParamInfo<SteerCase>& caseInfo) { return std::string(caseInfo.param.name); });

// An inactive sleigh ignores the controls but still limits, moves with its old speed and ages.
TEST_F(PlayerTest, InactiveSleighIgnoresTheControlsButStillMoves) {
    player.active = false;
    player.speedX = 6000;  // above the limit of 5120
    player.speedY = 100;
    Hold(Up);
    Press(Left);
    Press(Button1);
    player.Update(control);
    EXPECT_EQ(player.speedX, 5120);
    EXPECT_EQ(player.speedY, 100);
    EXPECT_FALSE(player.facingLeft);
    // The limit is applied before the move, so the sleigh advances 5120 units, or 20 pixels, and
    // not the 6000 it was given. At x = 180 it is still far from the wall.
    EXPECT_EQ(player.x, FromPixel(160) + 5120);
    EXPECT_EQ(player.y, FromPixel(128) + 100);
    EXPECT_EQ(player.age, 1);
    EXPECT_FALSE(pool.items[0].active);
    EXPECT_EQ(TimesPlayed(Swing32Sound), 0);
}

TEST_F(PlayerTest, StopsClimbingAtOnceWhenReleased) {
    Hold(Up);
    player.Update(control);
    EXPECT_EQ(player.speedY, -512);
    // A held button stays down in the control until the test changes it. Vertical speed is set
    // afresh from the buttons, so it drops from -512 to 0 in one update without slowing down
    // gradually.
    ReleaseAll();
    player.Update(control);
    EXPECT_EQ(player.speedY, 0);
}

TEST_F(PlayerTest, TurnsAtAWallInTheSameFrameAndHoldingRightDoesNotTurnBack) {
    Place(304, 128);  // right edge of the box at 318, two pixels before the wall
    Hold(Right);
    player.Update(control);
    // 1024 and 768 would enter the wall; 512 just touches it.
    EXPECT_EQ(player.x, FromPixel(306));
    EXPECT_TRUE(player.blockedRight);
    // The turn comes after the blocked move. The sleigh therefore faces left already when drawn in
    // this frame, while its speed stays 0 until the next update.
    EXPECT_TRUE(player.facingLeft);
    EXPECT_EQ(player.speedX, 0);

    player.Draw();
    const auto images = Images();
    ASSERT_EQ(images.size(), 3u);
    for (const Drawn& image : images) EXPECT_TRUE(image.flip);

    player.Update(control);  // Right still held
    EXPECT_TRUE(player.facingLeft);
    // The new direction gives its speed one frame later: 1024 units are 4 pixels, from 306 back to
    // 302.
    EXPECT_EQ(player.speedX, -1024);
    EXPECT_EQ(player.x, FromPixel(302));
}

TEST_F(PlayerTest, OneLaunchPerFrameWithTheGiftWinning) {
    Press(Button1);
    Press(Button2);
    player.Update(control);
    EXPECT_TRUE(pool.items[0].active);
    EXPECT_EQ(pool.items[0].kind, Game::Gift);
    EXPECT_FALSE(pool.items[1].active);
    EXPECT_EQ(TimesPlayed(Swing32Sound), 1);

    // Button1 would otherwise still read as just pressed, and the gift would win again over the
    // bomb.
    ReleaseAll();
    Press(Button2);
    player.Update(control);
    EXPECT_TRUE(pool.items[1].active);
    EXPECT_EQ(pool.items[1].kind, Game::Bomb);
    EXPECT_EQ(pool.items[1].speedY, 768);
    EXPECT_EQ(TimesPlayed(Swing32Sound), 2);

    Hold(Button2);  // held, not pressed again: nothing
    player.Update(control);
    // Slots fill from the front and none has been freed, so a third launch would show up in slot
    // 2.
    EXPECT_FALSE(pool.items[2].active);
    EXPECT_EQ(TimesPlayed(Swing32Sound), 2);
}

TEST_F(PlayerTest, FullPoolStillSwings) {
    // Each slot is taken and marked with a kind and an age that a new gift would overwrite. The
    // swing sound thus does not depend on finding a free slot, and bullets in flight are never
    // replaced.
    for (Game::BulletEntity& item : pool.items) {
        item.active = true;
        item.kind = Game::Bomb;
        item.age = 7;
    }
    Press(Button1);
    player.Update(control);
    EXPECT_EQ(TimesPlayed(Swing32Sound), 1);
    for (const Game::BulletEntity& item : pool.items) {
        EXPECT_EQ(item.kind, Game::Bomb);
        EXPECT_EQ(item.age, 7);
    }
}

// Offsets in pixels from the sleigh's centre on the screen. The reindeer and the glow share the
// same tilt, and their horizontal offsets change sign with the direction.
struct PoseCase {
    bool facingLeft;
    int speedY;
    int reinX;
    int tilt;
    int glowX;
};

void PrintTo(const PoseCase& c, std::ostream* out) {
    *out << (c.facingLeft ? "left" : "right") << ", speedY " << c.speedY;
}

class PlayerPoseTest : public PlayerTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PlayerPoseTest, ReindeerAndGlowLeadTheSleigh) {
    const PoseCase& c = GetParam();
    Place(200, 100);
    player.facingLeft = c.facingLeft;
    player.speedY = c.speedY;
    Game::ScrollOffset = {-30, 5};
    player.Draw();
    // The scroll offset is added to the world position: 200 - 30 = 170 and 100 + 5 = 105.
    const int cx = 170;
    const int cy = 105;

    const auto lines = Platform::Recording::CallsNamed("DrawLineSegment");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ints.at(0), cx);
    EXPECT_EQ(lines[0].ints.at(1), cy);
    EXPECT_EQ(lines[0].ints.at(2), cx + c.reinX);
    EXPECT_EQ(lines[0].ints.at(3), cy + c.tilt);

    const auto images = Images();
    // Later pictures cover earlier ones, so the order matters: the sleigh comes last and lies on
    // top of the glow and the reindeer.
    ASSERT_EQ(images.size(), 3u);
    // glow, reindeer, sleigh
    EXPECT_EQ(images[0].handle, SnowImage);
    EXPECT_EQ(images[0].x, cx + c.glowX);
    EXPECT_EQ(images[0].y, cy + c.tilt);
    EXPECT_DOUBLE_EQ(images[0].scale, 4.0);
    EXPECT_EQ(images[1].handle, Player2Image);
    EXPECT_EQ(images[1].x, cx + c.reinX);
    EXPECT_EQ(images[1].y, cy + c.tilt);
    EXPECT_DOUBLE_EQ(images[1].scale, 2.0);
    EXPECT_EQ(images[2].handle, Player1Image);
    EXPECT_EQ(images[2].x, cx);
    EXPECT_EQ(images[2].y, cy);
    EXPECT_DOUBLE_EQ(images[2].scale, 2.0);
    for (const Drawn& image : images) EXPECT_EQ(image.flip, c.facingLeft);
    for (const auto& call : Platform::Recording::CallsNamed("DrawImageRotated")) {
        EXPECT_EQ(call.ints.at(3), 1);  // magenta keyed out
        EXPECT_EQ(call.reals.at(1), 0.0);
    }
}

// The tilt takes only the sign of the vertical speed: a speed of 1 gives the same 16 pixels as
// 512, and level flight gives 0.
INSTANTIATE_TEST_SUITE_P(Poses, PlayerPoseTest,
                         ::testing::Values(PoseCase{false, 512, 64, 16, 80}, PoseCase{false, 0, 64, 0, 80},
                                           PoseCase{false, -512, 64, -16, 80}, PoseCase{true, -512, -64, -16, -80},
                                           PoseCase{true, 1, -64, 16, -80}));

TEST_F(PlayerTest, DrawSetsBlendAndBrightnessInOrder) {
    Game::Context.frameCounter = 16;
    player.Draw();
    const auto calls =
        CallsOf({"SetBlendMode", "SetDrawBrightness", "DrawLineSegment", "DrawImageRotated", "DrawRect"});
    std::vector<std::string> ops;
    for (const auto& call : calls) ops.push_back(call.op);
    // No rectangle is expected although the filter lets it through, since the debug view is off.
    const std::vector<std::string> expected = {"SetBlendMode",     "DrawLineSegment",   "SetBlendMode",
                                               "SetDrawBrightness", "DrawImageRotated", "SetBlendMode",
                                               "SetDrawBrightness", "DrawImageRotated", "DrawImageRotated"};
    ASSERT_EQ(ops, expected);
    EXPECT_EQ(calls[0].ints, (std::vector<long long>{Platform::BlendNone, 0}));
    EXPECT_EQ(calls[2].ints, (std::vector<long long>{Platform::BlendAdd, 192}));
    EXPECT_EQ(calls[3].ints, (std::vector<long long>{255, 0, 0}));
    // Blend mode and brightness stay in force until changed. They must be put back after the red
    // additive glow, or the reindeer and the sleigh would be drawn that way too.
    EXPECT_EQ(calls[5].ints, (std::vector<long long>{Platform::BlendNone, 0}));
    EXPECT_EQ(calls[6].ints, (std::vector<long long>{255, 255, 255}));
    EXPECT_EQ(calls[1].ints.at(4), static_cast<long long>(Platform::MakeColor(255, 255, 255)));
    EXPECT_EQ(calls[1].ints.at(5), 1);
}

TEST_F(PlayerTest, GlowPulsesWithAPeriodOf64Frames) {
    // The strength is a straight-sided wave over the frame modulo 64: 256 - 4 * 16 = 192 on the
    // way down, 128 at frame 32, then 128 + 4 * 31 = 252 at frame 63. A cosine would give about
    // 255 there.
    const int table[][2] = {{0, 256}, {16, 192}, {32, 128}, {48, 192}, {64, 256}, {96, 128}, {63, 252}};
    for (const auto& row : table) {
        Game::Context.frameCounter = row[0];
        Platform::Recording::ClearCalls();
        player.Draw();
        const auto blends = Platform::Recording::CallsNamed("SetBlendMode");
        ASSERT_EQ(blends.size(), 3u);
        // The middle of the three blend calls belongs to the glow; the others set plain drawing
        // before the line and after the glow.
        EXPECT_EQ(blends[1].ints.at(0), Platform::BlendAdd);
        EXPECT_EQ(blends[1].ints.at(1), row[1]) << "frame " << row[0];
    }
}

TEST_F(PlayerTest, AnimationCellChangesEvery16FramesAndIsNeverNegative) {
    // Negative frames mirror positive ones: -17 / 16 truncates to -1, whose remainder by 2 is -1
    // in C++, yet cell 1 is expected. Used unchanged, that remainder would pick the handle before
    // the first picture.
    const int table[][2] = {{0, 0}, {15, 0}, {16, 1}, {31, 1}, {32, 0}, {-1, 0}, {-16, 1}, {-17, 1}, {-32, 0}};
    for (const auto& row : table) {
        Game::Context.frameCounter = row[0];
        Platform::Recording::ClearCalls();
        player.Draw();
        const auto images = Images();
        ASSERT_EQ(images.size(), 3u);
        EXPECT_EQ(images[1].handle, Player2Image + row[1]) << "frame " << row[0];
        EXPECT_EQ(images[2].handle, Player1Image + row[1]) << "frame " << row[0];
    }
}

TEST_F(PlayerTest, HitBoxOutlinedOnlyInTheDebugView) {
    Place(100, 50);
    Game::ScrollOffset = {10, 20};
    player.Draw();
    EXPECT_TRUE(Platform::Recording::CallsNamed("DrawRect").empty());

    Game::Context.showInfo = true;
    player.Draw();
    const auto rects = Platform::Recording::CallsNamed("DrawRect");
    ASSERT_EQ(rects.size(), 1u);
    // The box is centred on the scrolled position (110, 70): 110 - 14 = 96 to 124 across and 70 -
    // 16 = 54 to 86 down.
    const std::vector<long long> expected = {96, 54, 124, 86, static_cast<long long>(Platform::MakeColor(255, 0, 0)),
                                             0};
    EXPECT_EQ(rects[0].ints, expected);

    Platform::Recording::ClearCalls();
    Game::Player idle;
    // The debug view is still on here, so being inactive is the only reason for this sleigh to
    // have no outline.
    idle.active = false;
    Game::DrawHitBoxes(idle);
    EXPECT_TRUE(Platform::Recording::CallsNamed("DrawRect").empty());
}

}  // namespace
}  // namespace EntityTests
