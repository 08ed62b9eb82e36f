// Persons: walking, pairing, breaking up, taking gifts, spinning away, spawning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "EntityFixture.h"
#include "support/TestMap.h"
#include "world/Fixed.h"
#include "world/Person.h"

namespace EntityTests {
namespace {

using Game::PersonEntity;
using Game::PersonPool;
using Game::Fixed::FromPixel;
using Game::Fixed::ToPixel;

// Floor top at y = 96, so a person standing on it has its position at y = 80.
const std::vector<std::string> Street = {
    "....................",
    "....................",
    "....................",
    "####################",
};
constexpr int StandingY = 80;

// The tests put persons into pool slots by hand, then run either pool.Update, which also pairs,
// breaks up and spawns, or a single person's Update, which moves just that one. Drawing is checked
// through the calls the platform layer records, and random behaviour by seeding the generator and
// comparing its next value with a predicted one. That comparison shows how many draws the code
// under test has taken.
class PersonTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // The timer counts down once per pool update, so this value outlasts the longest loop
        // here, which runs 1542 updates. A spawn in between would take a slot and draw from the
        // generator, upsetting both the slot numbers and the draw counts.
        pool.spawnTimer = 1000000;  // no spawning unless a test asks for it
    }

    // Starts item `index` standing on the street, facing as given.
    PersonEntity& Walker(int index, int px, bool figure, bool facingLeft) {
        // The person lives in the pool, so pool.Update sees it, and the returned reference stays
        // tied to that slot. Start overwrites the slot's earlier state, which lets table tests
        // call this again for each row.
        PersonEntity& person = pool.items[index];
        person.Start(px, StandingY, figure);
        person.facingLeft = facingLeft;
        return person;
    }

    // The value the generator gives next, without disturbing the test: seeds with `seed`,
    // skips the draws of `bounds`, and reads one more draw.
    static int DrawAfter(std::uint64_t seed, const std::vector<int>& bounds) {
        // This leaves the generator past the draws it made, so callers must seed again before
        // running the code under test. A match with the returned value then means that the code
        // drew exactly as often as `bounds` has entries; the wide last range makes a chance match
        // unlikely.
        Platform::SeedRandom(seed);
        for (int bound : bounds) Platform::RandomInt(bound);
        return Platform::RandomInt(1000000);
    }

    struct Drawn {
        long long x;
        long long y;
        long long handle;
        double angle;
    };
    static std::vector<Drawn> Images() {
        std::vector<Drawn> images;
        for (const auto& call : Platform::Recording::CallsNamed("DrawImageRotated")) {
            // The recorded integers start with x, y and image handle. Of the reals, index 0 is the
            // scale and index 1 the angle.
            images.push_back({call.ints.at(0), call.ints.at(1), call.ints.at(2), call.reals.at(1)});
        }
        return images;
    }

    // Declared before the pool, so the map is built first and destroyed last.
    TestSupport::TestStage stage{Street};
    PersonPool pool;
};

TEST_F(PersonTest, StartPutsASingleWalkerOnTheSpot) {
    PersonEntity& person = pool.items[3];
    // Positions have 256 steps to a pixel. Start replaces the whole pixels and keeps the
    // remainder: 100 * 256 + 17 = 25617.
    person.x = 17;  // a fraction that survives
    // Leftovers of an earlier person in this slot. If Start let one through, a new walker would
    // begin paired or already aged.
    person.relation = Game::Couple;
    person.partner = 5;
    person.age = 99;
    person.Start(100, 80, true);
    EXPECT_EQ(person.x, FromPixel(100) + 17);
    EXPECT_EQ(person.y, FromPixel(80));
    EXPECT_TRUE(person.active);
    EXPECT_TRUE(person.walking);
    EXPECT_FALSE(person.blownUp);
    EXPECT_TRUE(person.figure);
    EXPECT_EQ(person.relation, Game::Single);
    EXPECT_EQ(person.walkSpeed, 256);
    EXPECT_EQ(person.partner, -1);
    EXPECT_EQ(person.age, 0);
    EXPECT_EQ(person.stepHeightGround, 4);
    EXPECT_EQ(person.stepHeightAir, 1);
    EXPECT_EQ(person.maxSpeedX, 1536);
    EXPECT_EQ(person.hitWidth, 28);
    EXPECT_EQ(person.hitHeight, 32);
    // The offset is in unscaled image pixels. At the drawing scale of 2 it lifts the picture by 16
    // screen pixels, as the drawing test below expects.
    EXPECT_EQ(person.drawOffsetY, -8);
}

TEST_F(PersonTest, WalkingSpeedDependsOnTheGround) {
    struct Case {
        bool onGround;
        bool facingLeft;
        int walkSpeed;
        int speedX;
    };
    // In the air the speed is walkSpeed itself, on the ground twice that, negative when facing
    // left. The last row meets the limit: 2 * 1000 = 2000 is cut to 1536.
    const Case table[] = {{true, false, 256, 512},   {false, false, 256, 256}, {true, true, 64, -128},
                          {false, true, 64, -64},    {true, false, 512, 1024}, {true, true, 1000, -1536}};
    for (const Case& c : table) {
        PersonEntity& person = Walker(0, 200, true, c.facingLeft);
        person.walkSpeed = c.walkSpeed;
        // Update chooses the speed from the ground flag as it stands on entry, so the flag is set
        // by hand here. A false flag gives the slow speed even at street height.
        person.onGround = c.onGround;
        person.Update();
        EXPECT_EQ(person.speedX, c.speedX) << c.onGround << " " << c.facingLeft << " " << c.walkSpeed;
    }
}

TEST_F(PersonTest, DifferentFiguresPairAtTheFirstOverlap) {
    // The two start 120 pixels apart and walk towards each other. At 2 pixels each per update on
    // the ground, the gap falls below 28 after about two dozen updates, so the 200 in the loop is
    // just a stop for a failing run.
    Walker(0, 80, true, false);
    Walker(1, 200, false, true);
    bool paired = false;
    for (int frame = 0; frame < 200 && !paired; ++frame) {
        pool.Update();
        const int distance = std::abs(ToPixel(pool.items[1].x) - ToPixel(pool.items[0].x));
        paired = pool.items[0].relation == Game::Couple;
        // Checked in every frame, so pairing one update too early fails as well as one too late.
        // The boxes are 28 wide: at a distance of exactly 28 they touch without overlapping, and
        // that must not pair.
        ASSERT_EQ(paired, distance < 28) << "frame " << frame << " distance " << distance;
    }
    ASSERT_TRUE(paired);
    const PersonEntity first = pool.At(0);
    const PersonEntity second = pool.At(1);
    EXPECT_EQ(second.relation, Game::Couple);
    EXPECT_EQ(first.partner, 1);
    EXPECT_EQ(second.partner, 0);
    EXPECT_EQ(first.walkSpeed, 64);
    EXPECT_EQ(second.walkSpeed, 64);
    EXPECT_FALSE(second.facingLeft);  // the couple goes the lower index's way

    // Both now walk at 2 * 64 = 128 in the same direction. Equal signed speeds are what keep a
    // couple side by side.
    for (int i = 0; i < 2; ++i) {
        pool.items[i].onGround = true;
        pool.items[i].Update();
        EXPECT_EQ(pool.items[i].speedX, 128);
    }
}

TEST_F(PersonTest, SameFiguresWalkThroughEachOtherAndStaySingle) {
    Walker(0, 80, false, false);
    Walker(1, 200, false, true);
    // They meet after about 30 updates (120 pixels at 4 per update), so 100 updates cover the
    // approach, the overlap and the parting.
    for (int frame = 0; frame < 100; ++frame) {
        pool.Update();
        ASSERT_EQ(pool.items[0].relation, Game::Single);
        ASSERT_EQ(pool.items[1].relation, Game::Single);
    }
    EXPECT_GT(pool.items[0].x, pool.items[1].x);  // they have passed each other
}

TEST_F(PersonTest, PairingTakesTheFirstMatchingWalkingSingle) {
    // Everyone stands on the same spot, so distance decides nothing and the index order does.
    // Person 0 passes over 1 (not walking) and 2 (same figure) and takes 3. Person 2 then passes
    // over 3, which is already in a couple, and takes 4.
    Walker(0, 300, true, false);
    Walker(1, 300, false, false).walking = false;  // took a gift: out of the game
    Walker(2, 300, true, false);
    Walker(3, 300, false, false);
    Walker(4, 300, false, false);
    // RandomInt includes its upper bound, so a break-up has one chance in 6001. The seed is chosen
    // so that neither of the two expected draws is zero; otherwise a new couple could part within
    // the same pass.
    const std::uint64_t seed = FindSeed([] { return Platform::RandomInt(6000) != 0 && Platform::RandomInt(6000) != 0; });
    const int next = DrawAfter(seed, {6000, 6000});
    Platform::SeedRandom(seed);

    pool.Update();
    EXPECT_EQ(pool.items[0].partner, 3);
    EXPECT_EQ(pool.items[3].partner, 0);
    EXPECT_EQ(pool.items[2].partner, 4);
    EXPECT_EQ(pool.items[4].partner, 2);
    EXPECT_EQ(pool.items[1].relation, Game::Single);
    // Only the two partners met later in the pass (3 and 4) drew for a break-up.
    EXPECT_EQ(Platform::RandomInt(1000000), next);
}

TEST_F(PersonTest, PairAveragesAgesAndSharesTheDirection) {
    // Pair is called directly and works across 200 pixels, so it does not test for overlap itself.
    // The ages sum to 401, whose half truncates to 200; the expected 260 is 60 more than that.
    Walker(0, 100, true, true).age = 100;
    Walker(1, 300, false, false).age = 301;
    pool.Pair(0, 1);
    EXPECT_EQ(pool.items[0].age, 260);
    EXPECT_EQ(pool.items[1].age, 260);
    // The second index takes over the direction of the first, so the order of the arguments to
    // Pair matters.
    EXPECT_TRUE(pool.items[1].facingLeft);
    EXPECT_EQ(pool.items[0].relation, Game::Couple);

    // Both leave by old age in the 1542nd update after pairing, whatever their relation by then.
    for (int n = 1; n <= 1541; ++n) {
        // Update n begins with age 260 + n - 1. At n = 1541 that is 1800, the last age at which a
        // walker stays.
        pool.Update();
        ASSERT_TRUE(pool.items[0].active && pool.items[1].active) << "update " << n;
    }
    // This update begins with age 1801, which is past the limit for both. Equal ages make the two
    // leave together.
    pool.Update();
    EXPECT_FALSE(pool.items[0].active);
    EXPECT_FALSE(pool.items[1].active);
}

TEST_F(PersonTest, PairIgnoresIndicesOutsideThePool) {
    Walker(0, 100, true, true);
    // The valid index 0 is tried in both argument positions. One bad index must leave the other
    // person untouched, or it would be in a couple with a partner that does not exist.
    pool.Pair(-1, 0);
    pool.Pair(0, 64);
    EXPECT_EQ(pool.items[0].relation, Game::Single);
    EXPECT_EQ(pool.items[0].partner, -1);
}

TEST_F(PersonTest, BreakUpMakesTwoBrokenHeartsWalkingApart) {
    Walker(0, 100, true, true);
    Walker(1, 300, false, false);
    pool.Pair(0, 1);
    // A draw of zero is what breaks a couple up, so this seed makes the first draw end it.
    const std::uint64_t seed = FindSeed([] { return Platform::RandomInt(6000) == 0; });
    const int next = DrawAfter(seed, {6000});
    Platform::SeedRandom(seed);

    // Person 0 comes first in the pass, draws the zero and turns both into broken hearts. Person 1
    // is no longer in a couple when its turn comes.
    pool.Update();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pool.items[i].relation, Game::BrokenHeart);
        EXPECT_EQ(pool.items[i].walkSpeed, 512);
    }
    // Pair had turned person 1 to the left along with person 0. Facing right here shows that the
    // break-up itself sends the two in opposite directions.
    EXPECT_TRUE(pool.items[0].facingLeft);
    EXPECT_FALSE(pool.items[1].facingLeft);
    EXPECT_EQ(Platform::RandomInt(1000000), next);  // the second broken heart draws nothing

    // A broken heart's 512 doubles to 1024 on the ground, eight times the 128 of a couple and
    // still under the limit of 1536.
    for (int i = 0; i < 2; ++i) {
        pool.items[i].onGround = true;
        pool.items[i].Update();
    }
    EXPECT_EQ(pool.items[0].speedX, -1024);
    EXPECT_EQ(pool.items[1].speedX, 1024);
}

TEST_F(PersonTest, CoupleStaysTogetherWhenTheDrawIsNotZero) {
    Walker(0, 100, true, true);
    Walker(1, 300, false, false);
    pool.Pair(0, 1);
    const std::uint64_t seed =
        FindSeed([] { return Platform::RandomInt(6000) != 0 && Platform::RandomInt(6000) != 0; });
    const int next = DrawAfter(seed, {6000, 6000});
    Platform::SeedRandom(seed);
    pool.Update();
    EXPECT_EQ(pool.items[0].relation, Game::Couple);
    EXPECT_EQ(pool.items[1].relation, Game::Couple);
    EXPECT_EQ(Platform::RandomInt(1000000), next);  // one draw for each of the two
}

TEST_F(PersonTest, LonePartnerBecomesABrokenHeartWithoutADraw) {
    // A partner can be lost in two ways: its slot is freed, or it is still active but no longer
    // walking. Both must end the couple for the one left behind.
    for (bool partnerFreed : {false, true}) {
        // A new pool for each pass keeps the first case from leaking into the second. It does not
        // go through SetUp, so its spawn timer has to be put off here as well.
        PersonPool fresh;
        fresh.spawnTimer = 1000000;
        fresh.items[0].Start(100, StandingY, true);
        fresh.items[1].Start(300, StandingY, false);
        fresh.Pair(0, 1);
        if (partnerFreed) {
            fresh.items[1].active = false;
        } else {
            fresh.items[1].walking = false;  // blown up by the scene
            fresh.items[1].blownUp = true;
            fresh.items[1].age = 0;
        }
        // With no bounds to skip, this is the very first value after seeding. Meeting it again
        // after the update proves that no draw was made.
        const int next = DrawAfter(5, {});
        Platform::SeedRandom(5);
        fresh.Update();
        EXPECT_EQ(fresh.items[0].relation, Game::BrokenHeart);
        EXPECT_EQ(fresh.items[0].walkSpeed, 512);
        // The lost partner's own relation is left alone; just the person still walking changes.
        EXPECT_EQ(fresh.items[1].relation, Game::Couple);
        EXPECT_EQ(Platform::RandomInt(1000000), next);

        fresh.items[0].onGround = true;
        fresh.items[0].Update();
        // The test leaves the direction open and checks the size of the speed alone.
        EXPECT_EQ(std::abs(fresh.items[0].speedX), 1024);
    }
}

TEST_F(PersonTest, GiftTakerFloatsUpThroughTilesAndFadesWhileBlinking) {
    PersonEntity& person = Walker(0, 100, false, false);
    // Not walking and not blown up is the state of a gift taker. There is no separate flag for it.
    person.walking = false;
    person.age = 0;
    person.speedX = 0;
    person.speedY = 0;
    person.y = FromPixel(110);  // inside the floor
    person.Update();
    EXPECT_EQ(person.speedY, -32);
    // The speed changes before the move, so the first update already shifts the person by 32
    // subpixels. Being inside the floor neither stops nor pushes it.
    EXPECT_EQ(person.y, FromPixel(110) - 32);
    EXPECT_EQ(person.x, FromPixel(100));
    // After 48 updates in total the speed is 48 * 32 = 1536 and the climb is 16 * 48 * 49 = 37632
    // subpixels, or 147 pixels. That puts the person at y = -37, beyond the limit of -32, so it
    // turns inactive in that update and the remaining calls change nothing.
    for (int n = 0; n < 60; ++n) person.Update();
    EXPECT_EQ(person.speedY, -1536);
    EXPECT_FALSE(person.active);  // floated out over the top of the map

    // The climb has ended with an inactive person, which would not be drawn.
    person.active = true;
    struct Shown {
        int age;
        int alpha;  // -1: hidden
    };
    // The blink has a period of 8 ages, hidden for the first four and shown for the next four.
    // While shown, alpha is 256 - 4 * age: age 5 gives 236 and age 63 gives 4.
    const Shown table[] = {{0, -1},   {3, -1},   {4, 240},  {5, 236},  {6, 232},  {7, 228},
                           {8, -1},   {11, -1},  {12, 208}, {15, 196}, {60, 16},  {63, 4}};
    for (const Shown& row : table) {
        person.age = row.age;
        Platform::Recording::ClearCalls();
        person.Draw();
        const auto calls = CallsOf({"SetBlendMode", "DrawImageRotated"});
        if (row.alpha < 0) {
            EXPECT_TRUE(calls.empty()) << "age " << row.age;
            continue;
        }
        // Blending is set, the image drawn and blending put back. Without the last call, whatever
        // is drawn next would be translucent too.
        ASSERT_EQ(calls.size(), 3u) << "age " << row.age;
        EXPECT_EQ(calls[0].ints, (std::vector<long long>{Platform::BlendAlpha, row.alpha})) << "age " << row.age;
        // The pictures of this figure start at cell 4, and the gift taker's is the fourth of them.
        EXPECT_EQ(calls[1].ints.at(2), PersonImage + 7);
        EXPECT_EQ(calls[2].ints, (std::vector<long long>{Platform::BlendNone, 0}));
    }
}

TEST_F(PersonTest, BlownUpPersonSpinsTheWayItFaced) {
    for (bool facingLeft : {false, true}) {
        PersonEntity& person = Walker(0, 100, true, facingLeft);
        person.walking = false;
        person.blownUp = true;
        // Age 5 lies in the shown half of the blink. The sign of the angle comes from the facing,
        // which is why the loop runs both ways.
        person.age = 5;
        Platform::Recording::ClearCalls();
        person.Draw();
        const auto images = Images();
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].handle, PersonImage);
        EXPECT_DOUBLE_EQ(images[0].angle, facingLeft ? -1.5 : 1.5);
        // A blown-up person blinks but does not fade, so it must not touch the blend mode.
        EXPECT_TRUE(Platform::Recording::CallsNamed("SetBlendMode").empty());

        person.age = 8;  // hidden half of the blink
        Platform::Recording::ClearCalls();
        person.Draw();
        EXPECT_TRUE(Images().empty());
    }
}

TEST_F(PersonTest, WalkersAreDrawnByFigureAndRelationAboveTheirPosition) {
    struct Case {
        bool figure;
        int relation;
        int cell;
    };
    // The cell is a base of 0 or 4 for the figure plus 0, 1 or 2 for the relation.
    const Case table[] = {{true, Game::Single, 0},  {true, Game::Couple, 1},  {true, Game::BrokenHeart, 2},
                          {false, Game::Single, 4}, {false, Game::Couple, 5}, {false, Game::BrokenHeart, 6}};
    Game::ScrollOffset = {3, -2};
    for (const Case& c : table) {
        PersonEntity& person = Walker(0, 100, c.figure, true);
        person.relation = c.relation;
        // In the blink pattern of persons who no longer walk, age 10 would be hidden. Being drawn
        // here shows that young walkers do not blink.
        person.age = 10;
        Platform::Recording::ClearCalls();
        person.Draw();
        const auto images = Images();
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].handle, PersonImage + c.cell);
        EXPECT_EQ(images[0].x, 103);
        // The scroll offset takes 2 off the height and the drawing offset another 16, giving 62.
        // The picture is lifted above the position while the hit box stays centred on it.
        EXPECT_EQ(images[0].y, StandingY - 2 - 16);
        EXPECT_EQ(images[0].angle, 0.0);
        const auto call = Platform::Recording::CallsNamed("DrawImageRotated").at(0);
        EXPECT_EQ(call.ints.at(3), 1);  // magenta keyed out
        EXPECT_EQ(call.ints.at(4), 0);  // never mirrored
        EXPECT_EQ(call.reals.at(0), 2.0);
    }
}

TEST_F(PersonTest, OldWalkersBlinkFrom1681) {
    PersonEntity& person = Walker(0, 100, true, false);
    // Age 1680 would fall in the hidden half of the pattern but is not yet old enough to blink.
    // From 1681 the pattern applies: hidden up to 1683, shown from 1684 to 1687, hidden again at
    // 1688.
    const int table[][2] = {{1680, 1}, {1681, 0}, {1683, 0}, {1684, 1}, {1687, 1}, {1688, 0}};
    for (const auto& row : table) {
        person.age = row[0];
        Platform::Recording::ClearCalls();
        person.Draw();
        EXPECT_EQ(static_cast<int>(Images().size()), row[1]) << "age " << row[0];
    }
}

TEST_F(PersonTest, LeavingRules) {
    const int bottom = stage->pixelHeight;
    struct Case {
        const char* what;
        bool walking;
        bool blownUp;
        int age;
        int y;  // subpixels before the update
        bool stays;
    };
    // Age ends a walker and height ends the others. Vertical speed changes by 32 per update before
    // the move, so the rising rows land exactly on -32 pixels and one subpixel above it, which
    // counts as pixel -33. The falling rows reach 223 + 32 = 255, still the same pixel, and 224 +
    // 32 = 256, the next one.
    const Case table[] = {
        {"walker at 1800", true, false, 1800, FromPixel(StandingY), true},
        {"walker at 1801", true, false, 1801, FromPixel(StandingY), false},
        {"gift taker old", false, false, 5000, FromPixel(50), true},
        {"rises to -32", false, false, 0, FromPixel(-32) + 32, true},
        {"rises to -33", false, false, 0, FromPixel(-32) + 31, false},
        {"falls to bottom + 32", false, true, 0, FromPixel(bottom + 32) + 223, true},
        {"falls to bottom + 33", false, true, 0, FromPixel(bottom + 32) + 224, false},
    };
    for (const Case& c : table) {
        PersonEntity& person = Walker(0, 100, true, false);
        person.walking = c.walking;
        person.blownUp = c.blownUp;
        person.age = c.age;
        person.y = c.y;
        // The boundary rows are exact to one subpixel, so the update must start from rest.
        person.speedY = 0;
        person.Update();
        EXPECT_EQ(person.active, c.stays) << c.what;
        // The age also grows in the update that removes the person. The limit is therefore tested
        // against the age before the increase: 1801 leaves, 1800 stays and becomes 1801.
        EXPECT_EQ(person.age, c.age + 1) << c.what;
    }
}

TEST_F(PersonTest, InactivePersonsNeitherMoveNorDraw) {
    PersonEntity& person = pool.items[0];
    person.x = FromPixel(10);
    person.Update();
    person.Draw();
    EXPECT_EQ(person.x, FromPixel(10));
    EXPECT_EQ(person.age, 0);
    EXPECT_TRUE(Images().empty());
}

TEST_F(PersonTest, AtClampsItsIndex) {
    // Different ages at the two ends tell which slot a clamped index has reached.
    pool.items[0].age = 1;
    pool.items[63].age = 2;
    EXPECT_EQ(pool.At(-1).age, 1);
    EXPECT_EQ(pool.At(64).age, 2);
    EXPECT_EQ(pool.At(63).age, 2);
}

// Spawning ------------------------------------------------------------------------------------

class PersonSpawnTest : public EntityTest {};

TEST_F(PersonSpawnTest, SpawnDrawsFigureThenPointThenDirection) {
    TestSupport::TestStage stage({
        "....................",
        "...S................",
        "............S.......",
        "####################",
    });
    // Tiles are 32 pixels wide and a person starts at the centre of one: column 3, row 1 gives 3 *
    // 32 + 16 = 112 and 48. Entry 0 is the upper left point, matching a draw of 0.
    const int points[2][2] = {{112, 48}, {400, 80}};
    std::set<int> pointsUsed;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        Platform::SeedRandom(seed);
        // These repeat the draws of Spawn in its own order. RandomInt(1) gives 0 or 1, which
        // serves as a flag for figure and direction and as an index for the two points. Another
        // order in Spawn would change what a given seed produces.
        const int f = Platform::RandomInt(1);
        const int k = Platform::RandomInt(1);
        const int d = Platform::RandomInt(1);
        Platform::SeedRandom(seed);
        PersonPool pool;
        pool.stage = &stage.stage;
        pool.Spawn();
        const PersonEntity person = pool.At(0);
        EXPECT_TRUE(person.active);
        EXPECT_TRUE(person.walking);
        EXPECT_EQ(person.figure, f > 0) << "seed " << seed;
        EXPECT_EQ(person.facingLeft, d > 0) << "seed " << seed;
        EXPECT_EQ(person.x, FromPixel(points[k][0])) << "seed " << seed;
        EXPECT_EQ(person.y, FromPixel(points[k][1])) << "seed " << seed;
        EXPECT_FALSE(pool.At(1).active);
        pointsUsed.insert(k);
    }
    // Guards the test itself: the seeds must have reached both points, or one of them would have
    // gone unchecked.
    EXPECT_EQ(pointsUsed.size(), 2u);
}

TEST_F(PersonSpawnTest, OneSpawnPointOrNone) {
    struct Case {
        std::vector<std::string> rows;
        int x;
        int y;
    };
    // Without a spawn point the person starts at the centre of the top left tile, (16, 16). A
    // single point at column 5 gives 5 * 32 + 16 = 176.
    const Case table[] = {
        {{"..........", ".....S....", "##########"}, 176, 48},
        {{"..........", "..........", "##########"}, 16, 16},
    };
    for (const Case& c : table) {
        TestSupport::TestStage stage(c.rows);
        PersonPool pool;
        pool.stage = &stage.stage;
        // Repeated calls fill slots 0, 1 and 2 in turn, since the earlier persons are still
        // active.
        for (int n = 0; n < 3; ++n) pool.Spawn();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pool.items[i].x, FromPixel(c.x));
            EXPECT_EQ(pool.items[i].y, FromPixel(c.y));
        }
    }
}

TEST_F(PersonSpawnTest, WithoutAStageNothingStarts) {
    // The map exists but is not assigned to the pool, and it is the pool's own pointer that
    // counts.
    TestSupport::TestStage stage(Street);
    PersonPool pool;
    // Taken without seeding first, so the last check needs the generator to stand at the start of
    // seed 1's sequence here. Do not add draws before this line.
    const int next = Platform::RandomInt(1000000);
    Platform::SeedRandom(1);
    pool.Spawn();
    EXPECT_FALSE(pool.items[0].active);
    EXPECT_EQ(Platform::RandomInt(1000000), next);
}

TEST_F(PersonSpawnTest, TimerStartsOnePersonThenOneEvery61Frames) {
    TestSupport::TestStage stage({
        "....................",
        "..S.................",
        "....................",
        "####################",
    });
    PersonPool pool;
    pool.stage = &stage.stage;
    pool.spawnInterval = 60;
    pool.spawnBatch = 1;
    auto activeCount = [&pool] {
        int count = 0;
        for (const PersonEntity& person : pool.items) count += person.active ? 1 : 0;
        return count;
    };
    // The first update spawns at once and sets the timer to 60. Sixty updates bring it to 0 and
    // the one after that spawns, so the gap is interval + 1: updates 1, 62 and 123.
    const int table[][2] = {{1, 1}, {61, 1}, {62, 2}, {122, 2}, {123, 3}};
    int frames = 0;
    for (const auto& row : table) {
        while (frames < row[0]) {
            pool.Update();
            ++frames;
        }
        EXPECT_EQ(activeCount(), row[1]) << "after " << frames << " updates";
    }
    EXPECT_EQ(pool.spawnTimer, 60);
}

TEST_F(PersonSpawnTest, FullPoolStillReloadsTheTimer) {
    TestSupport::TestStage stage({
        "....................",
        "..S.................",
        "....................",
        "####################",
    });
    PersonPool pool;
    pool.stage = &stage.stage;
    pool.spawnInterval = 60;
    pool.spawnBatch = 1;
    // Every slot is taken, so a due spawn finds no room. Age 10 serves as a mark: a slot reused
    // for a new person would not show 11 after the update.
    for (int i = 0; i < PersonPool::Size; ++i) {
        pool.items[i].Start(40 + 8 * i, StandingY, true);  // one figure: nobody pairs
        pool.items[i].age = 10;
    }
    Platform::SeedRandom(3);
    const int next = Platform::RandomInt(1000000);
    Platform::SeedRandom(3);
    pool.Update();
    EXPECT_EQ(pool.spawnTimer, 60);
    for (const PersonEntity& person : pool.items) ASSERT_EQ(person.age, 11);
    // The timer must run down and reload as usual, or a full pool would try to spawn in each
    // update.
    for (int n = 0; n < 60; ++n) pool.Update();
    EXPECT_EQ(pool.spawnTimer, 0);
    pool.Update();
    EXPECT_EQ(pool.spawnTimer, 60);
    // Nothing was drawn in 62 updates, two of them with a spawn due. A full pool is noticed before
    // any random choice is made.
    EXPECT_EQ(Platform::RandomInt(1000000), next);
}

}  // namespace
}  // namespace EntityTests
