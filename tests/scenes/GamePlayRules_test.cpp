// The rules of one frame of play: scoring hits on persons, effects on bullets, the time
// penalty, and the flow before launch -> playing -> finished -> back to the title.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "framework/PlayerRecords.h"
#include "world/WorldContext.h"
#include "scenes/GameFixture.h"
#include "scenes/Title.h"

namespace SceneTests {
namespace {

using Game::BrokenHeart;
using Game::Couple;
using Game::Single;

// The whole start state is checked before any frame runs. The later tests change single fields of
// this state by hand and rely on the rest being as it is here.
TEST_F(GamePlayTest, ConstructionBuildsTheGameAtTheStartTile) {
    EXPECT_EQ(game->timeLimit, 180);
    // The clock counts frames, 60 to a second: 180 * 60 = 10800.
    EXPECT_EQ(game->player->timeLeft, 10800);
    EXPECT_EQ(game->player->x, Game::Fixed::FromPixel(StartX));
    EXPECT_EQ(game->player->y, Game::Fixed::FromPixel(StartY));
    // The player holds a plain pointer into the pool the game owns, so the player must not be used
    // after its game is gone.
    EXPECT_EQ(game->player->bullets, game->bulletPool.get());
    EXPECT_EQ(Game::CurrentStage, game->stage.get());
    EXPECT_EQ(game->personPool->stage, game->stage.get());
    EXPECT_EQ(game->personPool->spawnInterval, 60);
    EXPECT_EQ(game->personPool->spawnBatch, 1);
    EXPECT_EQ(game->snowPool->spawnInterval, 20);
    EXPECT_EQ(game->snowPool->spawnBatch, 1);

    // 512 frames of snow have fallen already: flakes are under way and the timer has cycled.
    int flakes = 0;
    for (const auto& flake : game->snowPool->items) flakes += flake.active ? 1 : 0;
    EXPECT_GT(flakes, 0);
    // Snow is the only pool run ahead. Persons and bullets start empty, so the tests can put their
    // own into any slot.
    for (const auto& person : game->personPool->items) EXPECT_FALSE(person.active);
    for (const auto& bullet : game->bulletPool->items) EXPECT_FALSE(bullet.active);

    EXPECT_EQ(game->tally.score, 0);
    EXPECT_EQ(game->tally.bonus, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game->tally.explodeCount[i], 0);
        EXPECT_EQ(game->tally.giftCount[i], 0);
    }
    EXPECT_FALSE(game->launched);
    EXPECT_FALSE(game->finished);
    EXPECT_EQ(game->fadeLevel, 0);
    EXPECT_TRUE(theApp->running);
}

TEST_F(GamePlayTest, AnEndingGameTakesOnlyItsOwnStageOutOfCurrentStage) {
    // A second game built while the first still exists takes over the current stage.
    auto second = std::make_unique<Scene::GamePlay>();
    ASSERT_NE(second->player, nullptr);
    ASSERT_EQ(Game::CurrentStage, second->stage.get());
    // The older game goes first on purpose. A destructor that simply cleared CurrentStage would
    // leave the second game, still alive, without its stage.
    game.reset();  // not the current stage: it stays
    EXPECT_EQ(Game::CurrentStage, second->stage.get());
    second.reset();  // the current stage goes with its game: nothing points at it
    EXPECT_EQ(Game::CurrentStage, nullptr);
}

TEST_F(GamePlayTest, AMissingLevelEndsTheProgramAndSaysWhichFile) {
    LevelFolder empty;  // no level file here
    // The fixture's game is still alive, so this is its stage. A failed construction must leave
    // the pointer as it found it.
    Game::Stage* before = Game::CurrentStage;
    ::testing::internal::CaptureStderr();
    // The constructor reports the failure through the application object and stderr rather than by
    // throwing, so the object exists afterwards and can be examined.
    Scene::GamePlay broken;
    const std::string message = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(theApp->running);
    EXPECT_EQ(theApp->exitStatus, Framework::FailureExitStatus);  // the run ends as a failure
    // The failure was wanted here, so the status is put back and does not outlive the check.
    theApp->exitStatus = 0;
    EXPECT_NE(message.find("Resource/level/01.fmf"), std::string::npos) << message;
    EXPECT_EQ(broken.player, nullptr);
    EXPECT_EQ(broken.bulletPool, nullptr);
    EXPECT_EQ(broken.personPool, nullptr);
    EXPECT_EQ(broken.snowPool, nullptr);
    EXPECT_EQ(Game::CurrentStage, before);
    // The scene is never run, but a stray frame must not fall over.
    EXPECT_EQ(broken.Update(), &broken);
    // Nothing is compared here: the test passes if drawing gets by without the player and the
    // pools, which are null in this scene.
    broken.Draw();
}

// One person and one bullet on the same spot for one frame, with the state before and after. The
// bonus is given beforehand because hits both read it and change it.
struct ScoringCase {
    const char* what;
    Game::BulletKind bullet;
    Game::PersonRelation person;
    int bonusBefore;
    bool launched;
    bool finished;
    int scoreAfter;
    int bonusAfter;
    bool walkingAfter;
    bool blownUpAfter;
    bool burst;  // the gift turned into a burst
};

// An explosion on a couple or a broken heart scores 100 plus the bonus: with a bonus of 40 that is
// 140. An explosion on a single, or a gift to a couple, takes 5 off the bonus but never below 0,
// so 3 becomes 0. A gift to a single or a broken heart adds 20. Score is given only between launch
// and end, while bonus changes, counts and the persons' reactions go on outside that time too.
TEST_F(GamePlayTest, EachRowOfTheScoringTable) {
    const ScoringCase cases[] = {
        {"explosion on a single", Game::Explosion, Single, 40, true, false, 0, 35, false, true, false},
        {"explosion on a single, bonus floors", Game::Explosion, Single, 3, true, false, 0, 0, false, true, false},
        {"explosion on a couple", Game::Explosion, Couple, 40, true, false, 140, 40, false, true, false},
        {"explosion on a broken heart", Game::Explosion, BrokenHeart, 0, true, false, 100, 0, false, true, false},
        {"gift to a single", Game::Gift, Single, 40, true, false, 0, 60, false, false, true},
        {"gift to a couple", Game::Gift, Couple, 40, true, false, 0, 35, true, false, true},
        {"gift to a couple, bonus floors", Game::Gift, Couple, 0, true, false, 0, 0, true, false, true},
        {"gift to a broken heart", Game::Gift, BrokenHeart, 5, true, false, 0, 25, false, false, true},
        {"explosion on a couple after the end", Game::Explosion, Couple, 40, true, true, 0, 40, false, true, false},
        {"explosion on a single after the end", Game::Explosion, Single, 40, true, true, 0, 35, false, true, false},
        {"gift to a single after the end", Game::Gift, Single, 40, true, true, 0, 60, false, false, true},
        {"explosion on a couple before launch", Game::Explosion, Couple, 40, false, false, 0, 40, false, true, false},
    };
    for (const ScoringCase& c : cases) {
        // The new game is built before the old one is destroyed by the assignment. This works
        // because an ending game clears CurrentStage only when it is its own; otherwise each row
        // after the first would run without a stage.
        game = std::make_unique<Scene::GamePlay>();
        // Without this, a person spawned by the pool could walk into the hit and change the
        // counts.
        StopSpawning();
        game->launched = c.launched;
        game->finished = c.finished;
        game->tally.bonus = c.bonusBefore;
        // TimesPlayed counts recorded calls, so sounds from earlier rows must be gone before the
        // update under test.
        Platform::Recording::ClearCalls();
        // Slots 5 and 3 rather than 0 show that the rules search the whole pools and do not depend
        // on equal indexes.
        PlacePerson(5, 160, FloorY, c.person);
        PlaceBullet(3, c.bullet, 160, FloorY);

        game->Update();

        const Game::PersonEntity& person = game->personPool->items[5];
        EXPECT_EQ(game->tally.score, c.scoreAfter) << c.what;
        EXPECT_EQ(game->tally.bonus, c.bonusAfter) << c.what;
        for (int r = 0; r < 3; ++r) {
            // The relation's value is also its index in the tally arrays. The other two entries
            // must stay 0, so a hit booked under the wrong relation is noticed.
            const int hit = r == c.person ? 1 : 0;
            EXPECT_EQ(game->tally.explodeCount[r], c.bullet == Game::Explosion ? hit : 0) << c.what << ", relation " << r;
            EXPECT_EQ(game->tally.giftCount[r], c.bullet == Game::Gift ? hit : 0) << c.what << ", relation " << r;
        }
        EXPECT_EQ(person.walking, c.walkingAfter) << c.what;
        EXPECT_EQ(person.blownUp, c.blownUpAfter) << c.what;
        if (c.blownUpAfter) {
            EXPECT_EQ(person.age, 0) << c.what;
            // The upward throw is the same each time, while the sideways speed varies, so only its
            // range of -768 to 768 can be checked.
            EXPECT_EQ(person.speedY, -768) << c.what;
            EXPECT_GE(person.speedX, -768) << c.what;
            EXPECT_LE(person.speedX, 768) << c.what;
        } else if (!c.walkingAfter) {  // took the gift: floats off from a standstill
            EXPECT_EQ(person.age, 0) << c.what;
            EXPECT_EQ(person.speedX, 0) << c.what;
            EXPECT_EQ(person.speedY, 0) << c.what;
        }
        // A gift that reached somebody changes its kind in place and stays in its slot. An
        // explosion keeps its kind whatever it hits.
        EXPECT_EQ(game->bulletPool->items[3].kind, c.burst ? Game::GiftBurst : c.bullet) << c.what;
        EXPECT_EQ(TimesPlayed(Bell02Sound), c.burst ? 1 : 0) << c.what;
    }
}

TEST_F(GamePlayTest, AGiftOnTwoWalkingSinglesCountsBothAndBurstsOnce) {
    StartPlaying();
    PlacePerson(0, 160, FloorY, Single);
    PlacePerson(1, 160, FloorY, Single);  // the same figure: they do not pair up
    PlaceBullet(0, Game::Gift, 160, FloorY);

    game->Update();

    // 20 for each single. The gift is still a gift for the second person: it turns into a burst
    // only once, however many it reaches, and the bell rings once with it.
    EXPECT_EQ(game->tally.bonus, 40);
    EXPECT_EQ(game->tally.giftCount[Single], 2);
    EXPECT_EQ(game->bulletPool->items[0].kind, Game::GiftBurst);
    EXPECT_EQ(TimesPlayed(Bell02Sound), 1);
    EXPECT_FALSE(game->personPool->items[0].walking);
    EXPECT_FALSE(game->personPool->items[1].walking);
}

// The index is the slot in the person pool, which decides when the person's turn comes. x is in
// pixels, and the test puts everybody on the floor.
struct PlacedPerson {
    int index;
    Game::PersonRelation relation;
    int x;
};

// As for persons, the slot decides the order in which bullets act.
struct PlacedBullet {
    int index;
    Game::BulletKind kind;
    int x;
};

// The rows are made so that a different order of hits would give a different score or bonus.
struct OrderCase {
    const char* what;
    std::vector<PlacedBullet> bullets;
    std::vector<PlacedPerson> persons;
    int bonusBefore;
    int scoreAfter;
    int bonusAfter;
    int explodedCouples;
};

// Bullets are taken in pool order and, for each, persons in pool order; every hit sees the
// bonus left by the hits before it, and a person stops walking as soon as it is hit.
TEST_F(GamePlayTest, HitsOfOneFrameApplyInPoolOrder) {
    // The two places are 192 pixels apart. Each bullet reaches only its own person, and the
    // explosion is too far off to destroy the gift.
    constexpr int Left = 64;
    constexpr int Right = 256;
    // With the single first, the bonus drops from 40 to 35 before the couple scores 100 + 35 =
    // 135; with the couple first it scores 140. A gift in slot 0 lifts the bonus from 0 to 20, so
    // the explosion in slot 1 scores 120, but with the slots swapped it scores 100. In the last
    // row the second explosion finds the couple no longer walking and adds nothing.
    const OrderCase cases[] = {
        {"single before couple under one explosion", {{0, Game::Explosion, 160}},
         {{0, Single, 160}, {1, Couple, 160}}, 40, 135, 35, 1},
        {"couple before single under one explosion", {{0, Game::Explosion, 160}},
         {{0, Couple, 160}, {1, Single, 160}}, 40, 140, 35, 1},
        {"a gift's reward counts for a later explosion", {{0, Game::Gift, Left}, {1, Game::Explosion, Right}},
         {{0, Single, Left}, {1, Couple, Right}}, 0, 120, 20, 1},
        {"an earlier explosion scores before the reward", {{0, Game::Explosion, Right}, {1, Game::Gift, Left}},
         {{0, Single, Left}, {1, Couple, Right}}, 0, 100, 20, 1},
        {"two explosions on one couple count it once", {{0, Game::Explosion, 160}, {1, Game::Explosion, 160}},
         {{3, Couple, 160}}, 0, 100, 0, 1},
    };
    for (const OrderCase& c : cases) {
        game = std::make_unique<Scene::GamePlay>();
        StartPlaying();
        game->tally.bonus = c.bonusBefore;
        for (const PlacedPerson& p : c.persons) PlacePerson(p.index, p.x, FloorY, p.relation);
        for (const PlacedBullet& b : c.bullets) PlaceBullet(b.index, b.kind, b.x, FloorY);

        game->Update();

        EXPECT_EQ(game->tally.score, c.scoreAfter) << c.what;
        EXPECT_EQ(game->tally.bonus, c.bonusAfter) << c.what;
        EXPECT_EQ(game->tally.explodeCount[Couple], c.explodedCouples) << c.what;
        for (const PlacedPerson& p : c.persons) {
            // This holds for each row because none gives a gift to a couple, the one hit after
            // which a person walks on.
            EXPECT_FALSE(game->personPool->items[p.index].walking) << c.what << ", person " << p.index;
        }
    }
}

TEST_F(GamePlayTest, ACoupleKeepsWalkingAndCanBeTouchedByTheNextGift) {
    StartPlaying();
    game->tally.bonus = 40;
    PlacePerson(0, 160, FloorY, Couple);
    PlaceBullet(0, Game::Gift, 160, FloorY);
    game->Update();
    // 40 - 5. The first gift is a burst from now on, so it cannot take another 5 while the couple
    // is still within it.
    EXPECT_EQ(game->tally.bonus, 35);
    EXPECT_TRUE(game->personPool->items[0].walking);

    // The couple has walked during the frame, so the second gift is placed where it is now, not at
    // 160.
    const int x = Game::Fixed::ToPixel(game->personPool->items[0].x);
    PlaceBullet(1, Game::Gift, x, FloorY);
    game->Update();
    EXPECT_EQ(game->tally.bonus, 30);
    EXPECT_EQ(game->tally.giftCount[Couple], 2);
    EXPECT_EQ(game->bulletPool->items[1].kind, Game::GiftBurst);
}

// Each object here lies on the same spot and fails for one reason of its own: not walking, not
// active, or of a kind that does not hit persons.
TEST_F(GamePlayTest, OnlyActiveWalkingPersonsAndLiveHitsCount) {
    StartPlaying();
    Game::PersonEntity& floating = PlacePerson(0, 160, FloorY, Single);
    floating.walking = false;  // already took a gift
    Game::PersonEntity& gone = PlacePerson(1, 160, FloorY, Couple);
    gone.active = false;
    PlaceBullet(0, Game::Gift, 160, FloorY);
    PlaceBullet(1, Game::Bomb, 160, FloorY);       // bombs do not hit persons
    PlaceBullet(2, Game::GiftBurst, 160, FloorY);  // nor do bursts
    Game::BulletEntity& spent = PlaceBullet(3, Game::Explosion, 160, FloorY);
    // An active explosion would also destroy the gift in slot 0, so this checks that dead slots
    // have no effect on bullets or persons.
    spent.active = false;

    game->Update();

    EXPECT_EQ(game->tally.bonus, 0);
    EXPECT_EQ(game->tally.giftCount[Single], 0);
    EXPECT_EQ(game->tally.explodeCount[Couple], 0);
    EXPECT_EQ(game->bulletPool->items[0].kind, Game::Gift) << "a gift that hit nobody does not burst";
}

// One bullet that acts and one that is acted on, `distance` pixels to its right. An age of 1 means
// the other bullet only went through its normal update.
struct EffectCase {
    const char* what;
    Game::BulletKind effect;
    Game::BulletKind other;
    int distance;
    bool otherActive;
    int otherAge;  // after the frame
};

TEST_F(GamePlayTest, ExplosionsAndBurstsActOnOtherBullets) {
    // The pairs of distances bracket the reach: an explosion touches a bomb at 20 pixels but not
    // at 40, a burst at 40 but not at 60.
    const EffectCase cases[] = {
        {"explosion sets a bomb's fuse short", Game::Explosion, Game::Bomb, 20, true, 170},
        {"explosion destroys a gift", Game::Explosion, Game::Gift, 20, false, 1},
        {"burst removes a bomb", Game::GiftBurst, Game::Bomb, 40, false, 1},
        {"burst leaves a gift", Game::GiftBurst, Game::Gift, 40, true, 1},
        {"explosion leaves an explosion", Game::Explosion, Game::Explosion, 20, true, 1},
        {"explosion out of reach", Game::Explosion, Game::Bomb, 40, true, 1},
        {"burst out of reach", Game::GiftBurst, Game::Bomb, 60, true, 1},
    };
    for (const EffectCase& c : cases) {
        // The result must not depend on which bullet has the lower slot. An age of exactly 170 in
        // both orders means that effects come after all bullets have aged; applied during that
        // pass, an explosion in slot 2 would leave the bomb in slot 9 at 171.
        for (bool effectFirst : {true, false}) {
            game = std::make_unique<Scene::GamePlay>();
            StopSpawning();
            const int effectIndex = effectFirst ? 2 : 9;
            const int otherIndex = effectFirst ? 9 : 2;
            PlaceBullet(effectIndex, c.effect, 160, 120);
            PlaceBullet(otherIndex, c.other, 160 + c.distance, 120);
            game->Update();
            const Game::BulletEntity& other = game->bulletPool->items[otherIndex];
            EXPECT_EQ(other.active, c.otherActive) << c.what << (effectFirst ? "" : " (effect later in the pool)");
            EXPECT_EQ(other.age, c.otherAge) << c.what << (effectFirst ? "" : " (effect later in the pool)");
        }
    }
}

TEST_F(GamePlayTest, ABombSetOffByAnExplosionExplodesAtTheTwelfthUpdateAfter) {
    StopSpawning();
    PlaceBullet(0, Game::Explosion, 160, 120);
    Game::BulletEntity& bomb = PlaceBullet(1, Game::Bomb, 180, 120);
    bomb.speedY = -32;  // hangs in the air for the frame
    game->Update();
    // The count below starts from this age. If the fuse was not shortened, the number of frames
    // would mean nothing.
    ASSERT_EQ(game->bulletPool->items[1].age, 170);
    int frames = 0;
    // The limit of 30 keeps a bomb that never explodes from hanging the test; the check for 12
    // then fails instead. Age grows by one per update, so 11 updates bring it to 181 and the
    // twelfth turns it into an explosion.
    while (game->bulletPool->items[1].kind == Game::Bomb && frames < 30) {
        game->Update();
        ++frames;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(game->bulletPool->items[1].kind, Game::Explosion);
}

// Time is in frames, before and after a single update.
struct PenaltyCase {
    int timeLeft;
    int explosions;
    int timeLeftAfter;
    bool finishedAfter;
};

TEST_F(GamePlayTest, ExplosionsTouchingTheSleighCostHalfASecondEach) {
    // A frame costs 1 for the clock and 30 for each explosion: 1000 - 1 - 30 = 969, and 1000 - 1 -
    // 60 = 939. The game ends when the time would fall below zero, not when it reaches it: 31
    // comes out at exactly 0 and plays on, while 30 would give -1, so it ends and is kept at 0.
    const PenaltyCase cases[] = {
        {1000, 1, 969, false},
        {1000, 2, 939, false},
        {31, 1, 0, false},
        {30, 1, 0, true},  // the game ends in that very frame
        {10, 1, 0, true},
    };
    for (const PenaltyCase& c : cases) {
        game = std::make_unique<Scene::GamePlay>();
        StartPlaying();
        // StartPlaying skips the launch by button, so the music is started here to give the end of
        // the game something to stop. Its own calls are cleared before the update.
        Framework::PlayBgm(&Framework::Rc::jinglebells_l);
        Platform::Recording::ClearCalls();
        game->player->timeLeft = c.timeLeft;
        // The sleigh moves 4 pixels right in its update; the explosions still cover it.
        for (int i = 0; i < c.explosions; ++i) PlaceBullet(i, Game::Explosion, StartX + 4, StartY);

        game->Update();

        EXPECT_EQ(game->player->timeLeft, c.timeLeftAfter) << c.timeLeft << " frames, " << c.explosions;
        EXPECT_EQ(game->finished, c.finishedAfter) << c.timeLeft << " frames, " << c.explosions;
        EXPECT_EQ(Platform::Recording::CallsNamed("StopMusicHandle").size(), c.finishedAfter ? 1u : 0u);
        if (c.finishedAfter) {
            Platform::Recording::ClearCalls();
            game->Draw();
            const auto rects = FilledRects();
            // Guards the index below, which would wrap round on an empty list.
            ASSERT_GE(rects.size(), 2u);
            // The left and right edges are both 384, a bar of no width. It is the last rectangle
            // filled, so the time bar is drawn after the results' own rectangles.
            EXPECT_EQ(rects[rects.size() - 1], (std::vector<long long>{384, 10, 384, 14, Rgb(0, 255, 0)}))
                << "the bar shows empty";
        }
    }
}

TEST_F(GamePlayTest, BeforeLaunchOnlyAFreshButtonOnePressStarts) {
    const std::int32_t x = game->player->x;
    // The empty frame after each mask releases the buttons, so each mask counts as a fresh press
    // and none is ignored for being held.
    for (int mask : {PadDown, PadLeft, PadRight, PadUp, PadButton2, PadDown | PadButton2}) {
        Frame(*game, mask);
        Frame(*game, 0);
    }
    EXPECT_FALSE(game->launched);
    EXPECT_EQ(game->player->x, x) << "the sleigh waits";
    for (const auto& person : game->personPool->items) EXPECT_FALSE(person.active) << "nobody appears yet";
    EXPECT_EQ(game->player->timeLeft, 10800);

    // Button1 still held from the title: not a fresh press.
    Button(Framework::Button1) = {true, Framework::Held, 40, 0};
    // Step is called with the button state set by hand, because the state wanted is a press that
    // began before this scene.
    game->Step(control);
    EXPECT_FALSE(game->launched);

    Platform::Recording::ClearCalls();
    // One frame without buttons releases Button1; only then can the next frame be a fresh press.
    Frame(*game, 0);
    Frame(*game, PadButton1);
    EXPECT_TRUE(game->launched);
    EXPECT_EQ(game->player->timeLeft, 10800) << "the launch frame does not count";
    for (const auto& bullet : game->bulletPool->items) EXPECT_FALSE(bullet.active) << "the press launches nothing";

    // The game music starts, then the confirmation sounds once.
    const auto& calls = Platform::Recording::Calls();
    // Music and effects are gathered in one list because their order matters, which two separate
    // lookups by name would lose.
    std::vector<std::string> sound;
    for (const auto& call : calls) {
        if (call.op == "PlayMusicHandle") sound.push_back("music " + std::to_string(call.ints[0]));
        if (call.op == "PlaySoundHandle") sound.push_back("se " + std::to_string(call.ints[0]));
    }
    EXPECT_EQ(sound, (std::vector<std::string>{"music " + std::to_string(GameMusic),
                                               "se " + std::to_string(Cursor33Sound)}));

    Frame(*game, PadButton1);  // held: the sleigh flies, the clock runs
    EXPECT_EQ(game->player->timeLeft, 10799);
    // No direction is pressed: once launched, the sleigh moves by itself.
    EXPECT_NE(game->player->x, x);
    // Calls were last cleared before the launch, so this covers the press and the held frame after
    // it.
    EXPECT_EQ(TimesPlayed(Swing32Sound), 0);
}

TEST_F(GamePlayTest, TheEndStopsTheMusicAndTheSleighButNotTheWorld) {
    Frame(*game, PadButton1);
    ASSERT_TRUE(game->launched);
    ASSERT_EQ(Framework::currentBgm.handle, GameMusic);
    // The first frame takes the clock from 1 to 0 and the game plays on. The second would go below
    // zero and ends it.
    game->player->timeLeft = 1;
    Frame(*game, 0);
    EXPECT_FALSE(game->finished);
    // Cleared between the two frames so that the one stop found below belongs to the frame that
    // ends the game.
    Platform::Recording::ClearCalls();
    Frame(*game, 0);
    EXPECT_TRUE(game->finished);
    EXPECT_EQ(game->player->timeLeft, 0);
    const auto stops = Platform::Recording::CallsNamed("StopMusicHandle");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].ints[0], GameMusic);
    EXPECT_EQ(Framework::currentBgm.handle, -1);
    EXPECT_EQ(Framework::currentBgm.kind, Framework::Rc::SoundNone);

    const std::int32_t x = game->player->x;
    // With a spawn interval of 60 the timer cannot come back to the same value in two frames, so a
    // change shows that the person pool is still updated.
    const std::int32_t timer = game->personPool->spawnTimer;
    Frame(*game, PadLeft);
    Frame(*game, PadButton2);
    EXPECT_EQ(game->player->x, x) << "the sleigh stands still";
    EXPECT_NE(game->personPool->spawnTimer, timer) << "persons go on";
    for (const auto& bullet : game->bulletPool->items) EXPECT_FALSE(bullet.active) << "no bombs after the end";
    EXPECT_EQ(game->player->timeLeft, 0);
}

TEST_F(GamePlayTest, ConfirmingTheResultsFadesOutAndReturnsToTheTitle) {
    // The fade-in must be complete first, or the fade-out would start from a lower level and take
    // fewer frames. Without a button press these frames do not launch the game.
    for (int i = 0; i < 32; ++i) Frame(*game, 0);
    ASSERT_EQ(game->fadeLevel, 255);
    game->launched = true;
    game->finished = true;

    ASSERT_EQ(Frame(*game, PadButton1), game.get());
    EXPECT_TRUE(game->leaving);
    // The fade-out begins in the frame of the press itself: 255 - 4 = 251.
    EXPECT_EQ(game->fadeLevel, 251);
    EXPECT_EQ(TimesPlayed(Cursor33Sound), 1);

    // The scene returned in place of the game belongs to the caller, so it is held here. The game
    // itself stays with the fixture and must never be put in this pointer.
    std::unique_ptr<Framework::SceneBase> next;
    int frame = 1;
    // The press was the first frame of fade-out, so passes 1 to 63 are the other 63 and pass 64
    // hands over; the loop's increment then leaves 65. The limit of 100 ends the test if the title
    // never comes.
    for (; frame < 100 && next == nullptr; ++frame) {
        const int mask = frame % 10 == 5 ? PadButton1 : 0;  // presses during the fade-out only sound
        Framework::SceneBase* result = Frame(*game, mask);
        if (result != game.get()) next.reset(result);
    }
    EXPECT_EQ(frame, 65) << "64 frames of fade-out, then the hand-over";
    EXPECT_NE(dynamic_cast<Scene::Title*>(next.get()), nullptr);
    // One for the confirming press and six for frames 5, 15, 25, 35, 45 and 55. Presses while
    // leaving neither restart nor shorten the fade.
    EXPECT_EQ(TimesPlayed(Cursor33Sound), 1 + 6);
}

TEST_F(GamePlayTest, FadesInByEightAFrame) {
    for (int i = 1; i <= 32; ++i) {
        Frame(*game, 0);
        // Frame 31 gives 248. Frame 32 would give 256 and is held at 255.
        EXPECT_EQ(game->fadeLevel, i < 32 ? 8 * i : 255);
    }
}

}  // namespace
}  // namespace SceneTests

namespace SceneTests {
namespace {

// The player's table, as a game enters itself in it.
class TableKeeper final : public Framework::PlayerRecords {
public:
    void GameCreated() override {}
    // Keeps a copy of the result and counts the calls, so a test can see both what was entered and
    // that it was entered once.
    int GameFinished(const Framework::GameResult& result) override {
        kept = result;
        entries += 1;
        return saved ? rank : Framework::RankNotKnownYet;
    }
    // Gives the same answer as GameFinished but can be asked again, so setting `saved` during a
    // test makes the rank known later.
    int FinishedGameRank() const override { return saved ? rank : Framework::RankNotKnownYet; }
    bool Keeps() const override { return true; }
    bool HasBestScore() const override { return false; }
    int BestScore() const override { return 0; }
    bool HasLastScore() const override { return false; }
    int LastScore() const override { return 0; }
    const Framework::DemoRun* Demo() override { return nullptr; }
    // The number a new game reads to decide whether its player is still new.
    int GamesKept() const override { return games; }

    Framework::GameResult kept;
    int entries = 0;
    int games = 0;
    int rank = 1;
    bool saved = true;  // false: saving, as a page saves between frames
};

// The number of games already in the table does not include the one being built.
struct NewPlayerCase {
    int gamesKept;
    bool demonstration;
    bool legendAllGame;
};

// A new player's first three games show the town map's legend all game long, counted from the
// games their table holds; a demonstration never does.
TEST_F(GamePlayTest, APlayersFirstThreeGamesShowTheMapsLegendAllGame) {
    // 2 and 3 are the two sides of the limit: with 2 kept this is the third game, with 3 it is the
    // fourth. The last row has an empty table and still shows no legend all game, because it is a
    // demonstration.
    const NewPlayerCase cases[] = {{0, false, true}, {2, false, true}, {3, false, false}, {9, false, false}, {0, true, false}};
    TableKeeper keeper;
    for (const NewPlayerCase& c : cases) {
        keeper.games = c.gamesKept;
        Framework::SceneContext handed;
        handed.records = &keeper;
        const Scene::GamePlay built(c.demonstration, handed);
        EXPECT_EQ(built.firstGames, c.legendAllGame) << c.gamesKept << " games kept";
    }
}

// A game made with settings and a run of its own reads them, not the application object's: the
// world is handed the screen size and debug switch of the settings and the frame of the run.
TEST_F(GamePlayTest, AGameReadsTheSettingsAndRunItWasHanded) {
    Framework::GameSettings own;
    own.screenWidth = 1024;
    own.screenHeight = 768;
    own.showInfo = true;
    Framework::ProgramRun run;
    run.frameCounter = 4321;
    ASSERT_FALSE(theApp->showInfo);
    // If the application object already held the same values, the checks below could not tell
    // which source was read.
    ASSERT_NE(theApp->frameCounter, run.frameCounter);
    Framework::SceneContext handed;
    handed.settings = &own;
    handed.run = &run;
    // The context holds pointers to `own` and `run`, so both are declared earlier and outlive the
    // game.
    const Scene::GamePlay built(false, handed);
    EXPECT_TRUE(Game::Context.showInfo);
    EXPECT_EQ(Game::Context.frameCounter, 4321);
    EXPECT_EQ(Game::Context.screenWidth, 1024);
    // Addresses are compared: the game must refer to the settings it was handed, not to a copy
    // with equal values.
    EXPECT_EQ(&built.context.Settings(), &own);
    EXPECT_FALSE(theApp->showInfo) << "the application's settings stay as they were";
}

// Bombs still falling when the time runs out may blow up couples: the rules count them in the
// tally, but the results on the screen and the table show the game as it stood at time-up.
TEST_F(GamePlayTest, TheResultsShowWhatTheTableKeepsTheCountsAtTimeUp) {
    TableKeeper keeper;
    game->context.records = &keeper;  // the records the game was handed
    StartPlaying();
    game->tally.explodeCount[Couple] = 19;
    game->tally.score = 2470;
    // With 0 left, the next frame goes below zero and ends the game, which enters its result in
    // the table.
    game->player->timeLeft = 0;
    Frame(*game, 0);
    ASSERT_TRUE(game->finished);
    EXPECT_EQ(keeper.entries, 1);

    // This stands in for a bomb that was still falling at the end and now reaches a couple: the
    // live count goes from 19 to 20.
    PlacePerson(0, 160, FloorY, Couple);
    PlaceBullet(0, Game::Explosion, 160, FloorY);
    Frame(*game, 0);
    EXPECT_EQ(game->tally.explodeCount[Couple], 20) << "the rules still count the blast";
    EXPECT_EQ(game->tally.score, 2470) << "but it scores nothing";

    Platform::Recording::ClearCalls();
    game->Draw();
    std::vector<std::string> texts;
    for (const auto& call : Platform::Recording::CallsNamed("DrawTextFormat")) texts.push_back(call.text);
    // The keeper is a local object while the game lives on in the fixture, so the pointer is taken
    // back before the keeper is gone.
    game->context.records = nullptr;
    // The whole line must match, with numbers padded to two places. It shows 19 although the tally
    // already says 20, so the results are drawn from the counts at the end of the game.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "[Explode]    Single:  0 / Couple: 19 / BrokenHeart:  0"), texts.end());
    EXPECT_EQ(keeper.kept.explodeCount[Couple], 19) << "the table holds what the results show";
    EXPECT_EQ(keeper.entries, 1);
}

// A game saved after its results have appeared (a page saves between frames) shows no rank
// while it is being saved and its rank from the frame it is known; the game does not wait.
TEST_F(GamePlayTest, TheResultsShowTheRankOnceTheGameIsSaved) {
    TableKeeper keeper;
    // GameFinished now answers that the rank is not known yet.
    keeper.saved = false;
    keeper.rank = 3;
    game->context.records = &keeper;
    StartPlaying();
    game->player->timeLeft = 0;
    Frame(*game, 0);
    ASSERT_TRUE(game->finished);
    // Clears, draws once and returns the texts of all recorded calls, so it does not matter which
    // drawing function a line goes through.
    const auto shownTexts = [this] {
        Platform::Recording::ClearCalls();
        game->Draw();
        std::vector<std::string> texts;
        for (const auto& call : Platform::Recording::Calls()) texts.push_back(call.text);
        return texts;
    };
    const auto shows = [](const std::vector<std::string>& texts, const std::string& wanted) {
        return std::find(texts.begin(), texts.end(), wanted) != texts.end();
    };
    const std::vector<std::string> saving = shownTexts();
    // This line proves the results are on the screen, without which the two missing rank lines
    // would prove nothing.
    EXPECT_TRUE(shows(saving, "Z or Enter: back to the title"));
    EXPECT_FALSE(shows(saving, "Number 3 of your ten best games."));
    EXPECT_FALSE(shows(saving, "Not among your ten best games."));
    keeper.saved = true;
    // The game gets one more frame in which it can learn the rank before it is drawn again.
    Frame(*game, 0);
    EXPECT_TRUE(shows(shownTexts(), "Number 3 of your ten best games."));
    // Learning the rank later must not enter the game a second time.
    EXPECT_EQ(keeper.entries, 1);
    game->context.records = nullptr;
}

}  // namespace
}  // namespace SceneTests
