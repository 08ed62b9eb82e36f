// Actor basics: hit box, screen test, speed limits, draw centre, ageing and actor overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/Application.h"
#include "world/Stage.h"
#include "world/WorldContext.h"
#include "world_base/TestActors.h"

using WorldBaseTest::BoxActor;

namespace {

// Checks the defaults that the other tests build on, as they set just the fields they need. A
// scale of one matters because the draw offset is multiplied by it, so a zero scale would drop the
// offset.
TEST(ActorBasics, NewActorStartsZeroWithScaleOne) {
    const BoxActor actor(0, 0, 0, 0);
    EXPECT_EQ(actor.drawScale, 1.0);
    EXPECT_EQ(actor.bounce, 0.0);
    EXPECT_EQ(actor.age, 0);
    EXPECT_FALSE(actor.onGround || actor.facingLeft || actor.blockedLeft || actor.blockedBottom);
    EXPECT_EQ(actor.speedX, 0);
    EXPECT_EQ(actor.stepHeightGround, 0);
}

// A new actor is already active, so the first two updates age it without any setup. An inactive
// one reports -1 and its age stays at 2.
TEST(ActorBasics, UpdateAgesOnlyActiveActors) {
    BoxActor actor(0, 0, 1, 1);
    EXPECT_EQ(actor.Update(), 0);
    EXPECT_EQ(actor.Update(), 0);
    EXPECT_EQ(actor.age, 2);
    actor.active = false;
    EXPECT_EQ(actor.Update(), -1);
    EXPECT_EQ(actor.age, 2);
}

// Position and displacement are added in subpixels before the shift to pixels, and the offset is
// added after it: 2560 + 300 = 2860 gives pixel 11, and 11 - 4 = 7. The shift rounds down, so -257
// gives -2 where a division would give -1.
TEST(ActorBasics, HitBoxConvertsThePositionPlusDisplacementToPixels) {
    struct Case {
        std::int32_t position;
        std::int32_t displacement;
        int offset;
        int expectedCentre;
    };
    const Case cases[] = {
        {1, 255, 0, 1},      // pixel 0 + 255 subpixels reaches pixel 1
        {1, 254, 0, 0},
        {-1, 0, 0, -1},      // shifted with sign
        {0, -1, 0, -1},
        {0, -256, 0, -1},
        {0, -257, 0, -2},
        {2560, 0, 3, 13},
        {2560, 300, -4, 7},
    };
    for (const Case& c : cases) {
        // Width and height differ so that a swap of the two would show.
        BoxActor actor(0, 0, 12, 7);
        actor.x = c.position;
        actor.y = c.position;
        actor.hitOffsetX = c.offset;
        actor.hitOffsetY = c.offset;
        int centreX = 0, centreY = 0, width = 0, height = 0;
        // Both flags start true, so finding them false proves that GetHitBox wrote them. Index 3
        // is past the actor's single box, yet the same box is still returned.
        bool more = true;
        bool moreAlt = true;
        actor.GetHitBox(centreX, centreY, width, height, c.displacement, c.displacement, 3, &more, &moreAlt);
        EXPECT_EQ(centreX, c.expectedCentre) << c.position << " + " << c.displacement;
        EXPECT_EQ(centreY, c.expectedCentre) << c.position << " + " << c.displacement;
        EXPECT_EQ(width, 12);
        EXPECT_EQ(height, 7);
        EXPECT_FALSE(more);
        EXPECT_FALSE(moreAlt);
        actor.GetHitBox(centreX, centreY, width, height, 0, 0, 0, nullptr, nullptr);  // flags are optional
    }
}

// The two heights differ so that the result tells which one was picked. A new actor counts as in
// the air.
TEST(ActorBasics, StepHeightFollowsOnGround) {
    BoxActor actor(0, 0, 1, 1);
    actor.stepHeightGround = 4;
    actor.stepHeightAir = 9;
    EXPECT_EQ(actor.StepHeight(), 9);
    actor.onGround = true;
    EXPECT_EQ(actor.StepHeight(), 4);
}

// The vertical limit depends on the sign of the speed: -800 is cut to -600, while 700 stays
// because downward speed may reach 800. A speed exactly at its limit is kept.
TEST(ActorBasics, LimitSpeedClampsEachComponent) {
    struct Case {
        std::int32_t speedX, speedY, expectedX, expectedY;
    };
    // maxSpeedX 300, maxSpeedUp 600, maxSpeedDown 800
    const Case cases[] = {
        {500, 0, 300, 0},      {-500, 0, -300, 0},    {300, 800, 300, 800}, {-299, -600, -299, -600},
        {0, 801, 0, 800},      {0, -601, 0, -600},    {0, -800, 0, -600},   {0, 700, 0, 700},
    };
    for (const Case& c : cases) {
        BoxActor actor(0, 0, 1, 1);
        actor.maxSpeedX = 300;
        actor.maxSpeedUp = 600;
        actor.maxSpeedDown = 800;
        actor.speedX = c.speedX;
        actor.speedY = c.speedY;
        actor.LimitSpeed();
        EXPECT_EQ(actor.speedX, c.expectedX) << c.speedX << ", " << c.speedY;
        EXPECT_EQ(actor.speedY, c.expectedY) << c.speedX << ", " << c.speedY;
    }
}

// The position rounds down to whole pixels, but the scaled offset is cut toward zero. For the
// first case 2760 subpixels give 10, 5 * 1.5 = 7.5 gives 7, and the sum 17 becomes -83 in x and 47
// in y after the scroll.
TEST(ActorBasics, DrawCentreAddsScrollAndTheTruncatedScaledOffset) {
    struct Case {
        std::int32_t position;
        int offset;
        double scale;
        int expected;  // before the scroll
    };
    const Case cases[] = {
        {10 * 256 + 200, 5, 1.5, 17},  // 7.5 -> 7
        {10 * 256, -5, 1.5, 3},        // -7.5 -> -7, toward zero
        {10 * 256, -3, 2.0, 4},
        {-1, 0, 1.0, -1},
        {0, 7, 0.0, 0},
    };
    // The scroll is global, so it is put back at the end for later tests. EXPECT checks carry on
    // after a failure, so the restore is still reached; an ASSERT in the loop would skip it.
    const Game::ScreenOffset saved = Game::ScrollOffset;
    Game::ScrollOffset = {-100, 30};
    for (const Case& c : cases) {
        BoxActor actor(0, 0, 1, 1);
        actor.x = c.position;
        actor.y = c.position;
        actor.drawOffsetX = c.offset;
        actor.drawOffsetY = c.offset;
        actor.drawScale = c.scale;
        EXPECT_EQ(actor.DrawCentreX(), c.expected - 100) << c.position << " " << c.offset << " " << c.scale;
        EXPECT_EQ(actor.DrawCentreY(), c.expected + 30) << c.position << " " << c.offset << " " << c.scale;
    }
    Game::ScrollOffset = saved;
}

// Gives each test a 1024 x 768 screen through the global context. TearDown also runs after a
// failed assertion, and it resets the context to its default value, not to what it held before.
class ActorOnScreen : public ::testing::Test {
protected:
    void SetUp() override { Game::Context = {1024, 768, false, 0}; }
    void TearDown() override { Game::Context = {}; }
};

// Touching an edge still counts as on screen: a 10-wide box centred at -5 ends at 0 and passes, at
// -6 it ends at -1 and fails. Growing the width by 2 adds one pixel on each side, which brings the
// box at -6 back to 0.
TEST_F(ActorOnScreen, EachEdgeIsTestedOnlyWhenAsked) {
    struct Case {
        const char* name;
        int x, y, width, height;
        bool top, bottom, left, right;
        int growWidth, growHeight;
        bool onScreen;
    };
    const Case cases[] = {
        {"right edge of box on the left edge", -5, 100, 10, 10, true, true, true, true, 0, 0, true},
        {"one pixel further left", -6, 100, 10, 10, true, true, true, true, 0, 0, false},
        {"left not checked", -600, 100, 10, 10, true, true, false, true, 0, 0, true},
        {"odd width halves down", -5, 100, 11, 10, false, false, true, false, 0, 0, true},
        {"odd width, one further", -6, 100, 11, 10, false, false, true, false, 0, 0, false},
        {"grown width reaches back", -6, 100, 10, 10, false, false, true, false, 2, 0, true},
        {"left edge on the right edge", 1029, 100, 10, 10, true, true, true, true, 0, 0, true},
        {"past the right edge", 1030, 100, 10, 10, true, true, true, true, 0, 0, false},
        {"right not checked", 5000, 100, 10, 10, true, true, true, false, 0, 0, true},
        {"bottom on the top edge", 100, -5, 10, 10, true, true, true, true, 0, 0, true},
        {"above the top", 100, -6, 10, 10, true, true, true, true, 0, 0, false},
        {"above, top not checked", 100, -6, 10, 10, false, true, true, true, 0, 0, true},
        {"grown height reaches back", 100, -8, 10, 10, true, false, false, false, 0, 6, true},
        {"top on the bottom edge", 100, 773, 10, 10, true, true, true, true, 0, 0, true},
        {"below the bottom", 100, 774, 10, 10, true, true, true, true, 0, 0, false},
        {"below, bottom not checked", 100, 774, 10, 10, true, false, true, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        const BoxActor actor(c.x, c.y, c.width, c.height);
        EXPECT_EQ(actor.IsOnScreen(c.top, c.bottom, c.left, c.right, c.growWidth, c.growHeight), c.onScreen)
            << c.name;
    }
}

TEST_F(ActorOnScreen, UsesTheBoxInLevelPixelsWithoutScroll) {
    const Game::ScreenOffset saved = Game::ScrollOffset;
    // A scroll this large would put the box far above the screen, so the first check below, which
    // tests the top edge, holds only if scroll is ignored. With the hit offset the centre is 100 -
    // 106 = -6 and the right edge -1.
    Game::ScrollOffset = {-5000, -5000};
    BoxActor actor(100, 100, 10, 10);
    actor.hitOffsetX = -106;  // box moved off the left edge
    EXPECT_TRUE(actor.IsOnScreen(true, true, false, true, 0, 0));
    EXPECT_FALSE(actor.IsOnScreen(false, false, true, false, 0, 0));
    Game::ScrollOffset = saved;
}

// Unlike the screen test, boxes that merely touch do not overlap: centres 10 apart fail and 9
// apart pass for 10-wide boxes. In the last two cases b has no width or no height, and does not
// overlap although its centre lies inside a.
TEST(ActorsOverlap, SingleBoxesUseTheStrictTest) {
    struct Case {
        int bx, by, bw, bh;
        bool overlap;
    };
    const Case cases[] = {
        {10, 0, 10, 10, false}, {9, 0, 10, 10, true}, {-10, 0, 10, 10, false}, {0, 9, 10, 10, true},
        {0, 0, 0, 10, false},   {0, 0, 10, 0, false},
    };
    for (const Case& c : cases) {
        const BoxActor a(50, 50, 10, 10);
        const BoxActor b(50 + c.bx, 50 + c.by, c.bw, c.bh);
        EXPECT_EQ(Game::ActorsOverlap(a, b), c.overlap) << c.bx << "," << c.by << " " << c.bw << "x" << c.bh;
        EXPECT_EQ(Game::ActorsOverlap(b, a), c.overlap);
    }
}

// An actor with a list of boxes, announcing each further box through one of the two flags.
class MultiBoxActor : public BoxActor {
public:
    struct Box {
        int x, y, width, height;
    };
    // The announced count is independent of the list's length: a smaller one hides the boxes after
    // it, a larger one repeats the last box. The list must not be empty.
    MultiBoxActor(std::vector<Box> boxList, bool useAltFlag, int announcedBoxes)
        : BoxActor(0, 0, 0, 0), boxes(std::move(boxList)), alt(useAltFlag), announced(announcedBoxes) {}
    void GetHitBox(int& centreX, int& centreY, int& width, int& height, std::int32_t, std::int32_t, int index,
                   bool* moreBoxes, bool* moreBoxesAlt) const override {
        // Recorded even though the method is const, hence the mutable list; the tests read it to
        // see which boxes were requested.
        asked.push_back(index);
        const Box& box = boxes[std::min<std::size_t>(static_cast<std::size_t>(index), boxes.size() - 1)];
        centreX = box.x;
        centreY = box.y;
        width = box.width;
        height = box.height;
        // With three announced, indices 0 and 1 promise another box and index 2 ends the walk.
        const bool more = index + 1 < announced;
        // The flag not in use is set to false, so a walk that goes on must have read the other
        // one.
        if (moreBoxes != nullptr) *moreBoxes = alt ? false : more;
        if (moreBoxesAlt != nullptr) *moreBoxesAlt = alt ? more : false;
    }
    std::vector<Box> boxes;
    bool alt;
    int announced;
    mutable std::vector<int> asked;
};

TEST(ActorsOverlap, WalksEveryAnnouncedBoxOfBothActors) {
    const MultiBoxActor::Box far = {500, 500, 10, 10};
    const MultiBoxActor::Box near = {0, 0, 10, 10};
    struct Case {
        const char* name;
        std::vector<MultiBoxActor::Box> aBoxes;
        bool aAlt;
        int aAnnounced;
        std::vector<MultiBoxActor::Box> bBoxes;
        bool bAlt;
        int bAnnounced;
        bool overlap;
    };
    // Only near boxes meet, so an overlap is found only by reaching the right index. In the last
    // two cases the matching box exists but is not announced, so the walk must stop before it.
    const Case cases[] = {
        {"third box of a", {far, far, near}, false, 3, {near}, false, 1, true},
        {"third box of a, alternative flag", {far, far, near}, true, 3, {near}, false, 1, true},
        {"second box of b", {near}, false, 1, {far, near}, true, 2, true},
        {"unannounced box is not asked", {far, near}, false, 1, {near}, false, 1, false},
        {"b's unannounced box is not asked", {near}, false, 1, {far, near}, false, 1, false},
    };
    for (const Case& c : cases) {
        const MultiBoxActor a(c.aBoxes, c.aAlt, c.aAnnounced);
        const MultiBoxActor b(c.bBoxes, c.bAlt, c.bAnnounced);
        EXPECT_EQ(Game::ActorsOverlap(a, b), c.overlap) << c.name;
        const MultiBoxActor a2(c.aBoxes, c.aAlt, c.aAnnounced);
        const MultiBoxActor b2(c.bBoxes, c.bAlt, c.bAnnounced);
        EXPECT_EQ(Game::ActorsOverlap(b2, a2), c.overlap) << c.name << " (swapped)";
    }
}

// The boxes never meet, so nothing ends the walk early and only the limit stops it. Each of a's 16
// boxes is fetched once and compared with 16 boxes of b, which makes 16 * 16 = 256 requests to b.
TEST(ActorsOverlap, AtMostSixteenBoxesEach) {
    const MultiBoxActor a({{500, 500, 10, 10}}, false, 1000);
    const MultiBoxActor b({{0, 0, 10, 10}}, true, 1000);
    EXPECT_FALSE(Game::ActorsOverlap(a, b));
    // ASSERT stops the test here on a mismatch, since reading the last element of an empty list
    // would be undefined.
    ASSERT_EQ(a.asked.size(), 16u);
    EXPECT_EQ(a.asked.back(), 15);
    ASSERT_EQ(b.asked.size(), 256u);
    EXPECT_EQ(*std::max_element(b.asked.begin(), b.asked.end()), 15);
}

}  // namespace
