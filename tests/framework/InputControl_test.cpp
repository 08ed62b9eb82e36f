#include "framework/InputControl.h"

#include <gtest/gtest.h>

#include "FrameworkFixtures.h"

namespace {

using Framework::ButtonState;
using Framework::UpdateButtons;
using FrameworkFixtures::RecordingTest;

TEST(InputControl, StartsWithPlayerOneSourceAndEverythingUp) {
    const Framework::InputControl control;
    EXPECT_EQ(control.source, 0x1001);
    EXPECT_EQ(control.rawBits, 0);
    for (const ButtonState& b : control.buttons) {
        EXPECT_FALSE(b.down);
        EXPECT_EQ(b.phase, 0);
        EXPECT_EQ(b.heldFrames, 0);
        EXPECT_EQ(b.releasedFrames, 0);
    }
}

TEST(UpdateButtons, EachRecordFollowsItsOwnBit) {
    struct Row {
        int index;
        int mask;
    };
    const Row rows[] = {
        {Framework::Up, 0x0008},      {Framework::Down, 0x0001},     {Framework::Left, 0x0002},
        {Framework::Right, 0x0004},   {Framework::Button1, 0x0010},  {Framework::Button2, 0x0020},
        {Framework::Button3, 0x0040}, {Framework::Button4, 0x0080},  {Framework::Button5, 0x0100},
        {Framework::Button6, 0x0200}, {Framework::Button7, 0x0400},  {Framework::Button8, 0x0800},
        {Framework::Button9, 0x1000}, {Framework::Button10, 0x2000},
    };
    for (const Row& row : rows) {
        ButtonState buttons[Framework::ButtonCount] = {};
        UpdateButtons(buttons, row.mask);
        for (int i = 0; i < Framework::ButtonCount; ++i) {
            EXPECT_EQ(buttons[i].down, i == row.index) << "mask " << row.mask << " record " << i;
        }
    }
}

TEST(UpdateButtons, BitsAboveThirteenAreIgnored) {
    ButtonState buttons[Framework::ButtonCount] = {};
    UpdateButtons(buttons, static_cast<int>(0xFFFFC000u));
    for (const ButtonState& b : buttons) {
        EXPECT_FALSE(b.down);
        EXPECT_EQ(b.releasedFrames, 1);
    }
}

TEST(UpdateButtons, HeldForSixtyFramesThenReleased) {
    ButtonState buttons[Framework::ButtonCount] = {};
    const ButtonState& z = buttons[Framework::Button1];
    for (int frame = 1; frame <= 60; ++frame) {
        UpdateButtons(buttons, 0x10);
        EXPECT_TRUE(z.down);
        EXPECT_EQ(z.phase, frame == 1 ? 1 : 2) << "frame " << frame;
        EXPECT_EQ(z.heldFrames, frame);
        EXPECT_EQ(z.releasedFrames, 0);
    }
    UpdateButtons(buttons, 0);
    EXPECT_FALSE(z.down);
    EXPECT_EQ(z.phase, 3);
    EXPECT_EQ(z.heldFrames, 0);
    EXPECT_EQ(z.releasedFrames, 1);
    UpdateButtons(buttons, 0);
    EXPECT_EQ(z.phase, 0);
    EXPECT_EQ(z.releasedFrames, 2);
}

TEST(UpdateButtons, PhaseSequences) {
    struct Case {
        const char* name;
        std::vector<int> masks;  // Left (0x2) per frame
        std::vector<int> phases;
        std::vector<int> held;
        std::vector<int> released;
    };
    const Case cases[] = {
        {"one-frame press", {0, 2, 0, 0}, {0, 1, 3, 0}, {0, 1, 0, 0}, {1, 0, 1, 2}},
        {"release and press again", {2, 2, 0, 2, 2}, {1, 2, 3, 1, 2}, {1, 2, 0, 1, 2}, {0, 0, 1, 0, 0}},
        {"never pressed", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        ButtonState buttons[Framework::ButtonCount] = {};
        for (std::size_t f = 0; f < c.masks.size(); ++f) {
            UpdateButtons(buttons, c.masks[f]);
            const ButtonState& left = buttons[Framework::Left];
            EXPECT_EQ(left.phase, c.phases[f]) << c.name << ", frame " << f;
            EXPECT_EQ(left.heldFrames, c.held[f]) << c.name << ", frame " << f;
            EXPECT_EQ(left.releasedFrames, c.released[f]) << c.name << ", frame " << f;
        }
    }
}

// Through the scene base and the recording backend's keyboard and pads.
class InputThroughFrames : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        app.settingsEnabled = false;
        app.PreInitLibrary();
        app.inputs = new Framework::InputControl[2];
        app.inputs[1].source = 0x1002;
        Platform::PlatformInit();
    }
    void TearDown() override { Platform::PlatformEnd(); }

    Framework::SceneBase scene;
};

TEST_F(InputThroughFrames, UpArrowAndKeypadEightAreOneButton) {
    const ButtonState& up = app.inputs[0].buttons[Framework::Up];
    Platform::Recording::SetKeyDown(0xC8, true);  // Up arrow
    scene.RunFrame();
    EXPECT_EQ(up.phase, 1);
    Platform::Recording::SetKeyDown(0x48, true);  // keypad 8 joins
    scene.RunFrame();
    Platform::Recording::SetKeyDown(0xC8, false);  // arrow let go, keypad still down
    scene.RunFrame();
    EXPECT_TRUE(up.down);
    EXPECT_EQ(up.phase, 2);
    EXPECT_EQ(up.heldFrames, 3);
    EXPECT_EQ(app.inputs[0].rawBits & 0x8, 0x8);
    Platform::Recording::SetKeyDown(0x48, false);
    scene.RunFrame();
    EXPECT_EQ(up.phase, 3);
}

TEST_F(InputThroughFrames, EscapeIsButtonNineForPlayerOneOnly) {
    Platform::Recording::SetKeyDown(0x01, true);
    scene.RunFrame();
    EXPECT_EQ(app.inputs[0].buttons[Framework::Button9].phase, 1);
    EXPECT_FALSE(app.inputs[1].buttons[Framework::Button9].down);
}

TEST_F(InputThroughFrames, WithoutPadsPlayerTwoStaysUp) {
    Platform::Recording::SetKeyDown(0x2C, true);  // Z: player 1 only
    Platform::Recording::SetKeyDown(0xCD, true);  // Right arrow
    for (int frame = 1; frame <= 5; ++frame) {
        scene.RunFrame();
        EXPECT_EQ(app.inputs[1].rawBits, 0);
        for (const ButtonState& b : app.inputs[1].buttons) {
            EXPECT_FALSE(b.down);
            EXPECT_EQ(b.releasedFrames, frame);
        }
    }
    EXPECT_EQ(app.inputs[0].buttons[Framework::Button1].heldFrames, 5);
    EXPECT_EQ(app.inputs[0].buttons[Framework::Right].heldFrames, 5);
}

TEST_F(InputThroughFrames, EachControlReadsItsSourceWithTheKeyboardBit) {
    Platform::Recording::SetPadMask(1, 0x20);  // second pad: button 2
    scene.RunFrame();
    EXPECT_EQ(app.inputs[1].rawBits, 0x20);
    EXPECT_EQ(app.inputs[1].buttons[Framework::Button2].phase, 1);
    EXPECT_EQ(app.inputs[0].rawBits, 0);
    const auto reads = Platform::Recording::CallsNamed("GetPadInput");
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].ints[0], 0x1001);
    EXPECT_EQ(reads[1].ints[0], 0x1002 | 0x1000);
}

}  // namespace
