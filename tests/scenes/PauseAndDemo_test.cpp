// The pause freezes a game exactly; the title's demonstration starts after 30 idle seconds,
// ends on a key and leaves the run as if it had never played.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/PlayerRecords.h"
#include "scenes/GamePlay.h"
#include "scenes/QuietRecords.h"
#include "scenes/SceneFixture.h"
#include "scenes/SceneReport.h"
#include "scenes/Scenes.h"
#include "scenes/Title.h"
#include "world/Bullet.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/effects/Snow.h"

namespace SceneTests {
namespace {

constexpr int PauseBit = 0x2000;
constexpr int BackBit = 0x400;  // Q, a pad's Back

// A walled room with two doors, so persons come and go and draw random numbers.
std::vector<std::string> RoomWithDoors() {
    return {
        "############",
        "#..........#",
        "#..P.......#",
        "#..........#",
        "#..........#",
        "#S........S#",
        "#..........#",
        "############",
    };
}

// Everything that moves or counts in a game, in one list.
std::vector<long long> Snapshot(const Scene::GamePlay& game) {
    // Two games are equal only if every value in the same position agrees, so one comparison
    // covers the tally, the player and the pools. A field left out here can differ without a test
    // noticing.
    std::vector<long long> s = {game.tally.score, game.tally.bonus, game.launched, game.finished, game.player->timeLeft,
                                game.player->x, game.player->y, game.player->speedX, game.player->speedY,
                                game.personPool->spawnTimer};
    for (int i = 0; i < 3; ++i) s.insert(s.end(), {game.tally.explodeCount[i], game.tally.giftCount[i]});
    // Slots not in use are listed too, so the lists keep the same layout and a change in an idle
    // slot also counts as a difference.
    for (const auto& b : game.bulletPool->items) s.insert(s.end(), {b.active, b.kind, b.x, b.y, b.speedX, b.speedY, b.age});
    for (const auto& p : game.personPool->items) s.insert(s.end(), {p.active, p.relation, p.x, p.y, p.walking, p.age});
    for (const auto& f : game.snowPool->items) s.insert(s.end(), {f.active, f.x, f.y});
    return s;
}

// Player 1's buttons in a played stretch: launch, steer, gifts and bombs; nothing every tenth
// frame, so any frame can follow a pause without a button looking freshly pressed.
int PlayMask(int frame) {
    // Tested first, so it overrides the rest. No bomb, gift or turn is lost to it: those fall on
    // frames ending in 5, in 3 or 8, and in 7.
    if (frame % 10 == 9) return 0;
    // The mask is built up from parts that can fall together: frame 0 gives 0x11 (launch and
    // sink), frame 47 gives 0x3 (turn and sink) and frame 78 gives 0x18 (gift and climb).
    int mask = frame == 0 ? 0x10 : 0;
    if (frame % 40 == 5) mask |= 0x20;           // bomb
    if (frame % 25 == 3) mask |= 0x10;           // gift
    if ((frame / 60) % 2 == 0) mask |= 0x1;      // sink, then climb
    else mask |= 0x8;
    if (frame % 90 == 47) mask |= 0x2;           // turn
    return mask;
}

class PauseTest : public SceneTest {
protected:
    std::unique_ptr<Scene::GamePlay> NewGame() {
        // The same seed before each game makes two games given the same buttons draw the same
        // numbers; without it their snapshots could not be compared.
        Platform::SeedRandom(77);
        auto game = std::make_unique<Scene::GamePlay>();
        // EXPECT rather than ASSERT, since an ASSERT can't be used in a function that returns a
        // value.
        EXPECT_NE(game->player, nullptr);
        return game;
    }
    // Counts the draws recorded since the last ClearCalls, so a test clears the record where its
    // count should begin.
    static int RandomDraws() { return static_cast<int>(Platform::Recording::CallsNamed("RandomInt").size()); }

    LevelFolder folder{RoomWithDoors()};
};

TEST_F(PauseTest, APausedGameStandsStillAndGoesOnAsIfNeverPaused) {
    // Frame 99 of the played stretch has no buttons, so the pause comes in just after a frame with
    // nothing held.
    constexpr int PauseAt = 100;
    constexpr int PausedFrames = 80;
    constexpr int Total = 300;

    std::vector<long long> straight;
    {
        // The yardstick: 300 frames without a pause. Only its snapshot outlives the block, so the
        // two games never exist together.
        auto game = NewGame();
        for (int frame = 0; frame < Total; ++frame) Frame(*game, PlayMask(frame));
        straight = Snapshot(*game);
        ASSERT_TRUE(game->launched);
        // Guards against comparing two games in which nothing happened.
        ASSERT_GT(game->bulletPool->items[0].age + game->personPool->spawnTimer, 0);
    }

    auto game = NewGame();
    for (int frame = 0; frame < PauseAt; ++frame) Frame(*game, PlayMask(frame));
    // Taken before the pause is pressed, so the comparison below also shows that the frame of the
    // press moves nothing.
    const std::vector<long long> before = Snapshot(*game);
    Platform::Recording::ClearCalls();
    Frame(*game, PauseBit);
    EXPECT_TRUE(game->paused);
    EXPECT_TRUE(Scene::DescribeScene(game.get()).paused);
    // Every other button, held and tapped, changes nothing while paused.
    for (int i = 0; i < PausedFrames; ++i) Frame(*game, i % 2 == 0 ? 0x1 | 0x10 | 0x20 | 0x4 : 0x2);
    EXPECT_EQ(Snapshot(*game), before);
    EXPECT_EQ(RandomDraws(), 0) << "no random number is drawn while paused";
    // One call for the whole pause, not one a frame.
    const auto pauses = Platform::Recording::CallsNamed("PauseAllSound");
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0].ints.at(0), 1) << "the music and sounds are held";

    Frame(*game, 0);
    Frame(*game, PauseBit);  // the frame of the press does not advance either
    EXPECT_FALSE(game->paused);
    EXPECT_EQ(Snapshot(*game), before);
    ASSERT_EQ(Platform::Recording::CallsNamed("PauseAllSound").size(), 2u);
    EXPECT_EQ(Platform::Recording::CallsNamed("PauseAllSound")[1].ints.at(0), 0);

    // Goes on with the mask of frame 100, the first not yet played. Both games thus advance
    // through the same 300 masks, and any difference must come from the pause.
    for (int frame = PauseAt; frame < Total; ++frame) Frame(*game, PlayMask(frame));
    EXPECT_EQ(Snapshot(*game), straight);
}

TEST_F(PauseTest, PauseOnlyInPlayAndBackToTheTitleFromIt) {
    auto game = NewGame();
    Frame(*game, PauseBit);
    EXPECT_FALSE(game->paused) << "not before launch";
    Frame(*game, 0);
    Frame(*game, 0x10);
    ASSERT_TRUE(game->launched);
    // The fade-out is timed below, and one begun from a picture still fading in would be shorter.
    for (int frame = 0; frame < 40; ++frame) Frame(*game, 0);  // fully faded in
    Frame(*game, PauseBit);
    ASSERT_TRUE(game->paused);
    Frame(*game, 0);
    const int timeLeft = game->player->timeLeft;
    Frame(*game, BackBit);
    EXPECT_TRUE(game->leaving);
    int handOver = 0;
    // Frame returns the scene to run next, and a different pointer means the game has handed over.
    // The limit of 80 ends the loop if it never does, leaving handOver at 0 to fail the checks.
    for (int frame = 1; frame <= 80 && handOver == 0; ++frame) {
        Framework::SceneBase* next = Frame(*game, 0);
        if (next != game.get()) {
            handOver = frame;
            // The new scene belongs to the caller, so it is held here to be freed.
            std::unique_ptr<Framework::SceneBase> title(next);
            EXPECT_NE(dynamic_cast<Scene::Title*>(title.get()), nullptr);
        }
    }
    // At 4 a frame a full fade of 256 levels takes 64 frames; two more are allowed for the frames
    // at either end.
    EXPECT_GE(handOver, 64) << "after the fade-out from fully visible, 4 a frame";
    EXPECT_LE(handOver, 66);
    EXPECT_EQ(game->player->timeLeft, timeLeft) << "the given-up game stayed frozen";
    EXPECT_FALSE(game->finished);

    auto done = NewGame();
    Frame(*done, 0x10);
    // With a single unit of time left, the next frames run the clock out and bring the results
    // without playing a whole game.
    done->player->timeLeft = 1;
    Frame(*done, 0);
    Frame(*done, 0);
    ASSERT_TRUE(done->finished);
    Frame(*done, PauseBit);
    EXPECT_FALSE(done->paused) << "not on the results";
}

// Adds a frame's mask to a run: a change when it differs from the one in force.
void Append(Framework::DemoRun& run, int frame, int mask) {
    // The first mask is kept even when it is 0. Masks 0, 0x11, 0x11, 0x1 on frames 0 to 3 give
    // changes at frames 0, 1 and 3 only.
    if (run.Empty() || run.changes.back().mask != mask) run.changes.push_back({frame, mask});
    // Moved on even when the mask stays the same, since the last change alone doesn't tell how
    // long the run went on.
    run.lastFrame = frame;
}

// Saved data for the title: a demonstration run and nothing else.
class FakeRecords final : public QuietRecords {
public:
    void GameCreated() override { ++created; }
    const Framework::DemoRun* Demo() override { return run.Empty() ? nullptr : &run; }

    Framework::DemoRun run;
    int created = 0;
};

class DemoTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        records.run.start = {0x1234567890abcdefull, 0x99};
        for (int frame = 0; frame < 700; ++frame) Append(records.run, frame, frame == 0 ? 0 : PlayMask(frame - 1));
    }
    struct Outcome {
        int handOverFrame = 0;
        Platform::RandomState randomAfter;
        int demosShown = 0;
    };

    // A title left idle for `idle` frames, then Z: when the game starts and where the random
    // sequence then is.
    Outcome IdleThenPlay(bool demoArmed, int idle) {
        Platform::SeedRandom(5);
        Outcome outcome;
        auto title = std::make_unique<Scene::Title>(Handed(demoArmed));
        for (int frame = 0; frame < idle; ++frame) EXPECT_EQ(Frame(*title, 0), title.get());
        for (int frame = 1; frame <= 100 && outcome.handOverFrame == 0; ++frame) {
            Framework::SceneBase* next = Frame(*title, frame == 1 ? 0x10 : 0);
            if (next != title.get()) {
                outcome.handOverFrame = frame;
                delete next;
            }
        }
        outcome.randomAfter = Platform::GetRandomState();
        outcome.demosShown = title->demosShown;
        return outcome;
    }

    // A live title left idle until its demonstration starts.
    void IdleIntoDemo(Scene::Title& title) {
        title.context.idleDemo = true;
        for (int frame = 0; frame < Scene::DemoIdleFrames; ++frame) Frame(title, 0);
        ASSERT_TRUE(title.DemoRunning());
    }

    // Frames of a shown demonstration until it ends by itself (at most `limit`), noting whether
    // its game was ever shown paused.
    int ShownUntilItEnds(Scene::Title& title, int limit, bool& shownPaused) {
        int shown = 0;
        while (title.DemoRunning() && shown < limit) {
            Frame(title, 0);
            ++shown;
            // Asked again after the frame, since that frame may have ended the demonstration, and
            // then there is no game to look at.
            if (title.DemoRunning() && title.Demo()->paused) shownPaused = true;
        }
        return shown;
    }

    LevelFolder folder{RoomWithDoors()};
    FakeRecords records;
    // What the program hands its title: these records, and whether an idle title shows a demo.
    Framework::SceneContext Handed(bool idleDemo) {
        Framework::SceneContext handed;
        handed.records = &records;
        handed.idleDemo = idleDemo;
        return handed;
    }
};

// The context the title was handed goes on to the game it starts, and from the game back to the
// next title: the game is entered in those records, a title without a context keeps nothing.
TEST_F(DemoTest, TheHandedContextGoesFromSceneToScene) {
    struct Case {
        const char* name;
        bool handed;
        int gamesEntered;
    };
    const Case cases[] = {{"handed the records", true, 1}, {"handed nothing", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.created = 0;
        Scene::Title title(c.handed ? Handed(true) : Framework::SceneContext{});
        std::unique_ptr<Framework::SceneBase> game(title.StartGame());
        ASSERT_NE(dynamic_cast<Scene::GamePlay*>(game.get()), nullptr);
        EXPECT_EQ(records.created, c.gamesEntered);
        EXPECT_EQ(game->context.records, c.handed ? &records : nullptr);
        EXPECT_EQ(game->context.idleDemo, c.handed);
        std::unique_ptr<Framework::SceneBase> next(Scene::CreateTitle(game->context));
        EXPECT_EQ(next->context.records, c.handed ? &records : nullptr);
    }
}

TEST_F(DemoTest, StartsAfterThirtyIdleSecondsAndEndsOnAKey) {
    Scene::Title title(Handed(true));
    for (int frame = 1; frame < Scene::DemoIdleFrames; ++frame) Frame(title, 0);
    EXPECT_FALSE(title.DemoRunning());
    Frame(title, 0);
    ASSERT_TRUE(title.DemoRunning()) << "after 1,875 idle frames";
    EXPECT_TRUE(Scene::DescribeScene(&title).demo);
    EXPECT_EQ(records.created, 0) << "a demonstration is not entered in the records";

    for (int frame = 0; frame < 200; ++frame) Frame(title, 0);
    ASSERT_TRUE(title.DemoRunning());
    const Scene::GamePlay* demo = title.Demo();
    EXPECT_TRUE(demo->launched) << "the run's own Z launched it";
    EXPECT_LT(demo->player->timeLeft, 10800 - 150);

    Platform::Recording::ClearCalls();
    title.Draw();
    bool labelled = false;
    for (const auto& call : Platform::Recording::CallsNamed("DrawTextEdged")) {
        labelled = labelled || call.text == "DEMO" || call.text == "Press any key to play";
    }
    EXPECT_TRUE(labelled);

    Frame(title, 0x1);  // any key
    EXPECT_FALSE(title.DemoRunning());
    EXPECT_FALSE(Scene::DescribeScene(&title).demo);
    EXPECT_EQ(title.menu->current, 1) << "the key then acts on the title (Down: EXIT)";
}

TEST_F(DemoTest, AnIdleTitleWaitsForTheNextIdleSpellAfterADemo) {
    Scene::Title title(Handed(true));
    for (int frame = 0; frame < Scene::DemoIdleFrames; ++frame) Frame(title, frame == 1000 ? 0x8 : 0);
    EXPECT_FALSE(title.DemoRunning()) << "a key restarts the wait";
    for (int frame = 0; frame < 1000; ++frame) Frame(title, 0);
    EXPECT_FALSE(title.DemoRunning());
    Frame(title, 0);
    ASSERT_TRUE(title.DemoRunning()) << "1,875 idle frames after the key";
    // Left alone, the demonstration plays its game and ends by itself after the results.
    for (int frame = 0; frame < 700 + 300 + 10 && title.DemoRunning(); ++frame) {
        Frame(title, 0);
        if (frame == 10) const_cast<Scene::GamePlay*>(title.Demo())->player->timeLeft = 400;
    }
    EXPECT_FALSE(title.DemoRunning());
}

TEST_F(DemoTest, ARunThatShowedADemoReplaysWithoutOne) {
    // 250 frames beyond the wait puts the button press in the middle of the demonstration in the
    // armed run and on a plain title in the other. It must act on the title in the same frame in
    // both.
    const Outcome without = IdleThenPlay(false, Scene::DemoIdleFrames + 250);
    const Outcome with = IdleThenPlay(true, Scene::DemoIdleFrames + 250);
    EXPECT_EQ(without.demosShown, 0);
    EXPECT_EQ(with.demosShown, 1);
    ASSERT_GT(without.handOverFrame, 0);
    EXPECT_EQ(with.handOverFrame, without.handOverFrame);
    // Both parts of the random state must match, or a replay made without the demonstration would
    // drift from the recorded run.
    EXPECT_EQ(with.randomAfter.state, without.randomAfter.state) << "the demonstration's draws are undone";
    EXPECT_EQ(with.randomAfter.increment, without.randomAfter.increment);
}

TEST_F(DemoTest, NoDemoWithoutLiveInputOrARun) {
    Scene::Title scripted(Handed(false));
    for (int frame = 0; frame < Scene::DemoIdleFrames + 10; ++frame) Frame(scripted, 0);
    EXPECT_FALSE(scripted.DemoRunning());

    records.run.changes.clear();
    Scene::Title nothingSaved(Handed(true));
    for (int frame = 0; frame < Scene::DemoIdleFrames + 10; ++frame) Frame(nothingSaved, 0);
    EXPECT_FALSE(nothingSaved.DemoRunning());
}

TEST_F(DemoTest, PausedStretchesOfTheRunAreNotShown) {
    // The run pauses at frame 200 and resumes at 500: 300 frames in which nothing moves.
    records.run = {};
    records.run.start = {0x1234567890abcdefull, 0x99};
    for (int frame = 0; frame < 1000; ++frame) {
        int mask = frame == 0 ? 0 : PlayMask(frame - 1);
        if (frame >= 200 && frame <= 500) mask = frame == 200 || frame == 500 ? 0x2000 : 0;
        Append(records.run, frame, mask);
    }
    Scene::Title title(Handed(false));
    IdleIntoDemo(title);
    bool shownPaused = false;
    const int shown = ShownUntilItEnds(title, 5000, shownPaused);
    EXPECT_FALSE(title.DemoRunning());
    EXPECT_FALSE(shownPaused);
    // 999 frames of run, 300 after it, a fade-out; the paused 300 pass unseen.
    EXPECT_LT(shown, 1000 + 300 + 40 - 250);
    EXPECT_GT(shown, 1000 - 300);
}

TEST_F(DemoTest, ARunThatEndsPausedEndsTheDemonstration) {
    records.run = {};
    for (int frame = 0; frame <= 100; ++frame) Append(records.run, frame, frame == 1 ? 0x10 : (frame == 50 ? 0x2000 : 0));
    Scene::Title title(Handed(false));
    IdleIntoDemo(title);
    bool shownPaused = false;
    const int shown = ShownUntilItEnds(title, 5000, shownPaused);
    EXPECT_FALSE(title.DemoRunning());
    EXPECT_FALSE(shownPaused);
    EXPECT_LE(shown, 50) << "it ends once its run is over";
}

TEST_F(DemoTest, EscapeEndsTheDemonstrationAndOnlyTheLiveTitleQuits) {
    Scene::Title title(Handed(false));
    EXPECT_FALSE(title.KeepsEscape()) << "Escape quits from the live title";
    IdleIntoDemo(title);
    EXPECT_TRUE(title.KeepsEscape());
    for (int frame = 0; frame < 100; ++frame) Frame(title, 0);
    Frame(title, Framework::EscapeMask);
    EXPECT_FALSE(title.DemoRunning());
    EXPECT_TRUE(title.KeepsEscape()) << "the press that ended the demonstration does not quit";
    Frame(title, Framework::EscapeMask);
    EXPECT_TRUE(title.KeepsEscape()) << "nor does holding it";
    Frame(title, 0);
    EXPECT_FALSE(title.KeepsEscape()) << "let go, Escape quits again";
    EXPECT_FALSE(title.leaving);
    EXPECT_EQ(title.menu->current, 0);
}

TEST_F(DemoTest, TheLabelBlinksOverAReadableHintAndTheTitleMusicGoesOn) {
    Scene::Title title(Handed(false));
    IdleIntoDemo(title);
    Platform::Recording::ClearCalls();
    int withLabel = 0;
    int withoutLabel = 0;
    int musicCalls = 0;  // the run's game launches in its first frames
    for (int frame = 0; frame < 120; ++frame) {
        Frame(title, 0);
        bool label = false;
        bool hint = false;
        bool backedHint = false;
        for (const auto& call : Platform::Recording::Calls()) {
            if (call.op == "DrawRect" && call.ints.at(5) != 0 && call.ints.at(0) < 512 - 100 && call.ints.at(2) > 512 + 40 &&
                call.ints.at(1) < 768 - 40 && call.ints.at(3) > 768 - 24 && call.ints.at(3) < 768) {
                backedHint = !hint;  // a strip under the hint, drawn before it
            }
            musicCalls += call.op == "PlayMusicHandle" || call.op == "StopMusicHandle" ? 1 : 0;
            if (call.op != "DrawTextEdged") continue;
            label = label || call.text == "DEMO";
            hint = hint || call.text == "Press any key to play";
        }
        EXPECT_TRUE(hint);
        EXPECT_TRUE(backedHint) << "frame " << frame;
        (label ? withLabel : withoutLabel) += 1;
        Platform::Recording::ClearCalls();
    }
    EXPECT_GE(withLabel, 30);
    EXPECT_GE(withoutLabel, 30);

    EXPECT_TRUE(title.Demo()->launched);
    Frame(title, 0x1);  // a key ends it
    EXPECT_FALSE(title.DemoRunning());
    musicCalls += static_cast<int>(Platform::Recording::CallsNamed("PlayMusicHandle").size() +
                                   Platform::Recording::CallsNamed("StopMusicHandle").size());
    EXPECT_EQ(musicCalls, 0) << "the title's music is neither stopped nor restarted";
}

}  // namespace
}  // namespace SceneTests
