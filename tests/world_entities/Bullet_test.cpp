// Gifts and bombs: fuses, explosions, bursts, landing, launching and the pool.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "EntityFixture.h"
#include "support/TestMap.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Player.h"

namespace EntityTests {
namespace {

using Game::BulletEntity;
using Game::BulletPool;
using Game::Fixed::FromPixel;
using Game::Fixed::ToPixel;

// A room 10 tiles wide with a floor whose top is at y = 96.
const std::vector<std::string> Room = {
    "..........",
    "..........",
    "..........",
    "##########",
};

// Tests launch into the pool or fill an item by hand, step it with Update, then judge it by its
// fields and by the calls that drawing and sound leave in the recording. The stage and pool are
// members, so they are built before SetUp clears the recording, and nothing recorded while
// building them reaches a test's counts.
class BulletTest : public EntityTest {
protected:
    // A launcher standing still at pixel (px, py).
    static Game::Player Launcher(int px, int py, int speedX = 0, int speedY = 0) {
        Game::Player player;
        player.x = FromPixel(px);
        player.y = FromPixel(py);
        // Speeds are raw fixed-point units, 256 to a pixel, and are not converted as the position
        // is; a speedX of 1024 means 4 pixels per update.
        player.speedX = speedX;
        player.speedY = speedY;
        return player;
    }

    // Cells drawn by the last Draw: handles of the recorded images.
    static std::vector<long long> DrawnHandles() {
        std::vector<long long> handles;
        // The integer arguments of a rotated draw begin with x, y and the image handle, so index 2
        // is the handle. Calls stay recorded until ClearCalls, so a test that draws repeatedly
        // must clear before each Draw.
        for (const auto& call : Platform::Recording::CallsNamed("DrawImageRotated")) handles.push_back(call.ints.at(2));
        return handles;
    }

    // Radii of the recorded circles in drawing order; a circle's integer arguments are x, y,
    // radius, colour and a fill flag, so index 2 is the radius.
    static std::vector<long long> RingRadii() {
        std::vector<long long> radii;
        for (const auto& call : Platform::Recording::CallsNamed("DrawCircleShape")) radii.push_back(call.ints.at(2));
        return radii;
    }

    TestSupport::TestStage stage{Room};
    BulletPool pool;
};

// Each update adds one to the age, and the bomb goes off in the update that starts at age 181. The
// test then follows the same item through its whole life as an explosion, since the blast takes
// over the bomb's pool item.
TEST_F(BulletTest, BombExplodesInIts182ndUpdateAndTheBlastLasts17Frames) {
    pool.LaunchBomb(Launcher(80, 40));
    BulletEntity& bomb = pool.items[0];
    for (int n = 1; n <= 181; ++n) {
        bomb.Update();
        ASSERT_EQ(bomb.kind, Game::Bomb) << "update " << n;
    }
    EXPECT_EQ(TimesPlayed(Bom27Sound), 0);

    bomb.Update();  // the 182nd
    EXPECT_EQ(bomb.kind, Game::Explosion);
    EXPECT_TRUE(bomb.active);
    // Becoming an explosion sets the age to 0 and the same update still counts it on, so the first
    // blast frame is drawn at age 1, not 0.
    EXPECT_EQ(bomb.age, 1);
    EXPECT_EQ(bomb.speedX, 0);
    EXPECT_EQ(bomb.speedY, 0);
    EXPECT_EQ(bomb.hitWidth, 56);
    EXPECT_EQ(bomb.hitHeight, 56);
    EXPECT_DOUBLE_EQ(bomb.drawScale, 2.0);
    EXPECT_EQ(TimesPlayed(Bom27Sound), 1);

    // Draw the exploding frame and every frame after it while the explosion is active.
    std::vector<long long> cells;
    int activeFrames = 0;
    while (bomb.active) {
        ++activeFrames;
        Platform::Recording::ClearCalls();
        bomb.Draw();
        for (long long handle : DrawnHandles()) cells.push_back(handle - BlastImage);
        bomb.Update();
        // Stops the test if the explosion never ends, which would otherwise loop for ever.
        ASSERT_LE(activeFrames, 100);
    }
    EXPECT_EQ(activeFrames, 17);
    // The cell is age / 2 while that is below 8: age 1 gives 0, ages 2 and 3 give 1, and ages 14
    // and 15 give 7. Ages 16 and 17 are still active but draw nothing, so 17 frames yield only 15
    // cells.
    const std::vector<long long> expected = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(TimesPlayed(Bom27Sound), 0);  // calls cleared above: no second blast sound
}

struct DetonateCase {
    int ageAtDetonate;
    int updatesToExplode;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// DetonateCase; without it a failing case would be printed as raw bytes.
void PrintTo(const DetonateCase& c, std::ostream* out) {
    *out << "detonated at age " << c.ageAtDetonate << ", explodes after " << c.updatesToExplode;
}

// Adds GetParam to the shared fixture, so each case runs with its own new stage and pool.
class BulletDetonateTest : public BulletTest, public ::testing::WithParamInterface<DetonateCase> {};

// Detonating a bomb does not explode it at once: it moves the age up to 170 if it is lower and
// leaves the rest to Update. A bomb already past 170 keeps its age, so detonating can never
// lengthen a fuse.
TEST_P(BulletDetonateTest, ShortensTheFuseOfYoungBombsOnly) {
    const DetonateCase c = GetParam();
    pool.LaunchBomb(Launcher(80, 40));
    BulletEntity& bomb = pool.items[0];
    for (int n = 0; n < c.ageAtDetonate; ++n) bomb.Update();
    ASSERT_EQ(bomb.age, c.ageAtDetonate);

    pool.Detonate(0);
    int updates = 0;
    // The limit of 400 ends the loop even if the bomb never explodes; the kind check below then
    // fails instead of the test hanging.
    while (bomb.kind == Game::Bomb && updates < 400) {
        bomb.Update();
        ++updates;
    }
    EXPECT_EQ(updates, c.updatesToExplode);
    EXPECT_EQ(bomb.kind, Game::Explosion);
}

// The explosion comes in the update that starts at age 181, so the count is 182 minus the age
// after detonating: ages 0, 20, 169 and 170 all give 182 - 170 = 12, 175 gives 7 and 181 gives 1.
// The cases at 169 and 170 sit on both sides of the limit.
INSTANTIATE_TEST_SUITE_P(Fuses, BulletDetonateTest,
                         ::testing::Values(DetonateCase{0, 12}, DetonateCase{20, 12}, DetonateCase{169, 12},
                                           DetonateCase{170, 12}, DetonateCase{175, 7}, DetonateCase{181, 1}));

// What a bullet is in each kind: the picture scale and hit box it takes, standing still, newly
// aged and active, wherever it was.
TEST_F(BulletTest, BecomingAKindGivesThatKindsScaleAndBox) {
    struct KindCase {
        Game::BulletKind kind;
        double drawScale;
        int hitSize;
    };
    const std::vector<KindCase> cases = {
        {Game::Bomb, 1.0, 14},
        {Game::Explosion, 2.0, 56},
        {Game::Gift, 1.0, 14},
        {Game::GiftBurst, 2.0, 96},
    };
    for (const KindCase& c : cases) {
        BulletEntity bullet;
        bullet.x = FromPixel(70) + 13;
        bullet.y = FromPixel(50) + 200;
        bullet.speedX = -300;
        bullet.speedY = 900;
        bullet.age = 77;
        // Start from a kind other than the wanted one, so that the kind check cannot pass without
        // a real change.
        bullet.kind = c.kind == Game::Bomb ? Game::Gift : Game::Bomb;
        bullet.Become(c.kind);
        EXPECT_EQ(bullet.kind, c.kind);
        EXPECT_DOUBLE_EQ(bullet.drawScale, c.drawScale) << "kind " << c.kind;
        EXPECT_EQ(bullet.hitWidth, c.hitSize) << "kind " << c.kind;
        EXPECT_EQ(bullet.hitHeight, c.hitSize) << "kind " << c.kind;
        EXPECT_EQ(bullet.speedX, 0);
        EXPECT_EQ(bullet.speedY, 0);
        EXPECT_EQ(bullet.age, 0);
        // A newly made bullet is inactive, so Become itself must have switched it on.
        EXPECT_TRUE(bullet.active);
        // The fractions 13 and 200 must survive too: a change of kind happens in place and does
        // not snap the bullet to a whole pixel.
        EXPECT_EQ(bullet.x, FromPixel(70) + 13);
        EXPECT_EQ(bullet.y, FromPixel(50) + 200);
    }
}

TEST_F(BulletTest, GiftBlinksFromAge181AndIsGoneInIts302ndUpdate) {
    pool.LaunchGift(Launcher(80, 40));
    BulletEntity& gift = pool.items[0];
    const long long cell = BulletImage + 4 + gift.variant;

    struct Shown {
        int age;
        bool drawn;
    };
    // Up to age 180 the gift is drawn in every row. After that it shows only while age / 4 is odd:
    // 181 to 183 give 45 and show, 184 to 187 give 46 and hide, 188 gives 47 and shows again. Rows
    // must stay in ascending age, because the one gift is only ever stepped forward.
    const Shown table[] = {{1, true},    {180, true},  {181, true},  {183, true}, {184, false},
                           {187, false}, {188, true},  {192, false}, {296, false}, {300, true}, {301, true}};
    int updates = 0;
    for (const Shown& row : table) {
        while (updates < row.age) {
            gift.Update();
            ++updates;
        }
        ASSERT_EQ(gift.age, row.age);
        Platform::Recording::ClearCalls();
        gift.Draw();
        const std::vector<long long> expected = row.drawn ? std::vector<long long>{cell} : std::vector<long long>{};
        EXPECT_EQ(DrawnHandles(), expected) << "age " << row.age;
    }
    EXPECT_TRUE(gift.active);  // after 301 updates
    gift.Update();             // the 302nd
    EXPECT_FALSE(gift.active);
    EXPECT_EQ(gift.kind, Game::Gift);
}

// A gift, unlike a bomb, changes inside Detonate without waiting for an Update. The second call
// then finds a burst rather than a gift and does nothing, so the bell sounds once and the age
// stays 0.
TEST_F(BulletTest, GiftDetonatedTwiceInOneFrameBurstsOnce) {
    pool.LaunchGift(Launcher(80, 40));
    for (int n = 0; n < 5; ++n) pool.items[0].Update();
    pool.Detonate(0);
    pool.Detonate(0);
    const BulletEntity burst = pool.At(0);
    EXPECT_EQ(burst.kind, Game::GiftBurst);
    EXPECT_EQ(burst.age, 0);
    EXPECT_TRUE(burst.active);
    EXPECT_EQ(burst.hitWidth, 96);
    EXPECT_EQ(burst.hitHeight, 96);
    EXPECT_EQ(burst.speedX, 0);
    EXPECT_EQ(burst.speedY, 0);
    EXPECT_DOUBLE_EQ(burst.drawScale, 2.0);
    EXPECT_EQ(TimesPlayed(Bell02Sound), 1);

    // A burst is over once its age passes 32.
    BulletEntity& item = pool.items[0];
    // After 33 updates the age is 33, but the limit is tested at the start of the next update, so
    // the item lives until the 34th.
    for (int n = 0; n < 33; ++n) item.Update();
    EXPECT_TRUE(item.active);
    item.Update();
    EXPECT_FALSE(item.active);
}

// Detonate drops an index outside 0 to 63, whereas At clamps it. Were -1 clamped to 0 here, the
// gift in item 0 would burst.
TEST_F(BulletTest, DetonateIgnoresIndicesOutsideThePoolAndFinishedEffects) {
    pool.LaunchGift(Launcher(80, 40));
    pool.Detonate(-1);
    pool.Detonate(64);
    EXPECT_EQ(pool.items[0].kind, Game::Gift);

    pool.items[1].Reset();
    pool.items[1].active = true;
    pool.items[1].kind = Game::Explosion;
    pool.items[1].age = 5;
    pool.Detonate(1);
    EXPECT_EQ(pool.items[1].kind, Game::Explosion);
    EXPECT_EQ(pool.items[1].age, 5);
    EXPECT_EQ(TimesPlayed(Bell02Sound), 0);
}

struct RingCase {
    int age;
    std::vector<long long> radii;
};
void PrintTo(const RingCase& c, std::ostream* out) { *out << "age " << c.age; }

class BulletRingTest : public BulletTest, public ::testing::WithParamInterface<RingCase> {};

// The burst is placed by hand at a chosen age and drawn without an Update, so the radii depend on
// that age alone. The centre is the position plus the scroll offset: 100 - 8 = 92 and 50 + 4 = 54.
TEST_P(BulletRingTest, BurstDrawsOnlyRingsUpTo64) {
    BulletEntity& burst = pool.items[0];
    burst.active = true;
    burst.kind = Game::GiftBurst;
    burst.x = FromPixel(100);
    burst.y = FromPixel(50);
    burst.age = GetParam().age;
    Game::ScrollOffset = {-8, 4};
    burst.Draw();
    EXPECT_EQ(RingRadii(), GetParam().radii);
    for (const auto& call : Platform::Recording::CallsNamed("DrawCircleShape")) {
        EXPECT_EQ(call.ints.at(0), 92);
        EXPECT_EQ(call.ints.at(1), 54);
        EXPECT_EQ(call.ints.at(3), static_cast<long long>(Platform::MakeColor(255, 255, 255)));
        EXPECT_EQ(call.ints.at(4), 0);  // outline
    }
    EXPECT_TRUE(DrawnHandles().empty());
}

// The rings have radii of 4, 3 and 2 times the age, drawn largest first, and one above 64 is left
// out. Age 16 gives 64, 48 and 32, all kept; age 20 gives 80, 60 and 40, so the first is dropped;
// age 33 gives 132, 99 and 66, so none remain.
INSTANTIATE_TEST_SUITE_P(Ages, BulletRingTest,
                         ::testing::Values(RingCase{0, {0, 0, 0}}, RingCase{10, {40, 30, 20}}, RingCase{16, {64, 48, 32}},
                                           RingCase{20, {60, 40}}, RingCase{22, {44}}, RingCase{32, {64}},
                                           RingCase{33, {}}));

TEST_F(BulletTest, BombCellsWarnAfterAge120) {
    BulletEntity& bomb = pool.items[0];
    bomb.active = true;
    bomb.kind = Game::Bomb;
    // The cell swaps every 4 ages, as (age / 4) % 2, and 2 is added once the age is above 120. Age
    // 120 gives 30 % 2 = 0, 121 gives 0 + 2 = 2, and 124 gives 1 + 2 = 3.
    const int table[][2] = {{0, 0}, {3, 0}, {4, 1}, {8, 0}, {120, 0}, {121, 2}, {124, 3}, {180, 3}};
    for (const auto& row : table) {
        bomb.age = row[0];
        Platform::Recording::ClearCalls();
        bomb.Draw();
        EXPECT_EQ(DrawnHandles(), std::vector<long long>{BulletImage + row[1]}) << "age " << row[0];
    }
}

TEST_F(BulletTest, PicturesAreDrawnOnTheDrawCentreAtTheKindsScaleNeverFlipped) {
    struct Case {
        int kind;
        int age;
        double scale;
        long long handle;
    };
    const Case table[] = {
        {Game::Bomb, 0, 1.0, BulletImage},
        {Game::Explosion, 1, 2.0, BlastImage},
        {Game::Explosion, 15, 2.0, BlastImage + 7},
        {Game::Gift, 5, 1.0, BulletImage + 4 + 2},
    };
    Game::ScrollOffset = {-8, 4};
    for (const Case& c : table) {
        BulletEntity& item = pool.items[0];
        item.Reset();
        item.active = true;
        item.kind = c.kind;
        item.variant = 2;
        item.age = c.age;
        // The kind is assigned directly rather than through Become, so the scale has to be set by
        // hand as well.
        item.drawScale = c.scale;
        item.facingLeft = true;
        // The 255 is the largest fraction below a whole pixel; the picture must still land at 92,
        // which shows that the position is cut down and not rounded.
        item.x = FromPixel(100) + 255;
        item.y = FromPixel(50);
        Platform::Recording::ClearCalls();
        item.Draw();
        const auto calls = Platform::Recording::CallsNamed("DrawImageRotated");
        ASSERT_EQ(calls.size(), 1u) << "kind " << c.kind;
        EXPECT_EQ(calls[0].ints, (std::vector<long long>{92, 54, c.handle, 1, 0})) << "kind " << c.kind;
        EXPECT_EQ(calls[0].reals, (std::vector<double>{c.scale, 0.0})) << "kind " << c.kind;
    }
}

TEST_F(BulletTest, InactiveItemsNeitherMoveNorAgeNorDraw) {
    BulletEntity& item = pool.items[0];
    item.kind = Game::Bomb;
    item.x = FromPixel(100);
    item.y = FromPixel(40);
    item.speedY = 500;
    // An age of 200 is past the fuse and the speed is not zero, so an active bomb would both move
    // and explode here.
    item.age = 200;
    EXPECT_EQ(item.Update(), 0);
    EXPECT_EQ(item.y, FromPixel(40));
    EXPECT_EQ(item.speedY, 500);
    EXPECT_EQ(item.age, 200);
    EXPECT_EQ(item.kind, Game::Bomb);
    item.Draw();
    EXPECT_TRUE(DrawnHandles().empty());
    EXPECT_EQ(TimesPlayed(Bom27Sound), 0);
}

TEST_F(BulletTest, LandingBouncesHalfAndRollsWithThreeQuartersSpeed) {
    struct Case {
        int speedX;
        int speedY;
        int bouncedY;
        int rolledX;
    };
    // One update adds 32 of gravity, caps the fall at 2560, then reverses it at half: 601 + 32 =
    // 633 gives -316, and 2600 is capped to 2560 and gives -1280. The sideways speed becomes three
    // quarters, cut toward zero: -401 gives -300 and 3 gives 2.
    const Case table[] = {{400, 601, -316, 300}, {-401, 600, -316, -300}, {3, 1000, -516, 2}, {0, 2600, -1280, 0}};
    for (const Case& c : table) {
        BulletEntity& bomb = pool.items[0];
        // The item is reused for each case, and Reset clears the onGround left by the previous
        // landing, so the check below speaks for this update alone.
        bomb.Reset();
        bomb.kind = Game::Bomb;
        bomb.active = true;
        bomb.x = FromPixel(160);
        bomb.y = FromPixel(89);  // bottom edge resting on the floor top at 96
        bomb.speedX = c.speedX;
        bomb.speedY = c.speedY;
        bomb.Update();
        EXPECT_TRUE(bomb.onGround) << c.speedX << ", " << c.speedY;
        EXPECT_EQ(bomb.speedY, c.bouncedY) << c.speedX << ", " << c.speedY;
        EXPECT_EQ(bomb.speedX, c.rolledX) << c.speedX << ", " << c.speedY;
        EXPECT_EQ(ToPixel(bomb.y), 89);
    }
}

TEST_F(BulletTest, EveryKindIsFreedOnceMoreThan32PixelsBelowTheMap) {
    const int bottom = stage->pixelHeight;
    for (int kind : {Game::Bomb, Game::Explosion, Game::Gift, Game::GiftBurst}) {
        // The map is 4 rows of 32, so bottom is 128: an item at 160 stays and one at 161 is freed.
        // A single update from rest moves it by less than a pixel, so it is judged on the pixel
        // set here.
        for (int pixelY : {bottom + 32, bottom + 33}) {
            BulletEntity& item = pool.items[0];
            item.Reset();
            item.kind = kind;
            item.active = true;
            item.x = FromPixel(100);
            item.y = FromPixel(pixelY);
            item.Update();
            EXPECT_EQ(item.active, pixelY == bottom + 32) << "kind " << kind << " y " << pixelY;
            // The update that frees an item still counts its age.
            EXPECT_EQ(item.age, 1);
        }
    }
}

TEST_F(BulletTest, LaunchSpeedsFollowTheSleigh) {
    struct Case {
        int playerX;
        int playerY;
        bool bomb;
        int speedX;
        int speedY;
    };
    // Both kinds take a fifth of the sleigh's speed, cut toward zero: 1024 / 5 gives 204 and -512
    // / 5 gives -102. A bomb also gets 768 downward, so it leaves at 768 - 102 = 666 from a
    // climbing sleigh and at 870 from a diving one.
    const Case table[] = {
        {1024, -512, false, 204, -102}, {1024, 0, false, 204, 0},   {-1024, 512, false, -204, 102},
        {1024, -512, true, 204, 666},   {-1024, 0, true, -204, 768}, {1024, 512, true, 204, 870},
    };
    for (const Case& c : table) {
        // A new pool for each case keeps the launch in item 0 and its starting fraction at zero,
        // which the exact position checks rely on.
        BulletPool fresh;
        Game::Player player = Launcher(100, 40, c.playerX, c.playerY);
        player.x += 77;  // a fraction of the sleigh's position is not carried over
        player.y += 200;
        if (c.bomb) {
            fresh.LaunchBomb(player);
        } else {
            fresh.LaunchGift(player);
        }
        const BulletEntity item = fresh.At(0);
        EXPECT_TRUE(item.active);
        EXPECT_EQ(item.kind, c.bomb ? Game::Bomb : Game::Gift);
        EXPECT_EQ(item.speedX, c.speedX) << c.playerX << ", " << c.playerY << (c.bomb ? " bomb" : " gift");
        EXPECT_EQ(item.speedY, c.speedY) << c.playerX << ", " << c.playerY << (c.bomb ? " bomb" : " gift");
        EXPECT_EQ(item.x, FromPixel(100));
        EXPECT_EQ(item.y, FromPixel(40));
        EXPECT_EQ(item.age, 0);
        EXPECT_FALSE(fresh.At(1).active);
    }
}

// A reused item is reset and takes the sleigh's whole pixel; its own fraction stays.
TEST_F(BulletTest, LaunchIntoAUsedItemResetsItAndKeepsItsFraction) {
    BulletEntity& used = pool.items[0];
    used.kind = Game::GiftBurst;
    used.age = 40;
    used.hitWidth = 96;
    used.drawScale = 2.0;
    used.onGround = true;
    used.x = FromPixel(300) + 9;
    used.y = FromPixel(500) + 250;
    Game::Player player = Launcher(100, 40);
    player.x += 77;
    pool.LaunchBomb(player);
    // The item keeps its own 9, and the sleigh's 77 is not copied.
    EXPECT_EQ(used.x, FromPixel(100) + 9);
    EXPECT_EQ(used.y, FromPixel(40) + 250);
    EXPECT_EQ(used.kind, Game::Bomb);
    EXPECT_EQ(used.age, 0);
    EXPECT_EQ(used.hitWidth, 14);
    EXPECT_DOUBLE_EQ(used.drawScale, 1.0);
    EXPECT_FALSE(used.onGround);
    EXPECT_EQ(used.speedY, 768);
}

TEST_F(BulletTest, VariantIsTheLaunchsOneRandomDraw) {
    for (std::uint64_t seed : {3u, 4u, 5u, 6u, 7u, 8u}) {
        Platform::SeedRandom(seed);
        const int expected = Platform::RandomInt(3);
        const int next = Platform::RandomInt(1000000);
        // Seeding again replays the same sequence, so the launch meets the values just noted. If
        // it drew twice or not at all, the draw after it would no longer equal next.
        Platform::SeedRandom(seed);
        BulletPool fresh;
        fresh.LaunchGift(Launcher(10, 10));
        EXPECT_EQ(fresh.items[0].variant, expected);
        EXPECT_EQ(Platform::RandomInt(1000000), next);  // exactly one draw
        Platform::Recording::ClearCalls();
        fresh.items[0].Draw();
        EXPECT_EQ(DrawnHandles(), std::vector<long long>{BulletImage + 4 + expected});
    }
}

TEST_F(BulletTest, LaunchTakesTheLowestFreeItemAndNothingWhenFull) {
    // With every item marked active, the two freed below are the only places a launch can use; the
    // gift must take 0 and leave 2 for the bomb.
    for (BulletEntity& item : pool.items) item.active = true;
    pool.items[0].active = false;
    pool.items[2].active = false;
    pool.LaunchGift(Launcher(10, 10));
    EXPECT_EQ(pool.items[0].kind, Game::Gift);
    EXPECT_FALSE(pool.items[2].active);
    pool.LaunchBomb(Launcher(10, 10));
    EXPECT_TRUE(pool.items[2].active);
    EXPECT_EQ(pool.items[2].kind, Game::Bomb);

    // Full: nothing changes, no random draw.
    Platform::SeedRandom(9);
    const int next = Platform::RandomInt(1000000);
    Platform::SeedRandom(9);
    // A marker in an occupied item, to show that a launch into a full pool does not overwrite it.
    pool.items[5].x = 1234;
    pool.LaunchGift(Launcher(10, 10));
    EXPECT_EQ(pool.items[5].x, 1234);
    EXPECT_EQ(Platform::RandomInt(1000000), next);
}

TEST_F(BulletTest, AtClampsItsIndex) {
    pool.items[0].age = 11;
    pool.items[63].age = 22;
    EXPECT_EQ(pool.At(-5).age, 11);
    EXPECT_EQ(pool.At(0).age, 11);
    EXPECT_EQ(pool.At(63).age, 22);
    EXPECT_EQ(pool.At(64).age, 22);
}

TEST_F(BulletTest, ResetKeepsKindVariantAndFraction) {
    BulletEntity item;
    EXPECT_FALSE(item.active);
    EXPECT_DOUBLE_EQ(item.bounce, 0.5);
    EXPECT_EQ(item.maxSpeedX, 2560);
    EXPECT_EQ(item.maxSpeedDown, 2560);
    item.kind = Game::GiftBurst;
    item.variant = 3;
    item.x = FromPixel(40) + 9;
    item.y = FromPixel(-3) + 250;
    item.hitWidth = 96;
    item.Reset();
    EXPECT_EQ(item.kind, Game::GiftBurst);
    EXPECT_EQ(item.variant, 3);
    // Only the low 8 bits of a position survive Reset. That holds below zero too: -3 * 256 + 250 =
    // -518, whose low 8 bits are 250, where a signed remainder would give -6.
    EXPECT_EQ(item.x, 9);
    EXPECT_EQ(item.y, 250);
    EXPECT_EQ(item.hitWidth, 14);
}

}  // namespace
}  // namespace EntityTests
