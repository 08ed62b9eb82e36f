/*
 * Checks how a frame's bit mask becomes per-button state: down, phase, and frames held or
 * released. The first tests pass masks straight to UpdateButtons on a local array, one call
 * standing for one frame. The InputThroughFrames tests set keys and pads on the recording backend,
 * then let DeviceInput build the mask, InputControl advance on it and the scene receive the
 * result. The last test needs no frames: it compares when a script and the devices report Escape.
 */
#include "framework/InputControl.h"
#include "framework/InputSource.h"

#include <gtest/gtest.h>

#include "FrameworkFixtures.h"

namespace {

using Framework::ButtonState;
using Framework::UpdateButtons;
using FrameworkFixtures::RecordingTest;

TEST(InputControl, StartsWithEverythingUp) {
    // Nothing is called on it before the checks, so the zeros come from construction alone.
    const Framework::InputControl control;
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
    // Bits are paired with records by name because their order is not the obvious one: Down is bit
    // 0 and Up is bit 3.
    const Row rows[] = {
        {Framework::Up, 0x0008},      {Framework::Down, 0x0001},     {Framework::Left, 0x0002},
        {Framework::Right, 0x0004},   {Framework::Button1, 0x0010},  {Framework::Button2, 0x0020},
        {Framework::Button3, 0x0040}, {Framework::Button4, 0x0080},  {Framework::Button5, 0x0100},
        {Framework::Button6, 0x0200}, {Framework::Button7, 0x0400},  {Framework::Button8, 0x0800},
        {Framework::Button9, 0x1000}, {Framework::Button10, 0x2000},
    };
    for (const Row& row : rows) {
        // A new array for each row, or the button of the row before would still carry its history.
        ButtonState buttons[Framework::ButtonCount] = {};
        UpdateButtons(buttons, row.mask);
        // All records are checked, not just the expected one, so a bit that also presses a second
        // button fails.
        for (int i = 0; i < Framework::ButtonCount; ++i) {
            EXPECT_EQ(buttons[i].down, i == row.index) << "mask " << row.mask << " record " << i;
        }
    }
}

TEST(UpdateButtons, BitsAboveThirteenAreIgnored) {
    ButtonState buttons[Framework::ButtonCount] = {};
    // Bits 14 to 31 are set. The call still counts as a frame with everything up, hence
    // releasedFrames is 1.
    UpdateButtons(buttons, static_cast<int>(0xFFFFC000u));
    for (const ButtonState& b : buttons) {
        EXPECT_FALSE(b.down);
        EXPECT_EQ(b.releasedFrames, 1);
    }
}

TEST(UpdateButtons, HeldForSixtyFramesThenReleased) {
    ButtonState buttons[Framework::ButtonCount] = {};
    // A reference into the array, so it shows the new state after each call.
    const ButtonState& z = buttons[Framework::Button1];
    for (int frame = 1; frame <= 60; ++frame) {
        UpdateButtons(buttons, 0x10);
        EXPECT_TRUE(z.down);
        // Phase is 1 on the first frame down and 2 while held. The first frame up gives 3, and the
        // next one 0.
        EXPECT_EQ(z.phase, frame == 1 ? 1 : 2) << "frame " << frame;
        EXPECT_EQ(z.heldFrames, frame);
        EXPECT_EQ(z.releasedFrames, 0);
    }
    UpdateButtons(buttons, 0);
    EXPECT_FALSE(z.down);
    EXPECT_EQ(z.phase, 3);
    EXPECT_EQ(z.heldFrames, 0);
    // The release frame itself counts, so this is 1 and not 0, just as heldFrames is 1 on the
    // frame of the press.
    EXPECT_EQ(z.releasedFrames, 1);
    UpdateButtons(buttons, 0);
    EXPECT_EQ(z.phase, 0);
    EXPECT_EQ(z.releasedFrames, 2);
}

TEST(UpdateButtons, PhaseSequences) {
    struct Case {
        const char* name;
        // The lists run in parallel, one entry a frame. They must be equally long, since the loop
        // takes its length from masks and indexes the others with it.
        std::vector<int> masks;  // Left (0x2) per frame
        std::vector<int> phases;
        std::vector<int> held;
        std::vector<int> released;
    };
    // In the second case the single frame up gives phase 3 and restarts heldFrames, so the next
    // press begins again at phase 1 with a count of 1.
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

// Through the main loop's input source and the recording backend's keyboard and pads.
class InputThroughFrames : public RecordingTest {
protected:
    void SetUp() override {
        // The base class selects and resets the recording backend, so it has to run before
        // PlatformInit.
        RecordingTest::SetUp();
        app.settingsEnabled = false;
        app.PreInitLibrary();
        Platform::PlatformInit();
    }
    void TearDown() override { Platform::PlatformEnd(); }

    // One frame as the main loop runs it: the devices read once, then the scene's frame.
    void Run() {
        input.Advance(devices.FrameMask(app));
        // The tests look at scene.input rather than input, so they also cover the handover to the
        // scene.
        scene.RunFrame(input);
    }

    Framework::DeviceInput devices;
    Framework::InputControl input;
    Framework::SceneBase scene;
};

TEST_F(InputThroughFrames, UpArrowAndKeypadEightAreOneButton) {
    const ButtonState& up = scene.input.buttons[Framework::Up];
    Platform::Recording::SetKeyDown(0xC8, true);  // Up arrow
    Run();
    EXPECT_EQ(up.phase, 1);
    Platform::Recording::SetKeyDown(0x48, true);  // keypad 8 joins
    Run();
    Platform::Recording::SetKeyDown(0xC8, false);  // arrow let go, keypad still down
    Run();
    EXPECT_TRUE(up.down);
    EXPECT_EQ(up.phase, 2);
    // Both keys feed bit 0x8, which stays set in all three frames. The count runs 1, 2, 3 with no
    // release when the arrow goes up.
    EXPECT_EQ(up.heldFrames, 3);
    EXPECT_EQ(scene.input.rawBits & 0x8, 0x8);
    Platform::Recording::SetKeyDown(0x48, false);
    Run();
    EXPECT_EQ(up.phase, 3);
}

TEST_F(InputThroughFrames, EscapeIsButtonNine) {
    Platform::Recording::SetKeyDown(0x01, true);
    Run();
    EXPECT_EQ(scene.input.buttons[Framework::Button9].phase, 1);
    // Compared as a whole mask: Escape must set no other bit.
    EXPECT_EQ(scene.input.rawBits, Framework::EscapeMask);
}

TEST_F(InputThroughFrames, KeysHeldCountTheirFrames) {
    Platform::Recording::SetKeyDown(0x2C, true);  // Z
    Platform::Recording::SetKeyDown(0xCD, true);  // Right arrow
    for (int frame = 1; frame <= 5; ++frame) Run();
    EXPECT_EQ(scene.input.buttons[Framework::Button1].heldFrames, 5);
    EXPECT_EQ(scene.input.buttons[Framework::Right].heldFrames, 5);
    // Up was not touched, so its released count runs while the other two count as held.
    EXPECT_EQ(scene.input.buttons[Framework::Up].releasedFrames, 5);
}

// One read a frame: the first pad with the keyboard; the second pad is not player 1's.
TEST_F(InputThroughFrames, PlayerOneReadsTheFirstPadAndTheKeyboardOnce) {
    Platform::Recording::SetPadMask(1, 0x20);  // second pad: button 2
    Platform::Recording::SetPadMask(0, 0x40);  // first pad: button 3
    Run();
    // Had the second pad been mixed in, the mask would be 0x60.
    EXPECT_EQ(scene.input.rawBits, 0x40);
    EXPECT_EQ(scene.input.buttons[Framework::Button3].phase, 1);
    EXPECT_FALSE(scene.input.buttons[Framework::Button2].down);
    const auto reads = Platform::Recording::CallsNamed("GetPadInput");
    // An assertion that stops the test, because the next line indexes the first read.
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].ints[0], Platform::FirstPad | Platform::PadWithKeyboard);
}

// Escape ends the program after a frame: from a script, its bit in that frame's mask or the
// key; from the devices, the key as it is after the frame (its bit was read before it ran).
TEST(InputSources, EscapeEndsTheRunFromTheMaskOfAScriptOrFromTheKey) {
    // This test has no fixture, so it selects, resets and starts the backend itself.
    Platform::UseBackend(Platform::BackendKind::Recording);
    Platform::Recording::Reset();
    Platform::PlatformInit();
    struct Scripted final : Framework::InputSource {
        // Needed only to make the type concrete. The masks under test go directly to
        // EscapePressed, which is inherited unchanged.
        int FrameMask(const Framework::Application&) override { return 0; }
    };
    const Scripted scripted;
    const Framework::DeviceInput devices;
    struct Case {
        bool keyDown;
        int mask;
        bool scriptQuits;
        bool devicesQuit;
    };
    // A script looks for the Escape bit among others, so EscapeMask | 0x10 quits while 0x2000 |
    // 0x10 does not. The devices' answer follows keyDown in each row, whatever the mask.
    const Case cases[] = {
        {false, 0, false, false},
        {false, Framework::EscapeMask, true, false},
        {false, Framework::EscapeMask | 0x10, true, false},
        {false, 0x2000 | 0x10, false, false},
        {true, 0, true, true},
        {true, Framework::EscapeMask, true, true},
    };
    for (const Case& c : cases) {
        // Set for every row, up as well as down, so no row depends on the one before.
        Platform::Recording::SetKeyDown(0x01, c.keyDown);
        EXPECT_EQ(scripted.EscapePressed(c.mask), c.scriptQuits) << "key " << c.keyDown << " mask " << c.mask;
        EXPECT_EQ(devices.EscapePressed(c.mask), c.devicesQuit) << "key " << c.keyDown << " mask " << c.mask;
    }
    // The last row leaves the key down, so it is let go before the platform ends.
    Platform::Recording::SetKeyDown(0x01, false);
    Platform::PlatformEnd();
}

}  // namespace
