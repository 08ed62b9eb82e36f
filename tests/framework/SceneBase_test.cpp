/*
 * Checks a single scene frame, without the main loop around it. Each test builds a ProbeScene,
 * lets its onUpdate callback change the fade level or choose the next scene, and passes it to the
 * fixture's Run. That advances the input and then calls RunFrame. The results are read from the
 * recorded platform calls, from the shared log and from the scene's own counters. Because no loop
 * is running, the tests set the application's frame counter themselves where it matters.
 */
#include "framework/SceneBase.h"

#include <gtest/gtest.h>

#include "FrameworkFixtures.h"
#include "framework/InputSource.h"

namespace {

using FrameworkFixtures::ProbeScene;
using FrameworkFixtures::RecordingTest;
using Platform::Recording::Call;

class SceneBaseTest : public RecordingTest {
protected:
    // The recording is cleared last, so that the calls made while starting up do not count as part
    // of a frame.
    void SetUp() override {
        RecordingTest::SetUp();
        app.settingsEnabled = false;
        app.PreInitLibrary();
        Platform::PlatformInit();
        Platform::Recording::ClearCalls();
    }
    // Matches the PlatformInit in SetUp, since no application run is there to end the platform.
    void TearDown() override { Platform::PlatformEnd(); }

    // The calls of one RunFrame, without the input reads.
    static std::vector<Call> DrawCalls() {
        // Input is read even in frames that draw nothing. Leaving those reads out lets a test
        // expect an empty list when drawing is off.
        std::vector<Call> calls;
        for (const Call& call : Platform::Recording::Calls()) {
            if (call.op != "GetPadInput") calls.push_back(call);
        }
        return calls;
    }

    // One frame as the main loop runs it: the devices read once, then the scene's frame.
    Framework::SceneBase* Run(Framework::SceneBase& scene) {
        // Must happen once per frame and before RunFrame. A second call would move a button's
        // phase on and hide the moment it was pressed.
        input.Advance(Framework::DeviceInput{}.FrameMask(app));
        return scene.RunFrame(input);
    }

    std::vector<std::string> log;
    // Kept in the fixture and not in Run, because a button's phase depends on the frames before.
    Framework::InputControl input;
};

TEST_F(SceneBaseTest, FrameOrderInputUpdateDrawOverlay) {
    ProbeScene scene("s", log);
    scene.onUpdate = [](ProbeScene& s) -> Framework::SceneBase* {
        // A level of 100 gives an overlay with alpha 255 - 100 = 155, which is the value checked
        // below.
        s.fadeLevel = 100;
        return &s;
    };
    EXPECT_EQ(Run(scene), &scene);

    const auto& all = Platform::Recording::Calls();
    ASSERT_GE(all.size(), 1u);
    EXPECT_EQ(all[0].op, "GetPadInput");
    EXPECT_EQ(Platform::Recording::CallsNamed("GetPadInput").size(), 1u) << "player 1's buttons, read once";

    const std::vector<Call> calls = DrawCalls();
    std::vector<std::string> names;
    for (const Call& call : calls) names.push_back(call.op);
    // MakeColor may or may not be recorded; the order of the rest is fixed.
    std::erase(names, std::string("MakeColor"));
    EXPECT_EQ(names, (std::vector<std::string>{"SetBlendMode", "DrawCircleShape", "SetDrawBrightness",
                                               "SetBlendMode", "DrawRect"}));
    const auto blends = Platform::Recording::CallsNamed("SetBlendMode");
    // The first call resets blending before the scene draws, and the second sets up the overlay.
    EXPECT_EQ(blends[0].ints, (std::vector<long long>{0, 0}));
    EXPECT_EQ(blends[1].ints, (std::vector<long long>{1, 155}));
    const auto rects = Platform::Recording::CallsNamed("DrawRect");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].ints[0], 0);
    EXPECT_EQ(rects[0].ints[1], 0);
    // Together with the origin above, the rectangle covers the whole screen of 1024 by 768, in
    // black.
    EXPECT_EQ(rects[0].ints[2], 1024);
    EXPECT_EQ(rects[0].ints[3], 768);
    EXPECT_EQ(rects[0].ints[4], static_cast<long long>(Platform::MakeColor(0, 0, 0)));
    EXPECT_EQ(rects[0].ints[5], 1);  // filled
    EXPECT_EQ(scene.frameCount, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"s.Update", "s.Draw"}));
}

TEST_F(SceneBaseTest, FadeLevelDecidesTheOverlayAndIsClamped) {
    struct Case {
        int fadeInUpdate;
        bool overlay;
        long long alpha;
        int afterwards;
    };
    // Alpha is 255 minus the level as the update left it: 128 gives 127, and -8 gives 263. The
    // level is brought into the range 0 to 255 as well, so the scene reads 0 after the frame that
    // drew with 263. Where no overlay is expected, the alpha column is not used.
    const Case cases[] = {
        {0, true, 255, 0},      // untouched scene stays black
        {300, false, 0, 255},   // above visible: no overlay, reads 255
        {255, false, 0, 255},
        {254, true, 1, 254},    // a faint overlay; only above 254 snaps to 255
        {128, true, 127, 128},
        {-8, true, 263, 0},     // fully opaque (the platform clamps), reads 0
    };
    for (const Case& c : cases) {
        ProbeScene scene("s", log);
        scene.onUpdate = [&c](ProbeScene& s) -> Framework::SceneBase* {
            s.fadeLevel = c.fadeInUpdate;
            return &s;
        };
        // Without this, the calls of earlier cases would still be in the list and the counts and
        // indexes below would be off.
        Platform::Recording::ClearCalls();
        Run(scene);
        const auto rects = Platform::Recording::CallsNamed("DrawRect");
        EXPECT_EQ(rects.size(), c.overlay ? 1u : 0u) << "fadeLevel " << c.fadeInUpdate;
        if (c.overlay) {
            const auto blends = Platform::Recording::CallsNamed("SetBlendMode");
            ASSERT_EQ(blends.size(), 2u);
            EXPECT_EQ(blends[1].ints, (std::vector<long long>{1, c.alpha})) << "fadeLevel " << c.fadeInUpdate;
        }
        EXPECT_EQ(scene.fadeLevel, c.afterwards) << "fadeLevel " << c.fadeInUpdate;
    }
}

TEST_F(SceneBaseTest, HalfDrawSkipsDrawingOnOddFramesButCountsEveryFrame) {
    app.halfDraw = true;
    ProbeScene scene("s", log);
    for (int frame = 0; frame < 6; ++frame) {
        // Whether a frame is drawn depends on the application's counter, which the main loop
        // normally raises. The scene's own frameCount goes up in skipped frames too.
        app.frameCounter = frame;
        Platform::Recording::ClearCalls();
        Run(scene);
        const bool drawn = frame % 2 == 0;
        EXPECT_EQ(Platform::Recording::CallsNamed("DrawRect").size(), drawn ? 1u : 0u) << "frame " << frame;
        EXPECT_EQ(Platform::Recording::CallsNamed("GetPadInput").size(), 1u);
        EXPECT_EQ(scene.frameCount, frame + 1);
    }
    EXPECT_EQ(scene.updateFrameCounts, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Draw sees the same count as the update of its frame, so the skipped frames leave gaps: 0, 2,
    // 4.
    EXPECT_EQ(scene.drawnFrameCounts, (std::vector<int>{0, 2, 4}));
}

TEST_F(SceneBaseTest, DrawingSwitchedOffRunsInputAndUpdateOnly) {
    app.drawEnabled = false;
    ProbeScene scene("s", log);
    scene.onUpdate = [](ProbeScene& s) -> Framework::SceneBase* {
        // The level is clamped even when nothing is drawn, so -3 reads 0 afterwards.
        s.fadeLevel = -3;
        return &s;
    };
    Run(scene);
    EXPECT_EQ(DrawCalls().size(), 0u);
    EXPECT_EQ(log, std::vector<std::string>{"s.Update"});
    EXPECT_EQ(scene.fadeLevel, 0);
    EXPECT_EQ(scene.frameCount, 1);
}

// RunFrame only returns the next scene. It neither enters the new one nor destroys the old one, so
// both can live on the stack here and the log shows no Enter. The new scene's count stays 0.
TEST_F(SceneBaseTest, TheOldSceneIsDrawnInTheFrameItHandsOver) {
    ProbeScene first("first", log);
    ProbeScene second("second", log);
    first.onUpdate = [&second](ProbeScene&) -> Framework::SceneBase* { return &second; };
    EXPECT_EQ(Run(first), &second);
    EXPECT_EQ(log, (std::vector<std::string>{"first.Update", "first.Draw"}));
    EXPECT_EQ(first.frameCount, 1);
    EXPECT_EQ(second.frameCount, 0);
}

TEST_F(SceneBaseTest, AJustPressedButtonIsSeenByOneUpdate) {
    std::vector<int> phases;
    ProbeScene scene("s", log);
    scene.onUpdate = [&phases](ProbeScene& s) -> Framework::SceneBase* {
        phases.push_back(s.input.buttons[Framework::Button1].phase);
        return &s;
    };
    Platform::Recording::SetKeyDown(0x2C, true);  // Z held
    for (int i = 0; i < 3; ++i) Run(scene);
    // The phase is 1 in the frame of the press and 2 for as long as the key is held, so a check
    // for 1 succeeds only once per press.
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 2}));
}

}  // namespace
