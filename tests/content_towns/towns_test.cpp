// The towns beyond the first, as files and as places to play: each shipped level compiles into
// a map the game loads, with walls at both ends, doors standing on solid ground, a start high
// in open sky from which the sleigh flies wall to wall; persons land at every door; and whole
// games played by the game's own scene (simple strategies and the seeded random player) land
// most drops in the street where persons walk, form a couple within the first minute and never
// keep the sleigh caught between two kerbs. The figures are printed for the notes.
#include "app/Monkey.cpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content_audio/ContentFiles.h"
#include "content_level/WholeGames.h"
#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/SceneContext.h"
#include "framework/Towns.h"
#include "framework/levelfile/FmfMap.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Recording.h"
#include "scenes/GamePlay.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/Stage.h"
#include "world/TileCollision.h"

namespace {

using Game::Fixed::ToPixel;
using Game::Fixed::WithPixel;

constexpr int Tile = 32;
constexpr int FramesPerMinute = 3600;
constexpr int PersonLifetime = 1800;
constexpr unsigned SpawnCode = 10;
constexpr unsigned StartCode = 240;
constexpr unsigned OneWayCode = 34;

bool IsSolid(unsigned code) { return code >= 16 && code <= 34; }

// A town of the manifest: its number, its level's name ("02", ...) and its tiles' cells.
struct ShippedTown {
    int number = 0;
    std::string level;
    Framework::Rc::ImageCell* tiles = nullptr;
};

// Every town the manifest lists beyond the first.
std::vector<ShippedTown> ShippedTowns() {
    std::vector<ShippedTown> towns = {
#define TW_TOWN(number, level, tiles, backdrop) {number, #level, Framework::Rc::tiles},
#include "content/manifest.def"
    };
    towns.erase(towns.begin());
    return towns;
}

std::string TownLevelPath(const ShippedTown& town) {
    return ContentTest::ResourceFile("level/" + town.level + ".fmf").string();
}

std::string Named(const ShippedTown& town) { return "town " + std::to_string(town.number); }

// The cells persons stand in while they walk on the ground, found by walking one person from
// every door in both directions for a whole lifetime on the town's stage. (It draws from the
// game's generator, as persons starting do: make it before seeding a game.)
class StreetCells {
public:
    explicit StreetCells(const ShippedTown& town) {
        Game::Stage stage;
        Game::Stage* const saved = Game::CurrentStage;
        EXPECT_EQ(Game::SetupStageFromFile(stage, TownLevelPath(town).c_str(), Tile, Tile), 0) << Named(town);
        Game::CurrentStage = &stage;
        columns_ = stage.columnCount;
        rows_ = stage.rowCount;
        walked_.assign(static_cast<std::size_t>(columns_ * rows_), false);
        for (int k = 0; k < stage.spawnCount; ++k)
            for (bool startLeft : {false, true}) {
                Game::PersonEntity person;
                const Game::SpawnPoint door = stage.spawnPoints[k];
                person.Start(door.column * Tile + Tile / 2, door.row * Tile + Tile / 2, true);
                person.facingLeft = startLeft;
                for (int frame = 0; frame < PersonLifetime && person.active; ++frame) {
                    person.Update();
                    if (person.onGround) Mark(ToPixel(person.x) / Tile, ToPixel(person.y) / Tile);
                }
            }
        Game::CurrentStage = saved;
    }
    bool Walked(int column, int row) const {
        return column >= 0 && row >= 0 && column < columns_ && row < rows_ && walked_[Index(column, row)];
    }
    // A drop at its lowest point reached the street when it came down to a cell where persons
    // walk, or to the cell just above one (it met a person's head).
    bool Reached(int x, int y) const {
        const int column = x / Tile, row = y / Tile;
        return Walked(column, row) || Walked(column, row + 1);
    }
    int Count() const { return static_cast<int>(std::count(walked_.begin(), walked_.end(), true)); }

private:
    std::size_t Index(int column, int row) const { return static_cast<std::size_t>(row * columns_ + column); }
    void Mark(int column, int row) {
        if (column >= 0 && row >= 0 && column < columns_ && row < rows_) walked_[Index(column, row)] = true;
    }
    int columns_ = 0;
    int rows_ = 0;
    std::vector<bool> walked_;
};

// A whole game's figures, and the frame of play its first couple formed (-1: never).
struct GameFigures : LevelTest::GameFigures {
    int firstCouple = -1;
};

// A town's stage on its own, and whole games in the town played by the game's scene, built in
// the town as the title builds it.
class Town : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UseBackend(Platform::BackendKind::Recording);
        Platform::Recording::Reset();
        Platform::PlatformInit();
        Platform::SeedRandom(2024);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(TW_BINARY_DIR);  // the game reads Resource/level/NN.fmf there
        savedStage = Game::CurrentStage;
    }
    void TearDown() override {
        Game::CurrentStage = savedStage;
        std::filesystem::current_path(previous);
        Platform::PlatformEnd();
    }

    void Load(const ShippedTown& town) {
        ASSERT_EQ(Game::SetupStageFromFile(stage, TownLevelPath(town).c_str(), Tile, Tile), 0) << Named(town);
        Game::CurrentStage = &stage;
    }

    // One whole game on the town's street; `maskAt` gives player 1's buttons for each frame of play.
    GameFigures Play(const ShippedTown& town, const StreetCells& street, std::uint64_t seed,
                     const std::function<int(int)>& maskAt) {
        control = Framework::InputControl{};
        // The recording platform loads no picture: the stage takes its tile size from the
        // town's tiles, so cell 0 is given the size the picture has.
        Framework::LoadTownPictures(town.number);
        town.tiles[0] = {1, Tile, Tile};
        Platform::SeedRandom(seed);
        Framework::SceneContext context;
        context.game.town = town.number;
        auto game = std::make_unique<Scene::GamePlay>(false, context);
        EXPECT_NE(game->player, nullptr) << Named(town) << " did not load";
        GameFigures figures;
        if (game->player == nullptr) return figures;
        static_cast<LevelTest::GameFigures&>(figures) = LevelTest::PlayAndWatch(
            *game, control, maskAt, [&street](int x, int y) { return street.Reached(x, y); }, [&](int frame) {
                if (figures.firstCouple >= 0) return;
                for (const Game::PersonEntity& person : game->personPool->items)
                    if (person.active && person.relation == Game::Couple) figures.firstCouple = frame;
            });
        return figures;
    }

    static void Print(const ShippedTown& town, const char* player, const GameFigures& f) {
        std::printf("town %d, %-15s drops %4d, reached the street %4d (%3d%%), first couple at frame %5d, "
                    "scoring hits %3d, score %6d, longest within 200 px %5d frames\n",
                    town.number, player, f.drops, f.reachedStreet, f.Percent(), f.firstCouple, f.scoringHits,
                    f.score, f.longestWithin200);
    }

    Framework::InputControl control;
    std::filesystem::path previous;
    Game::Stage stage;
    Game::Stage* savedStage = nullptr;
};

TEST(TownList, ShipsThreeTownsBeyondTheFirst) {
    const std::vector<ShippedTown> towns = ShippedTowns();
    ASSERT_EQ(towns.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(towns[k].number, k + 2);
        EXPECT_EQ(towns[k].level, "0" + std::to_string(k + 2));
    }
}

// Each town as a file: a one-layer map no taller than the first town (a 1080-pixel view shows
// all of it), several screens wide, walls at both ends, one start high in open sky, doors each
// standing on solid ground, only codes the game draws or reads.
TEST(TownFiles, EachTownIsAPlayableMap) {
    for (const ShippedTown& town : ShippedTowns()) {
        SCOPED_TRACE(Named(town));
        Framework::LibEx::FmfMap map;
        ASSERT_EQ(map.Load(TownLevelPath(town).c_str()), 0) << TownLevelPath(town);
        const int width = map.GetMapWidth(), height = map.GetMapHeight();
        EXPECT_EQ(map.layerCount, 1);
        EXPECT_EQ(map.bitsPerCell, 8);
        EXPECT_GE(width, 96);
        EXPECT_LE(width, 160);
        EXPECT_GE(height, 25);
        EXPECT_LE(height, 32);
        const auto at = [&map](int c, int r) {
            unsigned value = 0;
            EXPECT_TRUE(map.GetCell(c, r, value));
            return value;
        };
        int starts = 0, startRow = -1, doors = 0;
        for (int r = 0; r < height; ++r) {
            EXPECT_TRUE(IsSolid(at(0, r)) && at(0, r) != OneWayCode) << "left wall, row " << r;
            EXPECT_TRUE(IsSolid(at(width - 1, r)) && at(width - 1, r) != OneWayCode) << "right wall, row " << r;
            for (int c = 0; c < width; ++c) {
                const unsigned code = at(c, r);
                EXPECT_TRUE(code <= 47 || code == StartCode) << "code " << code << " at " << c << ", " << r;
                if (code == StartCode) {
                    starts += 1;
                    startRow = r;
                }
                if (code == SpawnCode) {
                    doors += 1;
                    EXPECT_TRUE(r + 1 < height && IsSolid(at(c, r + 1))) << "door at " << c << ", " << r << " floats";
                }
            }
        }
        EXPECT_EQ(starts, 1);
        EXPECT_LT(startRow, height / 3);
        for (int r = 0; r <= startRow + 3; ++r)
            for (int c = 1; c + 1 < width; ++c) EXPECT_FALSE(IsSolid(at(c, r))) << "solid sky at " << c << ", " << r;
        EXPECT_GE(doors, 8);
        EXPECT_LE(doors, 16) << "the game uses the first 16 doors only";
    }
}

// Flying on its own from its start, the sleigh is never pushed up or down and reaches both walls.
TEST_F(Town, SleighFliesFromItsStartToBothWalls) {
    for (const ShippedTown& town : ShippedTowns()) {
        SCOPED_TRACE(Named(town));
        Load(town);
        Game::Player sleigh;
        int startX = 0, startY = 0;
        Game::FindPlayerStart(stage, startX, startY);
        ASSERT_GT(startX, 0);
        sleigh.x = WithPixel(sleigh.x, startX);
        sleigh.y = WithPixel(sleigh.y, startY);
        ASSERT_FALSE(Game::CollideWithTiles(sleigh, 0, 0, nullptr)) << "the sleigh's box overlaps a tile at its start";
        int leftmost = startX, rightmost = startX;
        for (int frame = 0; frame < 3 * stage.pixelWidth / 4; ++frame) {
            sleigh.Update();
            leftmost = std::min(leftmost, ToPixel(sleigh.x));
            rightmost = std::max(rightmost, ToPixel(sleigh.x));
            ASSERT_EQ(ToPixel(sleigh.y), startY) << "pushed at frame " << frame;
        }
        EXPECT_LE(leftmost, Tile + 14 + 4);
        EXPECT_GE(rightmost, stage.pixelWidth - Tile - 14 - 4);
    }
}

// At every door, in both directions, a person stands on the ground at once, stays in the level
// for a whole lifetime, turns at the ends of its stretch and walks a good part of a screen.
TEST_F(Town, PersonsLandAtEveryDoorAndWalk) {
    for (const ShippedTown& town : ShippedTowns()) {
        Load(town);
        ASSERT_GE(stage.spawnCount, 8) << Named(town);
        for (int k = 0; k < stage.spawnCount; ++k)
            for (bool startLeft : {false, true}) {
                const Game::SpawnPoint door = stage.spawnPoints[k];
                SCOPED_TRACE(Named(town) + ", door at column " + std::to_string(door.column) + ", row " +
                             std::to_string(door.row) + (startLeft ? ", walking left" : ", walking right"));
                Game::PersonEntity person;
                person.Start(door.column * Tile + Tile / 2, door.row * Tile + Tile / 2, true);
                person.facingLeft = startLeft;
                const int startY = ToPixel(person.y);
                int landedAfter = -1, leftmost = ToPixel(person.x), rightmost = leftmost;
                bool left = false;
                for (int frame = 0; frame < PersonLifetime && !left; ++frame) {
                    person.Update();
                    left = !person.active;
                    if (landedAfter < 0 && person.onGround) {
                        landedAfter = frame + 1;
                        EXPECT_EQ(ToPixel(person.y), startY) << "fell before landing";
                    }
                    leftmost = std::min(leftmost, ToPixel(person.x));
                    rightmost = std::max(rightmost, ToPixel(person.x));
                }
                EXPECT_FALSE(left) << "left the level";
                EXPECT_GE(landedAfter, 1);
                EXPECT_LE(landedAfter, 4);
                EXPECT_GE(rightmost - leftmost, 10 * Tile) << "walked only " << leftmost << ".." << rightmost;
            }
    }
}

// The scripted strategies: most drops reach the street, and flying low without steering never
// keeps the sleigh caught between two kerbs for long.
TEST_F(Town, StrategiesLandMostDropsInTheStreet) {
    for (const ShippedTown& town : ShippedTowns()) {
        int drops = 0, reached = 0;
        const StreetCells street(town);
        for (int which = 0; which < LevelTest::StrategyCount; ++which) {
            const char* name = LevelTest::StrategyNames[which];
            const GameFigures f =
                Play(town, street, 20261224, [which](int frame) { return LevelTest::Strategy(which, frame); });
            Print(town, name, f);
            drops += f.drops;
            reached += f.reachedStreet;
            EXPECT_GE(f.drops, 100) << Named(town) << ", " << name;
            EXPECT_LT(f.longestWithin200, 10 * 60) << Named(town) << ", " << name << ": caught between two kerbs";
        }
        EXPECT_GE(10 * reached, 7 * drops) << Named(town) << ": at least 70 % of the drops reach the street";
    }
}

// The seeded random player: a couple forms within the first minute, most drops reach the
// street, and the sleigh is never caught for long.
TEST_F(Town, TheRandomPlayerFindsCouplesEarlyAndTheStreet) {
    for (const ShippedTown& town : ShippedTowns()) {
        const StreetCells street(town);
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            App::Monkey monkey(seed);
            const GameFigures f = Play(town, street, seed, [&monkey](int) { return monkey.NextMask(false); });
            Print(town, "random player", f);
            SCOPED_TRACE(Named(town) + ", seed " + std::to_string(seed));
            EXPECT_GE(f.firstCouple, 0);
            EXPECT_LT(f.firstCouple, FramesPerMinute) << "no couple in the first minute";
            EXPECT_GE(f.drops, 100);
            EXPECT_GE(10 * f.reachedStreet, 7 * f.drops) << "at least 70 % of the drops reach the street";
            EXPECT_LT(f.longestWithin200, 20 * 60);
        }
    }
}

}  // namespace
