// Hit boxes read once for a collision pass: the pair test on the stored boxes answers exactly
// as ActorsOverlap, and a pool's table of bounds picks out every item that can overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "world/Actor.h"
#include "world/HitBoxes.h"
#include "world_base/TestActors.h"

namespace WorldBaseTest {
namespace {

// An actor with a list of boxes, announcing `announced` of them (through the alternative flag
// when `alt` is set); the last box is repeated past the end of the list.
class BoxListActor : public BoxActor {
public:
    struct Box {
        int x, y, width, height;
    };
    BoxListActor(std::vector<Box> boxList, int announcedBoxes, bool useAltFlag = false)
        : BoxActor(0, 0, 0, 0), boxes(std::move(boxList)), announced(announcedBoxes), alt(useAltFlag) {}
    void GetHitBox(int& centreX, int& centreY, int& width, int& height, std::int32_t, std::int32_t, int index,
                   bool* moreBoxes, bool* moreBoxesAlt) const override {
        const Box& box = boxes[std::min<std::size_t>(static_cast<std::size_t>(index), boxes.size() - 1)];
        centreX = box.x;
        centreY = box.y;
        width = box.width;
        height = box.height;
        const bool more = index + 1 < announced;
        if (moreBoxes != nullptr) *moreBoxes = alt ? false : more;
        if (moreBoxesAlt != nullptr) *moreBoxesAlt = alt ? more : false;
    }
    std::vector<Box> boxes;
    int announced;
    bool alt;
};

using Boxes = std::vector<BoxListActor::Box>;

struct PairCase {
    const char* what;
    Boxes a;
    int aAnnounced;
    Boxes b;
    int bAnnounced;
    bool overlap;
};

TEST(HitBoxes, StoredBoxesOverlapExactlyWhenTheActorsDo) {
    const BoxListActor::Box far = {500, 500, 10, 10};
    const std::vector<PairCase> cases = {
        {"one box each, 9 pixels apart", {{0, 0, 10, 10}}, 1, {{9, 0, 10, 10}}, 1, true},
        {"one box each, touching edges", {{0, 0, 10, 10}}, 1, {{10, 0, 10, 10}}, 1, false},
        {"odd sizes just overlapping", {{0, 0, 11, 11}}, 1, {{10, 5, 10, 1}}, 1, true},
        {"odd sizes just touching", {{0, 0, 11, 11}}, 1, {{11, 0, 11, 11}}, 1, false},
        {"a box of width 0 overlaps nothing", {{0, 0, 0, 10}}, 1, {{0, 0, 10, 10}}, 1, false},
        {"a box of height 0 overlaps nothing", {{0, 0, 10, 10}}, 1, {{0, 0, 10, 0}}, 1, false},
        {"negative sizes overlap nothing", {{0, 0, -10, -10}}, 1, {{0, 0, 10, 10}}, 1, false},
        {"the second box of a meets b", {far, {0, 0, 10, 10}}, 2, {{3, 3, 4, 4}}, 1, true},
        {"a second box not announced is not seen", {far, {0, 0, 10, 10}}, 1, {{3, 3, 4, 4}}, 1, false},
        {"the third box of b meets a", {{0, 0, 10, 10}}, 1, {far, far, {-4, 4, 4, 4}}, 3, true},
        // The bounds of a's two far-apart boxes hold b, but neither box meets it.
        {"b between a's boxes", {{-100, 0, 10, 10}, {100, 0, 10, 10}}, 2, {{0, 0, 10, 10}}, 1, false},
        {"a zero-size box within the bounds", {{0, 0, 0, 0}, {50, 0, 10, 10}}, 2, {{0, 0, 20, 20}}, 1, false},
        {"sixteen boxes at most", {far, far, far, far, far, far, far, far, far, far, far, far, far, far, far, far,
                                   {0, 0, 10, 10}}, 17, {{0, 0, 10, 10}}, 1, false},
        {"the sixteenth box counts", {far, far, far, far, far, far, far, far, far, far, far, far, far, far, far,
                                      {0, 0, 10, 10}}, 16, {{0, 0, 10, 10}}, 1, true},
    };
    for (const PairCase& c : cases) {
        for (bool alt : {false, true}) {
            const BoxListActor a(c.a, c.aAnnounced, alt);
            const BoxListActor b(c.b, c.bAnnounced, !alt);
            Game::HitBoxSet aBoxes, bBoxes;
            Game::ReadHitBoxes(a, aBoxes);
            Game::ReadHitBoxes(b, bBoxes);
            EXPECT_EQ(Game::ActorsOverlap(a, b), c.overlap) << c.what;
            EXPECT_EQ(Game::HitBoxesOverlap(aBoxes, bBoxes), c.overlap) << c.what;
            EXPECT_EQ(Game::HitBoxesOverlap(bBoxes, aBoxes), c.overlap) << c.what << " (the other way round)";
        }
    }
}

TEST(HitBoxes, AnActorsBoxIsReadAsDoubledEdges) {
    BoxActor item(-3, 7, 28, 32);
    item.x += 255;  // the fraction does not move the box
    item.hitOffsetX = 2;
    item.hitOffsetY = -5;
    Game::HitBoxSet read;
    Game::ReadHitBoxes(item, read);
    EXPECT_EQ(read.count, 1);
    EXPECT_TRUE(read.single);
    EXPECT_EQ(read.left[0], 2 * (-3 + 2) - 28);
    EXPECT_EQ(read.right[0], 2 * (-3 + 2) + 28);
    EXPECT_EQ(read.top[0], 2 * (7 - 5) - 32);
    EXPECT_EQ(read.bottom[0], 2 * (7 - 5) + 32);
    EXPECT_EQ(read.boundLeft, read.left[0]);
    EXPECT_EQ(read.boundBottom, read.bottom[0]);
}

// 64 items of 10 x 10 on a grid of 8 x 8 cells 10 pixels apart (item i at column i % 8,
// row i / 8): a query box picks out exactly the items whose boxes it overlaps, and never an
// item taken out of the pass.
TEST(HitBoxes, TableOfBoundsPicksOutEveryItemThatCanOverlap) {
    std::vector<BoxActor> items;
    Game::HitBoxTable<64> table;
    std::vector<Game::HitBoxSet> sets(64);
    for (int i = 0; i < 64; ++i) {
        items.emplace_back(5 + 10 * (i % 8), 5 + 10 * (i / 8), 10, 10);
        Game::ReadHitBoxes(items.back(), sets[i]);
        table.Set(i, sets[i]);
    }
    table.Clear(27);  // column 3, row 3: not in the pass

    struct Query {
        const char* what;
        BoxActor box;
        std::uint64_t expected;
    };
    auto bit = [](int column, int row) { return std::uint64_t{1} << (row * 8 + column); };
    const std::vector<Query> queries = {
        {"inside item 0", BoxActor(5, 5, 2, 2), bit(0, 0)},
        {"over the corner of four items", BoxActor(40, 40, 2, 2), bit(3, 4) | bit(4, 3) | bit(4, 4)},
        {"touching item 63 only along its edges", BoxActor(85, 85, 10, 10), 0},
        {"across row 7", BoxActor(40, 75, 78, 2), 0xffull << 56},
        {"down column 6 (odd size)", BoxActor(65, 40, 1, 79), 0x4040404040404040ull},
        {"a box of width 0", BoxActor(40, 40, 0, 50), 0},
        {"far away", BoxActor(-500, 40, 10, 10), 0},
    };
    for (const Query& q : queries) {
        Game::HitBoxSet boxes;
        Game::ReadHitBoxes(q.box, boxes);
        std::uint8_t near[64];
        table.FindNear(boxes, near);
        std::uint64_t mask = 0;
        for (int i = 0; i < 64; ++i) {
            ASSERT_LE(near[i], 1) << q.what << ", item " << i;
            mask |= std::uint64_t{near[i]} << i;
        }
        EXPECT_EQ(mask, q.expected) << q.what;
        for (int i = 0; i < 64; ++i) {
            if (i == 27) continue;
            EXPECT_EQ(((mask >> i) & 1) != 0, Game::ActorsOverlap(q.box, items[i])) << q.what << ", item " << i;
        }
    }
}

}  // namespace
}  // namespace WorldBaseTest
