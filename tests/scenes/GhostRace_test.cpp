// The ghost of a best run raced beside the player's game: the player's game plays, sounds and
// draws from its generator exactly as without it; the ghost's sleigh is where the run's own
// replay has it, frame by frame, with both games' clocks starting together; the line under the
// score tells the difference; the setting, the race run and the report decide and tell whether
// one flies.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/PlayerRecords.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Random.h"
#include "scenes/GamePlay.h"
#include "scenes/GhostRace.h"
#include "scenes/GameFixture.h"
#include "scenes/QuietRecords.h"
#include "scenes/SceneReport.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/effects/Snow.h"

namespace SceneTests {
namespace {

constexpr int GiftBit = 0x10;  // Z: launches the sleigh, then drops a gift
constexpr int BombBit = 0x20;
constexpr int PauseBit = 0x2000;

// A walled room with a door at each side and a floor people walk on, under the sleigh.
std::vector<std::string> Room() {
    return {
        "####################",
        "#..................#",
        "#..P...............#",
        "#..................#",
        "#..................#",
        "#..................#",
        "#S................S#",
        "#..................#",
        "####################",
    };
}

// Every field of a report but the ghost's.
std::vector<long long> ReportFields(const Scene::SceneReport& r) {
    std::vector<long long> f = {r.score, r.bonus, r.hasGame, r.timeLeft, r.launched, r.finished, r.paused, r.demo,
                                r.playerX, r.playerY, r.playerSpeedX, r.playerSpeedY, r.playerFacingLeft,
                                r.bullets, r.persons, r.snow};
    for (int i = 0; i < 3; ++i) f.insert(f.end(), {r.explodeCount[i], r.giftCount[i]});
    f.push_back(std::string(r.scene) == "gameplay");
    return f;
}

// Buttons of a played stretch from `launch` on: sinking and climbing, turning, gifts and bombs
// at intervals of their own (`style` varies them), nothing every tenth frame.
int PlayMask(int frame, int launch, int style) {
    if (frame < launch) return 0;
    if (frame == launch) return GiftBit;
    if (frame % 10 == 9) return 0;
    int mask = 0;
    if (frame % (40 + style) == 5) mask |= BombBit;
    if (frame % (23 + style) == 3) mask |= GiftBit;
    mask |= ((frame + style * 17) / 60) % 2 == 0 ? 0x1 : 0x8;
    if (frame % (90 + style) == 47) mask |= 0x2;
    return mask;
}

// The best run: built from seed 5, launched at `launch`, paused over frames pauseFrom..pauseTo
// (both presses) when pauseFrom > 0, `frames` long after its building frame.
Framework::DemoRun BestRun(int launch, int frames, int pauseFrom = 0, int pauseTo = 0) {
    Framework::DemoRun run;
    Platform::RandomGenerator seeded(5);
    run.start = {seeded.StateWord(), seeded.Increment()};
    for (int frame = 0; frame <= frames; ++frame) {
        int mask = PlayMask(frame, launch, 3);
        if (pauseFrom > 0 && (frame == pauseFrom || frame == pauseTo)) mask = PauseBit;
        if (pauseFrom > 0 && frame > pauseFrom && frame < pauseTo) mask = 0;
        if (pauseFrom > 0 && (frame == pauseFrom - 1 || frame == pauseTo - 1)) mask = 0;  // fresh presses
        if (run.Empty() || run.changes.back().mask != mask) run.changes.push_back({frame, mask});
    }
    run.lastFrame = frames;
    return run;
}

// Records with one best run of town 1 and nothing kept.
class RecordsWithBestRun final : public QuietRecords {
public:
    const Framework::DemoRun* BestRun(int town) const override { return town == 1 ? &run : nullptr; }

    Framework::DemoRun run;
};

class GhostRaceTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        theApp->raceGhost = true;
    }
    void TearDown() override {
        theApp->raceGhost = true;
        SceneTest::TearDown();
    }

    // The player's game, seeded 77, racing `raced` (null: none).
    std::unique_ptr<Scene::GamePlay> NewGame(const Framework::DemoRun* raced) {
        Platform::SeedRandom(77);
        Framework::SceneContext context;
        context.raceRun = raced;
        auto game = std::make_unique<Scene::GamePlay>(false, context);
        EXPECT_NE(game->player, nullptr);
        return game;
    }

    // One frame of a game with the mask, drawn as a shown frame is when `drawn`.
    void Play(Scene::GamePlay& game, Framework::InputControl& input, int mask, bool drawn) {
        input.Advance(mask);
        game.Step(input);
        if (drawn) game.Draw();
    }

    LevelFolder folder{Room()};
};

// What the player's game did in each frame: its state, its generator after the frame, and the
// random draws and sounds the frame made.
struct FrameTrace {
    std::vector<long long> state;
    std::uint64_t randomState = 0;
    std::uint64_t randomIncrement = 0;
    std::size_t draws = 0;
    std::vector<long long> sounds;

    bool operator==(const FrameTrace&) const = default;
};

TEST_F(GhostRaceTest, ThePlayersGameIsTheSameWithAndWithoutTheGhostDrawnOrNot) {
    constexpr int Frames = 900;
    constexpr int PauseAt = 400;  // the player pauses a while: the ghost waits with it
    constexpr int PausedFrames = 30;
    const Framework::DemoRun best = BestRun(20, Frames, 250, 300);
    const auto playerMask = [](int frame) {
        if (frame == PauseAt || frame == PauseAt + PausedFrames) return PauseBit;
        if (frame > PauseAt - 2 && frame < PauseAt + PausedFrames + 2) return 0;
        return PlayMask(frame, 40, 0);
    };
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "undrawn");
        std::vector<FrameTrace> traces[2];
        Scene::SceneReport reports[2];
        int ghostScore = -1;
        int ghostBonus = -1;
        for (int withGhost = 0; withGhost < 2; ++withGhost) {
            Framework::currentBgm = Framework::Rc::SoundHandle{};  // as each game finds it
            auto game = NewGame(withGhost != 0 ? &best : nullptr);
            ASSERT_EQ(game->ghostRace != nullptr, withGhost != 0);
            Framework::InputControl input;
            for (int frame = 1; frame <= Frames; ++frame) {
                Platform::Recording::ClearCalls();
                const int ghostFrames = withGhost != 0 ? game->ghostRace->FramesRun() : 0;
                Play(*game, input, playerMask(frame), drawn);
                if (withGhost != 0 && game->paused) {
                    EXPECT_EQ(game->ghostRace->FramesRun(), ghostFrames) << "frame " << frame << ": the ghost waits";
                }
                FrameTrace trace;
                trace.state = GameSnapshot(*game);
                const Platform::RandomState random = Platform::GetRandomState();
                trace.randomState = random.state;
                trace.randomIncrement = random.increment;
                trace.draws = Platform::Recording::CallsNamed("RandomInt").size();
                for (const char* op : {"PlaySoundHandle", "PauseAllSound", "PlayMusicHandle", "StopMusicHandle"}) {
                    for (const auto& call : Platform::Recording::CallsNamed(op)) trace.sounds.push_back(call.ints.at(0));
                }
                traces[withGhost].push_back(trace);
            }
            reports[withGhost] = Scene::DescribeScene(game.get());
            if (withGhost != 0) {
                ghostScore = game->ghostRace->Score();
                ghostBonus = game->ghostRace->Shown().bonus;
            }
        }
        ASSERT_EQ(traces[0].size(), traces[1].size());
        for (std::size_t i = 0; i < traces[0].size(); ++i) {
            ASSERT_EQ(traces[0][i].state, traces[1][i].state) << "frame " << i + 1;
            ASSERT_EQ(traces[0][i].sounds, traces[1][i].sounds) << "frame " << i + 1;
            ASSERT_TRUE(traces[0][i] == traces[1][i]) << "the player's game differs at frame " << i + 1;
        }
        // Both games hit people (so a stray hit would show in the bonus and the counts), differently.
        EXPECT_GT(reports[0].bonus, 0);
        EXPECT_GT(ghostBonus, 0);
        EXPECT_NE(ghostBonus, reports[0].bonus) << "two different games";
        EXPECT_FALSE(reports[0].ghostFlew);
        EXPECT_TRUE(reports[1].ghostFlew);
        EXPECT_EQ(reports[1].ghostScore, ghostScore);
        // Apart from the ghost's own fields, the reports are the same.
        EXPECT_EQ(ReportFields(reports[0]), ReportFields(reports[1]));
    }
}

// What the race shows of a game's frame: its sleigh, score, bonus, launched and paused, then
// each active drop's place and kind; of a game played alone, and of the ghost's track.
std::vector<long long> RaceView(const Scene::GamePlay& game) {
    std::vector<long long> v = {game.player->x, game.player->y, game.player->facingLeft, game.tally.score,
                                game.tally.bonus, game.launched, game.paused};
    for (const auto& b : game.bulletPool->items) {
        if (b.active) v.insert(v.end(), {Game::Fixed::ToPixel(b.x), Game::Fixed::ToPixel(b.y), b.kind});
    }
    return v;
}
std::vector<long long> RaceView(const Scene::GhostRace& ghost) {
    const Scene::GhostFrame& f = ghost.Shown();
    std::vector<long long> v = {f.x, f.y, f.facingLeft, f.score, f.bonus, f.launched, f.paused};
    for (const Scene::GhostMark& mark : ghost.MarksShown()) v.insert(v.end(), {mark.x, mark.y, mark.kind});
    return v;
}

struct AlignmentCase {
    const char* name;
    int playerLaunch;
    int ghostLaunch;
    int pauseFrom, pauseTo;  // the ghost's run paused over these frames (0: no pause)
};

// The ghost's game at each frame is its run's own replay at the same frame of the run, and its
// world moves on with the player's: launched on the same frame, never paused in the race.
TEST_F(GhostRaceTest, TheGhostIsWhereTheBestRunsReplayHasItFrameByFrame) {
    constexpr int Frames = 700;
    const AlignmentCase cases[] = {
        {"the player launches later", 90, 20, 0, 0},
        {"the player launches first", 10, 60, 0, 0},
        {"on the same frame", 30, 30, 0, 0},
        {"the ghost's run paused", 25, 45, 200, 320},
    };
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Framework::DemoRun best = BestRun(c.ghostLaunch, Frames + 200, c.pauseFrom, c.pauseTo);
        // The run alone, as its own replay plays it: a game built from its start; of each frame
        // what the race keeps (the sleigh, the score and bonus, launched and paused) and the
        // drops' places.
        std::vector<std::vector<long long>> replay(1);
        {
            Platform::SetRandomState(best.start);
            Scene::GamePlay alone;
            ASSERT_EQ(alone.ghostRace, nullptr);
            Framework::InputControl input;
            input.Advance(best.MaskAt(0));
            replay[0] = RaceView(alone);
            for (int frame = 1; frame <= best.lastFrame; ++frame) {
                input.Advance(best.MaskAt(frame));
                alone.Step(input);
                replay.push_back(RaceView(alone));
            }
        }
        const int skippedByPause = c.pauseFrom > 0 ? c.pauseTo - c.pauseFrom + 1 : 0;

        auto game = NewGame(&best);
        ASSERT_NE(game->ghostRace, nullptr);
        EXPECT_EQ(RaceView(*game->ghostRace), replay[0]) << "built as the run's game was";
        Framework::InputControl input;
        for (int frame = 1; frame <= Frames; ++frame) {
            Play(*game, input, PlayMask(frame, c.playerLaunch, 0), frame % 7 == 0);
            const Scene::GhostRace& ghost = *game->ghostRace;
            const int k = ghost.FramesRun();
            ASSERT_LE(k, best.lastFrame);
            ASSERT_EQ(RaceView(ghost), replay[static_cast<std::size_t>(k)]) << "player's frame " << frame;
            int expected = frame < c.playerLaunch ? std::min(frame, c.ghostLaunch)
                                                  : c.ghostLaunch + (frame - c.playerLaunch);
            if (c.pauseFrom > 0 && expected >= c.pauseFrom) expected += skippedByPause;
            ASSERT_EQ(k, expected) << "player's frame " << frame;
            EXPECT_FALSE(ghost.Shown().paused);
        }
        EXPECT_GT(game->ghostRace->Shown().bonus, 0) << "the ghost's drops hit people";
    }
}

TEST_F(GhostRaceTest, AGhostWhoseRunIsOverStaysAsItEnded) {
    const Framework::DemoRun best = BestRun(5, 120);
    auto game = NewGame(&best);
    Framework::InputControl input;
    for (int frame = 1; frame <= 300; ++frame) Play(*game, input, PlayMask(frame, 5, 0), false);
    EXPECT_TRUE(game->ghostRace->Over());
    EXPECT_EQ(game->ghostRace->FramesRun(), best.lastFrame);
}

struct LineCase {
    int ahead;  // the player's score less the ghost's
    const char* line;  // the ghost's score follows
};

// The line under the score: the player's score less the ghost's, signed, and the ghost's; the
// ghost's sleigh drawn see-through. Without a ghost there is no such line.
TEST_F(GhostRaceTest, TheLineUnderTheScoreTellsTheDifference) {
    const LineCase cases[] = {
        {320, "+320 on your best (ghost: "},
        {-150, "-150 on your best (ghost: "},
        {0, "+0 on your best (ghost: "},
    };
    const Framework::DemoRun best = BestRun(10, 900);
    for (const LineCase& c : cases) {
        auto game = NewGame(&best);
        Framework::InputControl input;
        for (int frame = 1; frame <= 120; ++frame) Play(*game, input, PlayMask(frame, 10, 0), false);
        // The player's score as the case wants it, against the ghost's.
        const int ghostScore = game->ghostRace->Score();
        game->tally.score = ghostScore + c.ahead;
        const std::string line = c.line + std::to_string(ghostScore) + ")";
        Platform::Recording::ClearCalls();
        game->Draw();
        int found = 0;
        for (const auto& call : TextCalls("DrawTextEdged")) found += call.text == line ? 1 : 0;
        EXPECT_GE(found, 1) << line;
        bool seeThrough = false;
        for (const auto& call : Platform::Recording::CallsNamed("SetBlendMode")) {
            seeThrough = seeThrough || (call.ints.at(0) == Platform::BlendAlpha && call.ints.at(1) <= 120);
        }
        EXPECT_TRUE(seeThrough) << "the ghost's sleigh and marks";
    }

    auto alone = NewGame(nullptr);
    Platform::Recording::ClearCalls();
    alone->Draw();
    for (const auto& call : TextCalls("DrawTextEdged")) EXPECT_EQ(call.text.find("on your best"), std::string::npos);
}

struct WhenCase {
    const char* name;
    bool raceRun;     // the context names a run to race
    bool bestRun;     // the records hold a best run of town 1
    bool setting;     // Game/Ghost
    bool demonstration;
    int flies;        // 0 none, 1 the race run, 2 the best run
};

TEST_F(GhostRaceTest, WhenAGhostFlies) {
    const WhenCase cases[] = {
        {"the best run, the setting on", false, true, true, false, 2},
        {"the setting off", false, true, false, false, 0},
        {"no best run", false, false, true, false, 0},
        {"a run to race wins over the best", true, true, true, false, 1},
        {"a run to race, the setting off", true, false, false, false, 1},
        {"never in a demonstration", true, true, true, true, 0},
    };
    const Framework::DemoRun raced = BestRun(5, 200);
    RecordsWithBestRun records;
    records.run = BestRun(9, 300);
    for (const WhenCase& c : cases) {
        SCOPED_TRACE(c.name);
        theApp->raceGhost = c.setting;
        Framework::SceneContext context;
        RecordsWithBestRun none;
        context.records = c.bestRun ? &records : &none;
        context.raceRun = c.raceRun ? &raced : nullptr;
        Scene::GamePlay game(c.demonstration, context);
        ASSERT_EQ(game.ghostRace != nullptr, c.flies != 0);
        if (c.flies != 0) {
            const Framework::DemoRun& expected = c.flies == 1 ? raced : records.run;
            EXPECT_EQ(game.ghostRace->Over(), false);
            Framework::InputControl input;
            for (int frame = 1; frame <= expected.lastFrame + 5; ++frame) {
                input.Advance(PlayMask(frame, 1, 0));
                game.Step(input);
            }
            EXPECT_EQ(game.ghostRace->FramesRun(), expected.lastFrame) << "it raced that run to its end";
        }
    }
    // A run of another town is not raced in this one: its sleigh would fly over another map.
    Framework::DemoRun elsewhere = raced;
    elsewhere.town = 2;
    Framework::SceneContext context;
    context.raceRun = &elsewhere;
    Scene::GamePlay game(false, context);
    EXPECT_EQ(game.ghostRace, nullptr);
}

}  // namespace
}  // namespace SceneTests

