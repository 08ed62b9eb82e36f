// Whole seeded games whose every frame is folded into a checksum: every field of every actor
// and pool, the scene's counters, and every random draw and sound. A change anywhere in the
// movement, tile collision, collision passes, pairing or scoring changes the checksum, so the
// golden values below pin the game's behaviour while its code is reworked (for speed, say).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "scenes/GamePlay.h"
#include "scenes/SceneFixture.h"
#include "support/TestMap.h"
#include "framework/levelfile/FmfMap.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/effects/Snow.h"

namespace SceneTests {
namespace {

constexpr int Width = 48;

// Pads a row with empty cells to the level's width.
std::string Row(std::string cells) {
    cells.resize(Width, '.');
    return cells;
}

// A level with a bit of everything: floating blocks, one-way platforms, half tiles, slopes,
// low steps on the street, gaps persons fall through, sixteen-odd spawn points in the air and
// on the street, and the map's edges close enough for everything to meet them.
std::vector<std::string> Town() {
    return {
        Row(""),
        Row("..P.....................S.................S"),
        Row(""),
        Row("........####..........................@@@"),
        Row(""),
        Row("....====..........<>.........====.........x"),
        Row(".........................................XX"),
        Row("..............1234567..........abcdefg"),
        Row(""),
        Row(".S.........S..............S...........S......S"),
        Row("..............=====............<......>"),
        Row("......g.......#.........gf....d.......#....g....a"),
        "#####@@@@##..####@@@@#####..###@@@@#####..####@#",
        "#####@@@@##..####@@@@#####..###@@@@#####..####@#",
        Row("xxxxXXXX"),
        Row(""),
    };
}

// 64-bit FNV-1a over the values fed to it.
class Checksum {
public:
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xff;
            hash *= 0x100000001b3ull;
        }
    }
    void Add(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }
    void Add(std::int32_t value) { Add(static_cast<std::int64_t>(value)); }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

void AddActor(Checksum& sum, const Game::Actor& a) {
    sum.Add(a.x);
    sum.Add(a.y);
    sum.Add(a.active);
    sum.Add(a.onGround);
    sum.Add(a.bounce);
    sum.Add(a.speedX);
    sum.Add(a.speedY);
    sum.Add(a.maxSpeedX);
    sum.Add(a.maxSpeedUp);
    sum.Add(a.maxSpeedDown);
    sum.Add(a.blockedLeft);
    sum.Add(a.blockedRight);
    sum.Add(a.blockedTop);
    sum.Add(a.blockedBottom);
    sum.Add(a.facingLeft);
    sum.Add(a.hitWidth);
    sum.Add(a.hitHeight);
    sum.Add(a.hitOffsetX);
    sum.Add(a.hitOffsetY);
    sum.Add(a.age);
    sum.Add(a.drawScale);
    sum.Add(a.drawOffsetX);
    sum.Add(a.drawOffsetY);
    sum.Add(a.stepHeightGround);
    sum.Add(a.stepHeightAir);
}

void AddGame(Checksum& sum, const Scene::GamePlay& game) {
    sum.Add(game.frameCount);
    sum.Add(game.fadeLevel);
    sum.Add(game.leaving);
    sum.Add(game.tally.score);
    sum.Add(game.tally.bonus);
    for (int i = 0; i < 3; ++i) {
        sum.Add(game.tally.explodeCount[i]);
        sum.Add(game.tally.giftCount[i]);
    }
    sum.Add(game.launched);
    sum.Add(game.finished);

    AddActor(sum, *game.player);
    sum.Add(game.player->steerSpeed);
    sum.Add(game.player->timeLeft);
    for (const Game::BulletEntity& bullet : game.bulletPool->items) {
        AddActor(sum, bullet);
        sum.Add(bullet.kind);
        sum.Add(bullet.variant);
    }
    const Game::PersonPool& persons = *game.personPool;
    sum.Add(persons.spawnTimer);
    for (const Game::PersonEntity& person : persons.items) {
        AddActor(sum, person);
        sum.Add(person.relation);
        sum.Add(person.figure);
        sum.Add(person.walking);
        sum.Add(person.walkSpeed);
        sum.Add(person.blownUp);
        sum.Add(person.partner);
    }
    sum.Add(game.snowPool->spawnTimer);
    for (const Game::Effect::SnowEntity& flake : game.snowPool->items) AddActor(sum, flake);
}

// The random draws and sounds of the frame, in the order they were made.
void AddDrawsAndSounds(Checksum& sum) {
    for (const Platform::Recording::Call& call : Platform::Recording::Calls()) {
        if (call.op == "RandomInt") {
            sum.Add(std::int64_t{1});
        } else if (call.op == "PlaySoundHandle") {
            sum.Add(std::int64_t{2});
        } else {
            continue;
        }
        for (long long value : call.ints) sum.Add(static_cast<std::int64_t>(value));
    }
}

// What the population looked like over a run: proof that the run exercised the rules.
struct Census {
    int mostBullets = 0;
    int mostPersons = 0;
    int mostFlakes = 0;
    int framesWithCouples = 0;
    int framesWithBrokenHearts = 0;
    int framesWithExplosions = 0;
    int framesWithBursts = 0;
    int liftedMoves = 0;  // a walker's y rose while it was walking: a step was climbed

    void Look(const Scene::GamePlay& game, const std::vector<int>& walkerYBefore) {
        int bullets = 0, persons = 0, flakes = 0;
        bool couple = false, broken = false, explosion = false, burst = false;
        for (const auto& bullet : game.bulletPool->items) {
            if (!bullet.active) continue;
            ++bullets;
            explosion = explosion || bullet.kind == Game::Explosion;
            burst = burst || bullet.kind == Game::GiftBurst;
        }
        for (int j = 0; j < Game::PersonPool::Size; ++j) {
            const auto& person = game.personPool->items[j];
            if (!person.active) continue;
            ++persons;
            if (!person.walking) continue;
            couple = couple || person.relation == Game::Couple;
            broken = broken || person.relation == Game::BrokenHeart;
            if (walkerYBefore[j] != INT32_MIN && person.y < walkerYBefore[j] && person.speedY >= 0) ++liftedMoves;
        }
        for (const auto& flake : game.snowPool->items) flakes += flake.active ? 1 : 0;
        mostBullets = std::max(mostBullets, bullets);
        mostPersons = std::max(mostPersons, persons);
        mostFlakes = std::max(mostFlakes, flakes);
        framesWithCouples += couple ? 1 : 0;
        framesWithBrokenHearts += broken ? 1 : 0;
        framesWithExplosions += explosion ? 1 : 0;
        framesWithBursts += burst ? 1 : 0;
    }
};

struct Checkpoint {
    int frame;
    std::uint64_t checksum;
};

struct GoldenCase {
    const char* name;
    bool wideCells;            // the level stored with 16-bit cells, some codes above 255
    bool crowded;              // persons spawn every few frames and flakes every frame
    std::vector<Checkpoint> checkpoints;
};

class GameChecksumTest : public SceneTest, public ::testing::WithParamInterface<GoldenCase> {};

// Player 1's pad in a frame of the run: launch after the fade-in, then climb and sink in
// turns, a gift and a bomb every six frames, a turn now and then. Button1 rests once the
// game is over, so the run stays in the game.
int PadFor(int frame, bool finished) {
    if (frame == 40) return PadButton1;
    if (frame < 50) return 0;
    const int t = frame - 50;
    int mask = (t / 150) % 2 == 0 ? PadDown : PadUp;
    if (t % 6 == 0 && !finished) mask |= PadButton1;
    if (t % 6 == 3) mask |= PadButton2;
    if (t % 420 == 210) mask |= PadLeft;
    if (t % 420 == 0) mask |= PadRight;
    return mask;
}

TEST_P(GameChecksumTest, EveryFrameOfASeededGameMatchesItsGoldenChecksum) {
    const GoldenCase& golden = GetParam();
    LevelFolder folder(Town());
    if (golden.wideCells) {
        // The same town with 16-bit cells, and codes above 255 (never solid, never drawn) in
        // the sky and on the street.
        auto codes = TestSupport::CodesOf(Town());
        codes[2][10] = 0x110;  // 272: its low byte would be a whole tile
        codes[8][20] = 0x122;  // 290: its low byte would be the one-way platform
        codes[11][33] = 0x118; // 280: its low byte would be a whole tile, on the street
        const std::vector<std::uint8_t> bytes = TestSupport::FmfFromCodes(codes, 16);
        std::ofstream out("Resource/level/01.fmf", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    theApp->drawEnabled = false;
    Platform::SeedRandom(7);
    auto game = std::make_unique<Scene::GamePlay>();
    ASSERT_NE(game->player, nullptr) << "the town did not load";
    ASSERT_EQ(game->stage->map->bitsPerCell, golden.wideCells ? 16 : 8);
    if (golden.crowded) {
        game->personPool->spawnInterval = 2;
        game->snowPool->spawnInterval = 0;
    }

    Checksum sum;
    Census census;
    std::vector<int> walkerY(Game::PersonPool::Size, INT32_MIN);
    const int lastFrame = golden.checkpoints.back().frame;
    std::size_t next = 0;
    for (int frame = 0; frame <= lastFrame; ++frame) {
        for (int j = 0; j < Game::PersonPool::Size; ++j) {
            const auto& person = game->personPool->items[j];
            walkerY[j] = person.active && person.walking ? person.y : INT32_MIN;
        }
        Platform::Recording::ClearCalls();
        ASSERT_EQ(Frame(*game, PadFor(frame, game->finished)), game.get()) << "frame " << frame;
        AddDrawsAndSounds(sum);
        AddGame(sum, *game);
        census.Look(*game, walkerY);
        if (frame == golden.checkpoints[next].frame) {
            EXPECT_EQ(sum.Value(), golden.checkpoints[next].checksum)
                << golden.name << ": the game took another course by frame " << frame;
            ++next;
        }
    }

    // The run really exercised the rules the checksum guards.
    EXPECT_TRUE(game->finished);
    EXPECT_EQ(census.mostBullets, Game::BulletPool::Size);
    EXPECT_GE(census.mostFlakes, golden.crowded ? 200 : 20);
    EXPECT_GE(census.mostPersons, golden.crowded ? 60 : 20);
    EXPECT_GT(census.framesWithCouples, 100);
    EXPECT_GT(census.framesWithBrokenHearts, 100);
    EXPECT_GT(census.framesWithExplosions, 1000);
    EXPECT_GT(census.framesWithBursts, 100);
    EXPECT_GT(census.liftedMoves, 0);
    EXPECT_GT(game->tally.explodeCount[Game::Single] + game->tally.explodeCount[Game::Couple], 0);
    EXPECT_GT(game->tally.giftCount[Game::Single], 0);
    EXPECT_GT(game->tally.giftCount[Game::Couple], 0);
    EXPECT_GT(game->tally.score, 0);
}

// Everything a game shows beside its rules (the town map, the landing marks, the figures at
// the edge, the sleigh in its blast, the camera) reads the game and never changes it: the same
// run drawn and not drawn, in the classic picture and in views of other sizes, with either
// camera, keeps the same game, frame for frame, and draws the same random numbers.
class DrawnGameTest : public SceneTest {};

TEST_F(DrawnGameTest, DrawingEverythingLeavesTheGameFrameForFrameAsItIs) {
    LevelFolder folder(Town());
    struct Showing {
        const char* what;
        bool drawn;
        Platform::ViewSize picture;
        bool leadCamera;
    };
    const Showing showings[] = {
        {"not drawn", false, {1024, 768}, true},
        {"classic, centred", true, {1024, 768}, false},
        {"classic, leading", true, {1024, 768}, true},
        {"1366 x 768, leading", true, {1366, 768}, true},
        {"1920 x 1080, leading", true, {1920, 1080}, true},
        {"1280 x 720, centred", true, {1280, 720}, false},
    };
    constexpr int Showings = sizeof showings / sizeof showings[0];
    std::vector<std::uint64_t> sums[Showings];
    std::uint64_t cameraSums[Showings] = {};  // where the town was drawn, frame by frame
    for (int drawn = 0; drawn < Showings; ++drawn) {
        SCOPED_TRACE(showings[drawn].what);
        theApp->drawEnabled = showings[drawn].drawn;
        theApp->leadCamera = showings[drawn].leadCamera;
        Platform::Recording::SetPictureSize(showings[drawn].picture);
        theApp->showScanner = true;
        Platform::SeedRandom(7);
        auto game = std::make_unique<Scene::GamePlay>();
        ASSERT_NE(game->player, nullptr);
        game->personPool->spawnInterval = 2;
        Checksum sum;
        int frameOfHits = 0;
        for (int frame = 0; frame <= 2500; ++frame) {
            Platform::Recording::ClearCalls();
            ASSERT_EQ(Frame(*game, PadFor(frame, game->finished)), game.get());
            AddGame(sum, *game);
            sum.Add(static_cast<std::int64_t>(Platform::RandomInt(1 << 30)));  // the generator's place
            sums[drawn].push_back(sum.Value());
            cameraSums[drawn] = cameraSums[drawn] * 31 + static_cast<std::uint64_t>(Game::ScrollOffset.x * 7919 +
                                                                                   Game::ScrollOffset.y);
            frameOfHits += game->hitFigures.ActiveCount() > 0 ? 1 : 0;
        }
        EXPECT_GT(frameOfHits, 100) << "the run shows figures of hits";
    }
    theApp->drawEnabled = true;
    Platform::Recording::SetPictureSize({});
    // The showings really differed: each camera and size drew the town elsewhere.
    for (int a = 1; a < Showings; ++a) {
        for (int b = a + 1; b < Showings; ++b) {
            EXPECT_NE(cameraSums[a], cameraSums[b]) << showings[a].what << " and " << showings[b].what;
        }
    }
    for (int drawn = 1; drawn < Showings; ++drawn) {
        ASSERT_EQ(sums[0].size(), sums[drawn].size()) << showings[drawn].what;
        for (std::size_t frame = 0; frame < sums[0].size(); ++frame) {
            ASSERT_EQ(sums[0][frame], sums[drawn][frame])
                << "drawing (" << showings[drawn].what << ") changed the game at frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SeededGames, GameChecksumTest,
    ::testing::Values(
        GoldenCase{"town", false, false,
                   {{500, 8480286836552243984ull},
                    {3000, 17793509385373545417ull},
                    {6000, 16131542678134511883ull},
                    {11100, 2346985475685695932ull}}},
        GoldenCase{"crowded town", false, true,
                   {{500, 6487842828337523371ull},
                    {3000, 12333825537879713034ull},
                    {6000, 9936315975779970576ull},
                    {11100, 15278326838831968534ull}}},
        // Codes above 255 are empty cells: the crowded town's course exactly.
        GoldenCase{"town with 16-bit cells", true, true,
                   {{500, 6487842828337523371ull},
                    {3000, 12333825537879713034ull},
                    {6000, 9936315975779970576ull},
                    {11100, 15278326838831968534ull}}}),
    [](const ::testing::TestParamInfo<GoldenCase>& param) {
        std::string name;
        for (const char* c = param.param.name; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
}  // namespace SceneTests
