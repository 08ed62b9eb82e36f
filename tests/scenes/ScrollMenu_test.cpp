// The gliding menu model: moving with and without wrap, the rest rule, and the glide itself.
#include <gtest/gtest.h>

#include <vector>

#include "framework/ScrollMenu.h"
#include "scenes/SceneFixture.h"

namespace SceneTests {
namespace {

// Drives Framework::ScrollMenu through its two halves: Move chooses the current item and plays the
// cursor sound, and Animate brings the position towards that item, one step per call. The menu is
// at rest once the position has reached the item, and until then Move refuses. Tests build the
// menu with MakeMenu and read the sounds from the recorded calls.
class ScrollMenuTest : public SceneTest {
protected:
    // A menu as the title builds it, with `count` items of height 1.0.
    Framework::ScrollMenu& MakeMenu(int count, bool wrap, int current = 0) {
        // The position is computed after Init, because it depends on the heights Init sets.
        // Starting on the current item leaves the menu at rest, so the first Move is accepted.
        menu.current = current;
        menu.Init(count);
        menu.wrap = wrap;
        menu.position = menu.ItemPosition(current);
        menu.cursorSound = &Framework::Rc::cursor18;
        return menu;
    }

    Framework::ScrollMenu menu;
};

// The result is 0 when the current item changed and -1 when it did not; it also decides whether
// one cursor sound or none is expected.
struct MoveCase {
    int count;
    bool wrap;
    int current;
    int delta;
    int expectedCurrent;
    int expectedResult;
};

TEST_F(ScrollMenuTest, MoveWrapsOrStopsAtTheEndsAndPlaysTheCursorOnlyOnAChange) {
    // With wrap, 1 + 7 = 8 leaves 2 in a list of three, and 1 - 7 = -6 leaves 0. Without wrap, 1 +
    // 5 = 6 stops at 2.
    const MoveCase cases[] = {
        {2, true, 0, -1, 1, 0},    // before the first: the last
        {2, true, 1, +1, 0, 0},    // past the last: the first
        {2, true, 0, +1, 1, 0},
        {2, false, 0, -1, 0, -1},  // no wrap: stays, nothing played
        {2, false, 1, +1, 1, -1},
        {2, false, 1, -1, 0, 0},
        {3, true, 0, -1, 2, 0},
        {3, true, 2, +1, 0, 0},
        {3, false, 1, +5, 2, 0},   // stops at the last item
        {3, false, 1, -5, 0, 0},
        {3, true, 1, +7, 2, 0},    // long jumps with wrap stay inside the list
        {3, true, 1, -7, 0, 0},
        {1, true, 0, +1, 0, -1},   // a single item never changes
    };
    for (const MoveCase& c : cases) {
        // Sounds are counted per case, so those of the case before must go.
        Platform::Recording::ClearCalls();
        MakeMenu(c.count, c.wrap, c.current);
        EXPECT_EQ(menu.Move(c.delta), c.expectedResult) << c.count << " items, current " << c.current << ", delta " << c.delta;
        EXPECT_EQ(menu.current, c.expectedCurrent) << c.count << " items, current " << c.current << ", delta " << c.delta;
        EXPECT_EQ(TimesPlayed(Cursor18Sound), c.expectedResult == 0 ? 1 : 0) << "delta " << c.delta;
        // Compared with the old item's position: only Animate closes the gap.
        EXPECT_EQ(menu.position, menu.ItemPosition(c.current)) << "Move does not touch the position";
    }
}

TEST_F(ScrollMenuTest, MoveWhileGlidingChangesNothing) {
    MakeMenu(2, true);
    ASSERT_EQ(menu.Move(+1), 0);
    EXPECT_FALSE(menu.AtRest());
    EXPECT_EQ(menu.Move(+1), -1);
    EXPECT_EQ(menu.current, 1);
    // At 0.2 of the way the menu is still gliding, so even a move back is refused.
    menu.Animate(0.2);
    EXPECT_EQ(menu.Move(-1), -1);
    EXPECT_EQ(menu.current, 1);
    EXPECT_EQ(TimesPlayed(Cursor18Sound), 1);
}

TEST_F(ScrollMenuTest, CursorSoundFollowsTheEffectSwitchAndMayBeAbsent) {
    MakeMenu(2, true);
    theApp->seEnabled = false;
    EXPECT_EQ(menu.Move(+1), 0);
    EXPECT_EQ(TimesPlayed(Cursor18Sound), 0);

    MakeMenu(2, true);
    theApp->seEnabled = true;
    menu.cursorSound = nullptr;
    EXPECT_EQ(menu.Move(+1), 0);
    EXPECT_TRUE(Platform::Recording::CallsNamed("PlaySoundHandle").empty());

    // Neither move above played anything, so the recording holds just this one's calls; 150 is the
    // fixture's effect volume.
    MakeMenu(2, true);
    EXPECT_EQ(menu.Move(+1), 0);
    const auto volumes = Platform::Recording::CallsNamed("SetSoundVolume");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].ints, (std::vector<long long>{150, Cursor18Sound}));
    const auto plays = Platform::Recording::CallsNamed("PlaySoundHandle");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].ints, (std::vector<long long>{Cursor18Sound, 1, 1}));  // once, from the start
}

TEST_F(ScrollMenuTest, GlideAtOneFifthTakesFourStepsThenSnapsExactly) {
    MakeMenu(2, true);
    ASSERT_EQ(menu.Move(+1), 0);
    // Sums of 0.2 are not exact in binary, so the steps are compared with a tolerance, but the end
    // must equal 1.0 exactly.
    const double expected[] = {0.2, 0.4, 0.6, 0.8};
    for (double position : expected) {
        EXPECT_FALSE(menu.Animate(0.2));
        EXPECT_DOUBLE_EQ(menu.position, position);
        EXPECT_FALSE(menu.AtRest());
    }
    EXPECT_TRUE(menu.Animate(0.2));
    EXPECT_EQ(menu.position, 1.0);
    EXPECT_TRUE(menu.AtRest());
    EXPECT_TRUE(menu.Animate(0.2));  // at rest it stays
    EXPECT_EQ(menu.position, 1.0);
}

TEST_F(ScrollMenuTest, GlideBackDownwardsEndsOnZeroExactly) {
    MakeMenu(2, true, 1);
    ASSERT_EQ(menu.Move(+1), 0);  // wraps to the first item and glides back over the list
    int frames = 0;
    while (!menu.Animate(0.2)) {
        ++frames;
        // Ends the loop if the glide never arrives.
        ASSERT_LT(frames, 10);
        EXPECT_LT(menu.position, 1.0);
        EXPECT_GT(menu.position, 0.0);
    }
    // Taking 0.2 from 1.0 five times may leave a tiny rest above zero, so the snap can come one
    // call later.
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 5);
    EXPECT_EQ(menu.position, 0.0);
}

TEST_F(ScrollMenuTest, SpeedZeroOrNegativeNeverMovesUnlessAlreadyOnTarget) {
    for (double speed : {0.0, -0.5}) {
        MakeMenu(2, true);
        // Set directly, without Move, to leave the position at 0.0 with its target at 1.0.
        menu.current = 1;
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(menu.Animate(speed)) << speed;
        EXPECT_EQ(menu.position, 0.0) << speed;

        menu.position = 1.0;
        EXPECT_TRUE(menu.Animate(speed)) << speed;
        EXPECT_EQ(menu.position, 1.0) << speed;
    }
}

TEST_F(ScrollMenuTest, HeightsSetThePositionsAndOutOfRangeIndicesAreIgnored) {
    MakeMenu(3, false);
    // An item's position is the sum of the heights before it: 0, then 2.5, then 2.5 + 0.5 = 3.0.
    // Its own height plays no part.
    menu.SetItemHeight(2.5, 0);
    menu.SetItemHeight(0.5, 1);
    menu.SetItemHeight(9.0, 3);   // ignored
    menu.SetItemHeight(9.0, -1);  // ignored
    EXPECT_EQ(menu.ItemPosition(0), 0.0);
    EXPECT_EQ(menu.ItemPosition(1), 2.5);
    EXPECT_EQ(menu.ItemPosition(2), 3.0);
    EXPECT_EQ(menu.heights[2], 1.0);

    menu.Init(2);  // a new list, every height 1.0 again
    EXPECT_EQ(menu.itemCount, 2);
    EXPECT_EQ(menu.ItemPosition(1), 1.0);
}

}  // namespace
}  // namespace SceneTests
