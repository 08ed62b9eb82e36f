// The entry function's life cycle and main loop, run against the recording backend.
#include <algorithm>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "FrameworkFixtures.h"
#include "framework/BrowserTurns.h"
#include "framework/FrameStep.h"
#include "support/LocaleScope.h"

namespace {

using FrameworkFixtures::ProbeScene;
using FrameworkFixtures::RecordingTest;
using Platform::Web::NextTurn;

std::function<Framework::SceneBase*()> firstSceneFactory;
Framework::SceneBase* CreateFirstScene(const Framework::SceneContext&) { return firstSceneFactory(); }

// Logs where each hook runs and ends the run after `frameLimit` frames.
class LoggingHooks : public Framework::FrameHooks {
public:
    // Only a reference is kept, so the vector must outlive the hooks. The fixture declares its log
    // before its hooks for that reason.
    explicit LoggingHooks(std::vector<std::string>& log) : log_(log) {}
    void BeforeRunFrame(Framework::Application& app) override { Mark("BeforeRunFrame", app); }
    void AfterRunFrame(Framework::Application& app) override { Mark("AfterRunFrame", app); }
    void BeforePresent(Framework::Application& app) override { Mark("BeforePresent", app); }
    // The counter has already moved on when this hook runs: it reads 1 after the first frame. A
    // limit of 3 therefore stops the run after exactly three frames. A limit of 0 means no limit,
    // and the test must then end the run by other means.
    void AfterFrame(Framework::Application& app) override {
        Mark("AfterFrame", app);
        if (frameLimit > 0 && app.frameCounter >= frameLimit) app.running = false;
    }
    // The scene is still alive here but is destroyed right after this hook. The pointer is kept
    // for comparing addresses and must not be followed once the run is over.
    void BeforeShutdown(Framework::Application& app) override {
        Mark("BeforeShutdown", app);
        sceneAtShutdown = app.currentScene;
    }
    int frameLimit = 0;
    const Framework::SceneBase* sceneAtShutdown = nullptr;
    // Off by default, so that tests which compare the whole log see the scene's entries alone. The
    // frame limit and sceneAtShutdown work either way.
    bool logHooks = false;

private:
    // An entry joins the hook's name and the frame counter at that moment, for example
    // "BeforePresent@2", so one comparison checks both the order and the numbering.
    void Mark(const char* name, const Framework::Application& app) {
        if (logHooks) log_.push_back(std::string(name) + "@" + std::to_string(app.frameCounter));
    }
    std::vector<std::string>& log_;
};

// The browser's loop (BrowserTurns): the same frame step, one turn at a time.

// Ends the run after `frameLimit` frames; each frame takes `workMs` of the recording clock,
// and the frame times (the pacing's frame starts) are noted.
class TurnClockHooks : public Framework::FrameHooks {
public:
    void AfterFrame(Framework::Application& app) override {
        frameTimes.push_back(app.frameTimer->lastFrameTime);
        if (workMs > 0) Platform::Recording::SetMilliseconds(Platform::GetMilliseconds() + workMs);
        if (frameLimit > 0 && app.frameCounter >= frameLimit) app.running = false;
    }
    int frameLimit = 0;
    int workMs = 0;
    std::vector<std::int64_t> frameTimes;
};

// A fresh run of the same application: clock at 1000 ms, nothing recorded or counted.
void Restart(TurnClockHooks& clock) {
    Platform::Recording::Reset();
    Platform::Recording::SetMilliseconds(1000);
    clock.frameTimes.clear();
    theApp->frameCounter = 0;
    theApp->running = true;
}

// The platform's calls less the pacing's own (clock readings and sleeps).
std::vector<std::string> WithoutPacing(std::vector<std::string> ops) {
    ops.erase(std::remove_if(ops.begin(), ops.end(),
                             [](const std::string& op) { return op == "GetMilliseconds" || op == "SleepMilliseconds"; }),
              ops.end());
    return ops;
}

// Joins the application, the hooks and a replaceable first scene. The scenes and the hooks write
// into the same log, so their entries can be compared as one sequence.
class MainLoopTest : public RecordingTest {
protected:
    // The base fixture is set up first, since the application is changed afterwards. Pacing is off
    // so that the number of passes does not depend on the clock; the one test about pacing turns
    // it on again.
    void SetUp() override {
        RecordingTest::SetUp();
        firstSceneFactory = [this] {
            first = new ProbeScene("first", log);
            return first;
        };
        app.createFirstScene = &CreateFirstScene;
        app.hooks = &hooks;
        app.framePacing = false;
    }
    // After a complete run currentScene is already null and the delete does nothing; it matters
    // for a test that calls InitLibrary alone. The factory is emptied because its lambda may hold
    // references to locals of the finished test.
    void TearDown() override {
        // A scene left behind logs into `log`, which goes before the application does.
        delete app.currentScene;
        app.currentScene = nullptr;
        firstSceneFactory = nullptr;
    }

    // With 0 the hooks set no limit, so the test has to provide the ending itself: a key, a closed
    // window, a null scene or a cleared running flag.
    int Run(int frameLimit) {
        hooks.frameLimit = frameLimit;
        return Framework::RunApplication(app);
    }
    static std::size_t Count(const char* op) { return Platform::Recording::CallsNamed(op).size(); }

    // The recorded operations of interest, in order.
    static std::vector<std::string> Ops(const std::vector<std::string>& wanted) {
        // Keeps repeats and leaves out everything not asked for. An operation that is asked for
        // but missing from the expected list is thereby checked not to have happened.
        std::vector<std::string> ops;
        for (const auto& call : Platform::Recording::Calls()) {
            if (std::find(wanted.begin(), wanted.end(), call.op) != wanted.end()) ops.push_back(call.op);
        }
        return ops;
    }

    std::vector<std::string> log;
    LoggingHooks hooks{log};
    // Set by the factory when the scene is made. After a complete run it points to a destroyed
    // scene, so it serves only for comparing addresses then.
    ProbeScene* first = nullptr;
};

// Calls InitLibrary without the loop, so nothing else closes the platform and the test ends it by
// hand. The volume of 77 is set beforehand and has to arrive unchanged in SetMusicVolume.
TEST_F(MainLoopTest, InitLibraryStartsThePlatformAndTheFirstScene) {
    app.settingsEnabled = false;
    app.bgmVolume = 77;
    ASSERT_EQ(app.InitLibrary(), 0);
    EXPECT_EQ(Ops({"PlatformInit", "SetTransparentColor", "SetMusicVolume", "SetDefaultFontSize"}),
              (std::vector<std::string>{"PlatformInit", "SetTransparentColor", "SetMusicVolume",
                                        "SetDefaultFontSize"}));
    EXPECT_EQ(Platform::Recording::CallsNamed("SetTransparentColor")[0].ints,
              (std::vector<long long>{255, 0, 255}));
    EXPECT_EQ(Platform::Recording::CallsNamed("SetMusicVolume")[0].ints, std::vector<long long>{77});
    EXPECT_EQ(Platform::Recording::CallsNamed("SetDefaultFontSize")[0].ints, std::vector<long long>{16});
    ASSERT_NE(app.frameTimer, nullptr);
    EXPECT_EQ(app.frameTimer->targetFps, 60);
    // 1000 ms / 60 is 16.67, and the expected interval is the whole number 16.
    EXPECT_EQ(app.frameTimer->frameInterval, 16);
    EXPECT_EQ(app.currentScene, first);
    EXPECT_EQ(log, std::vector<std::string>{"first.Enter"});
    Platform::PlatformEnd();
}

// The program's entry names the first scene; the framework makes none of its own.
TEST_F(MainLoopTest, WithoutAFirstSceneThereIsNothingToRun) {
    app.createFirstScene = nullptr;
    EXPECT_EQ(app.InitLibrary(), -1);
    EXPECT_EQ(app.currentScene, nullptr);
    EXPECT_TRUE(log.empty());
    Platform::PlatformEnd();
}

TEST_F(MainLoopTest, PlatformFailureShowsTheInitErrorBox) {
    const TestSupport::LocaleScope locale("ja_JP.UTF-8");
    Platform::Recording::SetInitResult(1);
    EXPECT_EQ(Framework::RunApplication(app), Framework::InitErrorExitStatus);
    const auto boxes = Platform::Recording::CallsNamed("ShowErrorBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Init Error"), std::string::npos);
    EXPECT_NE(boxes[0].text.find("DirectXの初期化に失敗しました"), std::string::npos);
    EXPECT_EQ(Count("ClearBackBuffer"), 0u);
    EXPECT_TRUE(log.empty());  // no scene was made
}

TEST_F(MainLoopTest, PreInitFailureShowsTheFrameworkBox) {
    class FailingApp : public FrameworkFixtures::TestApp {
    public:
        int PreInitLibrary() override { return -1; }
    } failing;
    const TestSupport::LocaleScope locale("ja_JP.UTF-8");
    EXPECT_EQ(Framework::RunApplication(failing), Framework::InitErrorExitStatus);
    const auto boxes = Platform::Recording::CallsNamed("ShowErrorBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("フレームワークの初期化に失敗しました(PreInitLibrary)"), std::string::npos);
    EXPECT_EQ(Count("PlatformInit"), 0u);
}

TEST_F(MainLoopTest, OnePassInOrderThenEscapeEndsTheProgram) {
    // The key is down from the beginning, yet one full frame is expected, because the loop looks
    // at Escape only after presenting and pumping messages. Run(0) sets no limit, so Escape alone
    // ends this run.
    Platform::Recording::SetKeyDown(0x01, true);
    EXPECT_EQ(Run(0), 0);
    EXPECT_EQ(app.frameCounter, 1);
    // DrawTextFormat is asked for but not expected: without the info option no text is drawn. The
    // circle is the scene's own drawing and the rectangle is the fade overlay; brightness and
    // blending are set again between the overlay and the presentation.
    EXPECT_EQ(Ops({"ClearBackBuffer", "GetPadInput", "DrawCircleShape", "DrawRect", "SetDrawBrightness",
                   "SetBlendMode", "DrawTextFormat", "PresentFrame", "PumpMessages", "IsKeyPressed",
                   "PlatformEnd"}),
              (std::vector<std::string>{"ClearBackBuffer", "GetPadInput", "SetBlendMode",
                                        "DrawCircleShape", "SetDrawBrightness", "SetBlendMode", "DrawRect",
                                        "SetDrawBrightness", "SetBlendMode", "PresentFrame", "PumpMessages",
                                        "IsKeyPressed", "PlatformEnd"}));
    const auto blends = Platform::Recording::CallsNamed("SetBlendMode");
    EXPECT_EQ(blends.back().ints, (std::vector<long long>{0, 0}));  // reset after the overlay
    EXPECT_EQ(Platform::Recording::CallsNamed("IsKeyPressed")[0].ints, std::vector<long long>{1});
    EXPECT_EQ(log, (std::vector<std::string>{"first.Enter", "first.Update", "first.Draw", "first.destroyed"}));
    EXPECT_EQ(app.currentScene, nullptr);
}

// A browser calls the step from its own frame callback, with no loop of the program's: the same
// frames, in the same order, as the desktop loop runs, and the same end.
TEST_F(MainLoopTest, TheStepAloneRunsTheFramesTheLoopRuns) {
    struct Case {
        const char* name;
        bool closeWindow;  // ends after the first frame; otherwise the hooks stop at frameLimit
        int frameLimit;
        int frames;
    };
    const Case cases[] = {{"three frames", false, 3, 3}, {"window closed", true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&](bool byStep) {
            Platform::Recording::Reset();
            Platform::Recording::SetWindowClosed(c.closeWindow);
            log.clear();
            app.frameCounter = 0;
            app.running = true;
            hooks.frameLimit = c.frameLimit;
            int status = 0;
            if (!byStep) {
                status = Framework::RunApplication(app);
            } else {
                EXPECT_EQ(Framework::StartApplication(app), 0);
                Framework::FrameStep step(app);
                while (app.running && step.Run()) {
                }
                status = Framework::EndApplication(app);
            }
            std::vector<std::string> ops;
            for (const auto& call : Platform::Recording::Calls()) ops.push_back(call.op);
            EXPECT_EQ(status, 0);
            EXPECT_EQ(app.frameCounter, c.frames);
            return std::make_pair(ops, log);
        };
        const auto looped = run(false);
        const auto stepped = run(true);
        EXPECT_EQ(stepped.second, looped.second);  // the scene's and the hooks' order
        // The loop's own pacing calls aside, the platform sees the same frames.
        EXPECT_EQ(WithoutPacing(stepped.first), WithoutPacing(looped.first));
        EXPECT_NE(std::find(stepped.first.begin(), stepped.first.end(), "PresentFrame"), stepped.first.end());
    }
}

TEST_F(MainLoopTest, EscapeIsIgnoredWhenItDoesNotQuit) {
    app.escapeQuits = false;
    // The key stays down for the whole run. If it still counted, the run would stop at frame 1
    // instead of reaching the limit of 3.
    Platform::Recording::SetKeyDown(0x01, true);
    EXPECT_EQ(Run(3), 0);
    EXPECT_EQ(app.frameCounter, 3);
}

// The frame in which the closing is noticed has already been presented and counted, so both
// numbers are 1 and not 0.
TEST_F(MainLoopTest, ClosingTheWindowEndsAfterTheFrame) {
    Platform::Recording::SetWindowClosed(true);
    EXPECT_EQ(Run(0), 0);
    EXPECT_EQ(app.frameCounter, 1);
    EXPECT_EQ(Count("PresentFrame"), 1u);
    EXPECT_EQ(Count("IsKeyPressed"), 0u);  // the loop was left before the Escape test
}

TEST_F(MainLoopTest, SceneSwitchDestroysTheOldAndEntersTheNewInTheSamePass) {
    ProbeScene* second = nullptr;
    firstSceneFactory = [&] {
        first = new ProbeScene("first", log);
        // frameCount is 0 in the first update, so the scene returns itself and stays. In the
        // second update it is 1, and the new scene is made and handed over.
        first->onUpdate = [&](ProbeScene& s) -> Framework::SceneBase* {
            if (s.frameCount < 1) return &s;
            second = new ProbeScene("second", log);
            return second;
        };
        return first;
    };
    hooks.logHooks = true;
    EXPECT_EQ(Run(3), 0);
    // The hooks up to BeforePresent see the number of the running frame, and AfterFrame sees the
    // next one, because the counter goes up in between. In pass 1 the old scene still draws, is
    // destroyed, and the new one enters before BeforePresent; its first update comes in pass 2.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "first.Enter",
                       "BeforeRunFrame@0", "first.Update", "first.Draw", "AfterRunFrame@0", "BeforePresent@0",
                       "AfterFrame@1",
                       "BeforeRunFrame@1", "first.Update", "first.Draw", "AfterRunFrame@1", "first.destroyed",
                       "second.Enter", "BeforePresent@1", "AfterFrame@2",
                       "BeforeRunFrame@2", "second.Update", "second.Draw", "AfterRunFrame@2", "BeforePresent@2",
                       "AfterFrame@3", "BeforeShutdown@3", "second.destroyed"}));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(hooks.sceneAtShutdown, second);
    EXPECT_EQ(Count("PresentFrame"), 3u);
}

TEST_F(MainLoopTest, NewSceneStartsWithFrameCountZero) {
    ProbeScene* second = nullptr;
    std::vector<int> secondCounts;
    std::vector<int> secondDraws;
    // The first scene hands over in its very first update, so of three passes the second scene
    // gets the last two, with counts 0 and 1. Its draw list is copied out at each update because
    // the scene is gone when the checks run. The last copy, taken before its second draw, holds
    // only the first.
    firstSceneFactory = [&] {
        first = new ProbeScene("first", log);
        first->onUpdate = [&](ProbeScene&) -> Framework::SceneBase* {
            second = new ProbeScene("second", log);
            second->onUpdate = [&](ProbeScene& s) -> Framework::SceneBase* {
                secondCounts.push_back(s.frameCount);
                secondDraws = s.drawnFrameCounts;  // the draws before this update
                return &s;
            };
            return second;
        };
        return first;
    };
    EXPECT_EQ(Run(3), 0);
    EXPECT_EQ(secondCounts, (std::vector<int>{0, 1}));
    EXPECT_EQ(secondDraws, std::vector<int>{0});  // its first Draw saw frameCount 0 as well
}

// Outside a Japanese locale the same failures are told in English, in the box and on stderr.
TEST_F(MainLoopTest, InitErrorIsInEnglishOutsideAJapaneseLocale) {
    const TestSupport::LocaleScope locale(nullptr, nullptr, "en_US.UTF-8");
    Platform::Recording::SetInitResult(1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Framework::RunApplication(app), Framework::InitErrorExitStatus);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    const auto boxes = Platform::Recording::CallsNamed("ShowErrorBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("Init Error: Tinselwick could not start", 0), 0u) << boxes[0].text;
    EXPECT_NE(printed.find("Init Error: Tinselwick could not start"), std::string::npos) << printed;
    EXPECT_EQ(boxes[0].text.find("DirectX"), std::string::npos);
}

// A scene that stops the program on a failure (a missing data file, a level that cannot be
// set up) makes the run end with that status; a normal end stays 0.
TEST_F(MainLoopTest, AFailureSetByASceneIsTheRunsResult) {
    firstSceneFactory = [&] {
        first = new ProbeScene("first", log);
        // The probe has recorded the current update before this runs, so size 2 means the second
        // update. Both fields are set: running ends the loop, and exitStatus becomes the result
        // that RunApplication returns.
        first->onUpdate = [this](ProbeScene& s) -> Framework::SceneBase* {
            if (s.updateFrameCounts.size() == 2) {
                app.exitStatus = Framework::FailureExitStatus;
                app.running = false;
            }
            return &s;
        };
        return first;
    };
    EXPECT_EQ(Run(0), 1);
    EXPECT_EQ(app.frameCounter, 2);  // the failing frame still completes
    EXPECT_EQ(Count("PlatformEnd"), 1u);
}

TEST_F(MainLoopTest, NoFirstSceneIsAnInitialisationFailure) {
    const TestSupport::LocaleScope locale("ja_JP.UTF-8");
    firstSceneFactory = [] { return nullptr; };  // the allocation failed
    EXPECT_EQ(Framework::RunApplication(app), Framework::InitErrorExitStatus);
    const auto boxes = Platform::Recording::CallsNamed("ShowErrorBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("DirectXの初期化に失敗しました"), std::string::npos);
    EXPECT_EQ(Count("ClearBackBuffer"), 0u);
    EXPECT_EQ(app.frameCounter, 0);
    Platform::PlatformEnd();  // the program would end here; the next test starts the platform anew
}

TEST_F(MainLoopTest, NullSceneEndsAtOnceWithoutPresenting) {
    firstSceneFactory = [&] {
        first = new ProbeScene("first", log);
        // The count is 2 in the third update, so two frames are complete when null is returned.
        first->onUpdate = [](ProbeScene& s) -> Framework::SceneBase* { return s.frameCount == 2 ? nullptr : &s; };
        return first;
    };
    hooks.logHooks = true;
    EXPECT_EQ(Run(0), 0);
    EXPECT_EQ(app.frameCounter, 2);  // the third frame is neither presented nor counted
    EXPECT_EQ(Count("PresentFrame"), 2u);
    // The null result must not replace currentScene before the hook has run; the scene is
    // destroyed only afterwards, as the last log entry shows.
    EXPECT_EQ(hooks.sceneAtShutdown, first);  // the scene that ended the program
    EXPECT_FALSE(app.running);
    EXPECT_EQ(log.back(), "first.destroyed");
    EXPECT_EQ(Count("PlatformEnd"), 1u);
}

// Unlike a null scene, a cleared flag does not cut the pass short. The frame is still presented
// and counted, messages are pumped and Escape is tested before the loop ends.
TEST_F(MainLoopTest, ClearingRunningCompletesTheFrame) {
    firstSceneFactory = [&] {
        first = new ProbeScene("first", log);
        first->onUpdate = [](ProbeScene& s) -> Framework::SceneBase* {
            theApp->running = false;
            return &s;
        };
        return first;
    };
    EXPECT_EQ(Run(0), 0);
    EXPECT_EQ(app.frameCounter, 1);
    EXPECT_EQ(Count("PresentFrame"), 1u);
    EXPECT_EQ(Count("PumpMessages"), 1u);
    EXPECT_EQ(Count("IsKeyPressed"), 1u);
}

// Updates run in each of the five frames, while drawing and presenting happen only when the frame
// counter is even. Clearing the buffer is not skipped, so its count stays at 5.
TEST_F(MainLoopTest, HalfDrawPresentsEvenFramesOnly) {
    class HalfDrawApp : public FrameworkFixtures::TestApp {
    public:
        // The option is set where settings are loaded, so it takes effect during the start that
        // RunApplication performs.
        int LoadSettings() override {
            halfDraw = true;
            return 0;
        }
    } halfApp;
    // This application replaces the fixture's, so the wiring from SetUp has to be repeated for it.
    halfApp.createFirstScene = &CreateFirstScene;
    halfApp.hooks = &hooks;
    halfApp.framePacing = false;
    hooks.frameLimit = 5;
    hooks.logHooks = true;
    EXPECT_EQ(Framework::RunApplication(halfApp), 0);
    EXPECT_EQ(Count("PresentFrame"), 3u);  // frames 0, 2, 4
    EXPECT_EQ(Count("ClearBackBuffer"), 5u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "first.Update"), 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "first.Draw"), 3);
    // Only a frame that is shown reaches the hook that sees the finished picture.
    std::vector<std::string> presentHooks;
    std::copy_if(log.begin(), log.end(), std::back_inserter(presentHooks),
                 [](const std::string& entry) { return entry.rfind("BeforePresent", 0) == 0; });
    EXPECT_EQ(presentHooks, (std::vector<std::string>{"BeforePresent@0", "BeforePresent@2", "BeforePresent@4"}));
}

TEST_F(MainLoopTest, InfoShowsTheFrameRateInRedAtTheTopRight) {
    class InfoApp : public FrameworkFixtures::TestApp {
    public:
        int LoadSettings() override {
            showInfo = true;
            return 0;
        }
    } infoApp;
    infoApp.createFirstScene = &CreateFirstScene;
    infoApp.hooks = &hooks;
    infoApp.framePacing = false;
    Platform::Recording::SetMilliseconds(5000);  // the first frame closes the first sample
    hooks.frameLimit = 2;
    EXPECT_EQ(Framework::RunApplication(infoApp), 0);
    const auto texts = Platform::Recording::CallsNamed("DrawTextFormat");
    ASSERT_EQ(texts.size(), 2u);
    // The x position of 994 leaves 30 pixels to the right edge of a screen 1024 wide.
    EXPECT_EQ(texts[0].ints[0], 994);
    EXPECT_EQ(texts[0].ints[1], 0);
    EXPECT_EQ(texts[0].ints[2], static_cast<long long>(Platform::MakeColor(255, 0, 0)));
    // The number is padded to three characters, hence the two spaces before the 1.
    EXPECT_EQ(texts[0].text, "  1");
    // Over the scene's black fade overlay, opaque and at full brightness.
    std::vector<std::string> order;
    std::vector<long long> blend, brightness;  // in force when the text is drawn
    // Replays the recording in order and remembers the latest blend and brightness. When the text
    // call comes up, the two variables hold the state it was drawn with.
    for (const auto& call : Platform::Recording::Calls()) {
        if (call.op == "SetBlendMode") blend = call.ints;
        if (call.op == "SetDrawBrightness") brightness = call.ints;
        if (call.op == "DrawRect" || call.op == "DrawTextFormat" || call.op == "PresentFrame") order.push_back(call.op);
        if (call.op == "DrawTextFormat") {
            EXPECT_EQ(blend, (std::vector<long long>{0, 0}));
            EXPECT_EQ(brightness, (std::vector<long long>{255, 255, 255}));
        }
    }
    // In both frames the overlay must come before the text; the other way round, the fade would
    // cover the number.
    EXPECT_EQ(order, (std::vector<std::string>{"DrawRect", "DrawTextFormat", "PresentFrame", "DrawRect",
                                               "DrawTextFormat", "PresentFrame"}));
}

TEST_F(MainLoopTest, DrawingSwitchedOffStillRunsEveryFrame) {
    // The frame limit still works because AfterFrame runs and the counter goes up without any
    // drawing.
    app.drawEnabled = false;
    EXPECT_EQ(Run(4), 0);
    EXPECT_EQ(app.frameCounter, 4);
    EXPECT_EQ(Count("ClearBackBuffer"), 0u);
    EXPECT_EQ(Count("PresentFrame"), 0u);
    EXPECT_EQ(Count("DrawRect"), 0u);
    EXPECT_EQ(Count("GetPadInput"), 4u) << "player 1's buttons, read once a frame";
}

TEST_F(MainLoopTest, PacedLoopSleepsUntilTheNextFrameIsDue) {
    app.framePacing = true;
    Platform::Recording::SetMilliseconds(1000);
    Platform::Recording::SetSleepMovesClock(true);
    // Each frame takes 5 ms of the clock: the loop then sleeps the 11 left of the 16.
    class ClockHooks : public Framework::FrameHooks {
    public:
        void AfterFrame(Framework::Application& a) override {
            frameTimes.push_back(a.frameTimer->lastFrameTime);
            Platform::Recording::SetMilliseconds(a.frameTimer->lastFrameTime + 5);
            if (a.frameCounter >= 3) a.running = false;
        }
        std::vector<std::int64_t> frameTimes;
    } clock;
    app.hooks = &clock;
    EXPECT_EQ(Framework::RunApplication(app), 0);
    EXPECT_EQ(app.frameCounter, 3);
    EXPECT_EQ(clock.frameTimes, (std::vector<std::int64_t>{1000, 1016, 1032}));
    // One sleep between two frames, to the next one's start; none before the first.
    const auto sleeps = Platform::Recording::CallsNamed("SleepMilliseconds");
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_EQ(sleeps[0].ints, std::vector<long long>{11});
    EXPECT_EQ(sleeps[1].ints, std::vector<long long>{11});
}

TEST_F(MainLoopTest, VerticalBlankPacingNapsEachPass) {
    app.framePacing = true;
    Platform::Recording::SetMilliseconds(1000);
    // After the first frame the vertical blank alone paces (the settings chose it): every pass
    // is a frame, the clock standing still, with a nap before each.
    class BlankHooks : public Framework::FrameHooks {
    public:
        void AfterFrame(Framework::Application& a) override {
            a.noFrameWait = true;
            if (a.frameCounter >= 3) a.running = false;
        }
    } blank;
    app.hooks = &blank;
    EXPECT_EQ(Framework::RunApplication(app), 0);
    EXPECT_EQ(app.frameCounter, 3);
    const auto sleeps = Platform::Recording::CallsNamed("SleepMilliseconds");
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_EQ(sleeps[0].ints, std::vector<long long>{1});
    EXPECT_EQ(sleeps[1].ints, std::vector<long long>{1});
}

// The same frames, in the same order, with the same frame times, as the desktop loop's, paced
// or not, and the same end.
TEST_F(MainLoopTest, BrowserTheTurnsRunTheFramesTheDesktopLoopRuns) {
    struct Case {
        const char* name;
        bool paced;
        int workMs;
    };
    const Case cases[] = {{"paced, 5 ms a frame", true, 5}, {"paced, 20 ms a frame", true, 20},
                          {"unpaced", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurnClockHooks clock;
        app.hooks = &clock;
        app.framePacing = c.paced;
        clock.frameLimit = 6;
        clock.workMs = c.workMs;
        Restart(clock);
        log.clear();
        Platform::Recording::SetSleepMovesClock(true);
        const int looped = Framework::RunApplication(app);
        const auto loopedCalls = WithoutPacing(CallNames());
        const auto loopedLog = log;
        const auto loopedTimes = clock.frameTimes;

        Restart(clock);
        log.clear();
        Platform::Recording::SetSleepMovesClock(true);
        int ended = -1;
        Framework::RunApplicationInBrowser(app, [&ended](int status) { ended = status; });
        EXPECT_EQ(ended, looped);
        EXPECT_EQ(app.frameCounter, 6);
        EXPECT_EQ(log, loopedLog);
        EXPECT_EQ(WithoutPacing(CallNames()), loopedCalls);
        EXPECT_EQ(clock.frameTimes, loopedTimes);
    }
}

// A paced frame is followed by a wait to the next one's due time; a turn that comes early runs
// no frame and waits for what is left.
TEST_F(MainLoopTest, BrowserPacedTurnsWaitForTheNextFrame) {
    TurnClockHooks clock;
    app.hooks = &clock;
    app.framePacing = true;
    clock.workMs = 5;
    Restart(clock);
    int ended = -1;
    Framework::BrowserTurns turns(app, [&ended](int status) { ended = status; });
    ASSERT_TRUE(turns.Start());
    NextTurn next = turns.Turn();
    EXPECT_EQ(app.frameCounter, 1);
    EXPECT_EQ(next.kind, NextTurn::Timer);
    EXPECT_EQ(next.ms, 11);  // the 16 ms frame less its 5 ms of work
    Platform::Recording::SetMilliseconds(1012);  // a turn 4 ms early
    next = turns.Turn();
    EXPECT_EQ(app.frameCounter, 1);
    EXPECT_EQ(next.kind, NextTurn::Timer);
    EXPECT_EQ(next.ms, 4);
    Platform::Recording::SetMilliseconds(1016);
    turns.Turn();
    EXPECT_EQ(app.frameCounter, 2);
    EXPECT_EQ(clock.frameTimes, (std::vector<std::int64_t>{1000, 1016}));
    app.running = false;
    EXPECT_EQ(turns.Turn().kind, NextTurn::Never);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(turns.Turn().kind, NextTurn::Never);  // nothing runs after the end
    EXPECT_EQ(app.frameCounter, 2);
}

// Without pacing a turn runs frames until it has held the browser for kLongestTurnMs, then lets
// the browser have its turn at once; the run's end ends the turns in the middle of one.
TEST_F(MainLoopTest, BrowserUnpacedTurnsHoldTheBrowserBriefly) {
    TurnClockHooks clock;
    app.hooks = &clock;
    app.framePacing = false;
    clock.workMs = 3;
    clock.frameLimit = 10;
    Restart(clock);
    int ended = -1;
    Framework::BrowserTurns turns(app, [&ended](int status) { ended = status; });
    ASSERT_TRUE(turns.Start());
    NextTurn next = turns.Turn();
    EXPECT_EQ(next.kind, NextTurn::Soon);
    EXPECT_EQ(app.frameCounter, 7);  // 7 x 3 ms: the first frame past 20 ms ends the turn
    next = turns.Turn();
    EXPECT_EQ(next.kind, NextTurn::Never);
    EXPECT_EQ(app.frameCounter, 10);
    EXPECT_EQ(ended, 0);
}

TEST_F(MainLoopTest, BrowserAnApplicationThatCannotStartEndsAtOnce) {
    Platform::Recording::SetInitResult(1);
    int ended = -1;
    int turnsRun = 0;
    Framework::RunApplicationInBrowser(app, [&](int status) {
        ended = status;
        turnsRun = app.frameCounter;
    });
    EXPECT_EQ(ended, Framework::InitErrorExitStatus);
    EXPECT_EQ(turnsRun, 0);
    EXPECT_EQ(Platform::Recording::CallsNamed("ShowErrorBox").size(), 1u);
}

}  // namespace
