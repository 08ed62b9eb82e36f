// Keyboard latching, the key code table and joypads (virtual pads, no hardware needed).
#include <gtest/gtest.h>

#include <memory>

#include "platform/Backend.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlPadMask.h"
#include "platform/sdl/SdlTestHooks.h"

namespace {

using Platform::SdlTestHooks::DeliverEvents;
using Platform::SdlTestHooks::QueueKey;
using Platform::SdlTestHooks::VirtualPad;

// Key codes in the form KeyDown takes them. They match the Z and Escape rows of the table test
// further down.
constexpr int kDikZ = 0x2C;
constexpr int kDikEscape = 0x01;

class SdlKeyboard : public ::testing::Test {
protected:
    // With false the backend listens to key events. The headless test below passes true and
    // expects the same press to be ignored.
    void SetUp() override {
        input = Platform::CreateSdlInput(false);
        // SDL's event queue belongs to the process, not to one backend, so key events left by an
        // earlier test could otherwise show up in this one.
        DeliverEvents();  // start from an empty queue
    }
    std::unique_ptr<Platform::InputBackend> input;
};

// Holding is tested across EndFrame: the press arrives in one frame, and the key must still read
// as down in the next although no new event came.
TEST_F(SdlKeyboard, KeyIsDownWhileHeld) {
    ASSERT_TRUE(QueueKey("Z", true));
    DeliverEvents();
    EXPECT_TRUE(input->KeyDown(kDikZ));
    input->EndFrame();
    EXPECT_TRUE(input->KeyDown(kDikZ)) << "still held";
    // The release is queued after EndFrame on purpose. The press belongs to the finished frame, so
    // nothing latched keeps the key down and it reads as up at once. A release in the same frame
    // as the press would still read as down, as the tap test shows.
    ASSERT_TRUE(QueueKey("Z", false));
    DeliverEvents();
    EXPECT_FALSE(input->KeyDown(kDikZ)) << "released after the frame that saw it";
    EXPECT_FALSE(input->KeyDown(kDikEscape));
}

// Press and release arrive in a single DeliverEvents, so the key is already up when KeyDown first
// asks. Only a remembered press can make it read as down, and EndFrame has to forget that press.
TEST_F(SdlKeyboard, TapBetweenTwoFramesStillCountsOnce) {
    ASSERT_TRUE(QueueKey("Escape", true));
    ASSERT_TRUE(QueueKey("Escape", false));
    DeliverEvents();
    EXPECT_TRUE(input->KeyDown(kDikEscape)) << "the frame after the tap sees it";
    // Asking must not use up the remembered press, or the second caller in a frame would miss the
    // tap.
    EXPECT_TRUE(input->KeyDown(kDikEscape)) << "as often as it asks";
    input->EndFrame();
    EXPECT_FALSE(input->KeyDown(kDikEscape)) << "the next frame does not";
}

TEST_F(SdlKeyboard, GameKeysHaveTheirDirectInputCodes) {
    struct Row {
        const char* sdlName;
        int dik;
    };
    // Codes from 0x80 up tell extended keys from their keypad or main block twins: Down is 0xD0,
    // which is Keypad 2 (0x50) plus 0x80, and Keypad Enter is 0x9C, which is Return (0x1C) plus
    // 0x80. Dropping that bit would merge each such pair.
    const Row rows[] = {
        {"Down", 0xD0},     {"Left", 0xCB},     {"Right", 0xCD},    {"Up", 0xC8},
        {"Keypad 2", 0x50}, {"Keypad 4", 0x4B}, {"Keypad 6", 0x4D}, {"Keypad 8", 0x48},
        {"Z", 0x2C},        {"X", 0x2D},        {"C", 0x2E},        {"A", 0x1E},
        {"S", 0x1F},        {"D", 0x20},        {"Q", 0x10},        {"W", 0x11},
        {"Escape", 0x01},   {"Space", 0x39},    {"Return", 0x1C},   {"Left Shift", 0x2A},
        {"Right Ctrl", 0x9D}, {"F1", 0x3B},     {"F12", 0x58},      {"1", 0x02},
        {"0", 0x0B},        {"Keypad Enter", 0x9C},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(QueueKey(row.sdlName, true)) << row.sdlName;
        DeliverEvents();
        EXPECT_TRUE(input->KeyDown(row.dik)) << row.sdlName;
        ASSERT_TRUE(QueueKey(row.sdlName, false));
        // The release is delivered before EndFrame, so the frame's end finds the key up and also
        // clears the remembered press. Each row therefore leaves its key up for the next one.
        DeliverEvents();
        input->EndFrame();
        EXPECT_FALSE(input->KeyDown(row.dik)) << row.sdlName;
    }
    // Codes outside the table have to read as not pressed: zero, a negative number and one far
    // beyond the one-byte codes above.
    EXPECT_FALSE(input->KeyDown(0));
    EXPECT_FALSE(input->KeyDown(-5));
    EXPECT_FALSE(input->KeyDown(4096));
}

TEST(SdlKeyboardHeadless, KeyEventsAreNotRead) {
    auto input = Platform::CreateSdlInput(true);
    ASSERT_TRUE(QueueKey("Z", true));
    DeliverEvents();
    EXPECT_FALSE(input->KeyDown(kDikZ));
}

// The low four mask bits are directions: 0x1 down, 0x2 left, 0x4 right, 0x8 up. Button n, counted
// from 1, is 0x10 << (n - 1), so button 9 gives 0x1000 and button 24 gives 1 << 27, the highest
// one reported.
TEST(PadMask, StickDeadZoneButtonsAndHat) {
    struct Case {
        Platform::PadReading reading;
        int mask;
        const char* what;
    };
    // Only the axes are set. The expected masks hold no other bits, so a fresh PadReading has to
    // mean no buttons, no hat and no Start.
    auto stick = [](int x, int y) {
        Platform::PadReading r;
        r.axisX = x;
        r.axisY = y;
        return r;
    };
    auto buttons = [](unsigned bits) {
        Platform::PadReading r;
        r.buttons = bits;
        return r;
    };
    Platform::PadReading hatUpLeft;
    hatUpLeft.hatUp = true;
    hatUpLeft.hatLeft = true;
    Platform::PadReading start = buttons(1u << 7);  // a known controller's Start is button 8
    start.start = true;
    // The dead zone is bracketed by two diagonals: 11500 * 1000 / 32767 is about 350.9 and gives
    // nothing, while 11600 gives about 354.0 and counts. Positive y is down. Start sets its own
    // button bit 0x800 and also 0x2000, which is the bit button 10 uses as well.
    const Case cases[] = {
        {stick(0, 0), 0, "centred"},
        {stick(32767, 0), 0x4, "right"},
        {stick(-32768, 0), 0x2, "left"},
        {stick(0, -32768), 0x8, "up"},
        {stick(0, 32767), 0x1, "down"},
        {stick(11500, -11500), 0, "350 of 1000 is still inside the dead zone"},
        {stick(11600, -11600), 0x4 | 0x8, "354 of 1000 counts"},
        {stick(-20000, 20000), 0x2 | 0x1, "down-left"},
        {buttons(1u << 0), 0x10, "button 1"},
        {buttons(1u << 1), 0x20, "button 2"},
        {buttons(1u << 8), 0x1000, "button 9"},
        {buttons(1u << 23), 1 << 27, "button 24"},
        {buttons(1u << 24), 0, "no button 25"},
        {hatUpLeft, 0x8 | 0x2, "hat up-left"},
        {start, 0x800 | 0x2000, "Start: button 8 and the pause bit of Space"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.mask, Platform::PadMaskFromReading(c.reading)) << c.what;
}

// The raw range is lopsided, -32768 to 32767, yet both ends must reach a full 1000. Dividing
// 32767000 by 32768 and cutting off the fraction would stop at 999.
TEST(PadMask, AxisScalesToPlusMinusThousand) {
    EXPECT_EQ(1000, Platform::ScalePadAxis(32767));
    EXPECT_EQ(-1000, Platform::ScalePadAxis(-32768));
    EXPECT_EQ(0, Platform::ScalePadAxis(0));
    EXPECT_EQ(500, Platform::ScalePadAxis(16384));
}

// The same checks for a pad SDL maps as a game controller and for a bare joystick.
class VirtualPads : public ::testing::TestWithParam<bool> {};

// The parameter picks the kind of pad: true for a mapped controller, false for a bare joystick.
// The backend is the headless kind that ignores keys, but pads still have to work on it. Each
// change to the pad is delivered before the mask is read.
TEST_P(VirtualPads, StickAndFirstButtonsReachPadZero) {
    auto input = Platform::CreateSdlInput(true);
    const bool gamepad = GetParam();
    EXPECT_EQ(0, input->PadMask(0)) << "no pad yet";
    {
        // The pad lives only inside this block. Its destruction at the closing brace is what
        // unplugs it, and the DeliverEvents after the block lets the backend notice.
        VirtualPad pad(gamepad, 6, 15, gamepad ? 0 : 1);
        ASSERT_TRUE(pad.Attached());
        DeliverEvents();  // the pad is plugged in
        EXPECT_EQ(0, input->PadMask(0));
        EXPECT_EQ(0, input->PadMask(1)) << "only one pad";

        pad.SetAxis(0, 30000);  // beyond the dead zone
        DeliverEvents();
        EXPECT_EQ(0x4, input->PadMask(0));

        pad.SetAxis(0, 8000);  // within it
        // 8000 scales to about 244 and -9000 to about -274, both short of the dead zone's edge
        // near 350. The earlier right bit has to disappear although the stick is not quite
        // centred.
        pad.SetAxis(1, -9000);
        DeliverEvents();
        EXPECT_EQ(0, input->PadMask(0));

        pad.SetAxis(0, -30000);
        pad.SetAxis(1, 30000);
        DeliverEvents();
        EXPECT_EQ(0x2 | 0x1, input->PadMask(0));

        pad.SetAxis(0, 0);
        pad.SetAxis(1, 0);
        pad.SetButton(0, true);
        DeliverEvents();
        EXPECT_EQ(0x10, input->PadMask(0)) << "button 1";
        pad.SetButton(0, false);
        pad.SetButton(1, true);
        DeliverEvents();
        EXPECT_EQ(0x20, input->PadMask(0)) << "button 2";
        pad.SetButton(1, false);
        DeliverEvents();
        EXPECT_EQ(0, input->PadMask(0));
    }
    DeliverEvents();  // unplugged
    EXPECT_EQ(0, input->PadMask(0));
}

// The lambda names the two runs in the test output. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(MappedAndRaw, VirtualPads, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "GameController" : "RawJoystick"; });

// Mapped buttons are renumbered, so the raw number does not give the bit: raw 9 is LB, reported as
// button 5 with 0x10 << 4 = 0x100. The d-pad's raw buttons 11 to 14 turn into the same direction
// bits as the stick. A and B, raw 0 and 1, are covered by the parameterised test above.
TEST(VirtualPadsOrder, MappedControllerButtonsInTheDocumentedOrder) {
    // SDL's virtual controller maps its buttons as a b x y back guide start leftstick rightstick
    // leftshoulder rightshoulder dpup dpdown dpleft dpright (raw buttons 0..14).
    struct Row {
        int rawButton;
        int mask;
        const char* what;
    };
    const Row rows[] = {
        {2, 0x40, "X is button 3"},      {3, 0x80, "Y is button 4"},
        {9, 0x100, "LB is button 5"},    {10, 0x200, "RB is button 6"},
        {4, 0x400, "Back is button 7"},  {6, 0x800 | 0x2000, "Start is button 8 and pauses"},
        {7, 0x1000, "left stick is button 9"}, {8, 0x2000, "right stick is button 10"},
        {5, 0x4000, "Guide is button 11"},
        {11, 0x8, "d-pad up"},           {12, 0x1, "d-pad down"},
        {13, 0x2, "d-pad left"},         {14, 0x4, "d-pad right"},
    };
    auto input = Platform::CreateSdlInput(true);
    VirtualPad pad(true, 6, 15, 0);
    ASSERT_TRUE(pad.Attached());
    for (const Row& row : rows) {
        pad.SetButton(row.rawButton, true);
        DeliverEvents();
        EXPECT_EQ(row.mask, input->PadMask(0)) << row.what;
        // This release is not delivered by itself but together with the next row's press. The
        // exact comparison there fails if the old button's bit is still set.
        pad.SetButton(row.rawButton, false);
    }
    pad.SetAxis(4, 32767);  // left trigger fully in
    DeliverEvents();
    EXPECT_EQ(0x8000, input->PadMask(0)) << "LT is button 12";
}

TEST(VirtualPadsOrder, RawJoystickHatIsTheStick) {
    auto input = Platform::CreateSdlInput(true);
    VirtualPad pad(false, 2, 4, 1);
    ASSERT_TRUE(pad.Attached());
    // The hat's own bits (0x1 up, 0x2 right) differ from the mask's (0x8 up, 0x4 right), so they
    // have to be translated rather than copied. On a raw joystick the button number is used
    // directly: raw 3 gives 0x10 << 3 = 0x80.
    pad.SetHat(0, 0x1 | 0x2);  // up and right
    pad.SetButton(3, true);
    DeliverEvents();
    EXPECT_EQ(0x8 | 0x4 | 0x80, input->PadMask(0));
}

TEST(VirtualPadsOrder, SecondPadIsPadOneAndMovesUp) {
    auto input = Platform::CreateSdlInput(true);
    // The first pad sits in a unique_ptr so that it can be unplugged mid-test while the second
    // stays connected.
    auto first = std::make_unique<VirtualPad>(true, 6, 15, 0);
    VirtualPad second(true, 6, 15, 0);
    ASSERT_TRUE(first->Attached() && second.Attached());
    second.SetButton(1, true);
    DeliverEvents();
    EXPECT_EQ(0, input->PadMask(0));
    EXPECT_EQ(0x20, input->PadMask(1));
    // Pad numbers are positions among the connected pads, not fixed identities. With the first
    // gone, the held button moves from index 1 to index 0 without a new press.
    first.reset();
    DeliverEvents();
    EXPECT_EQ(0x20, input->PadMask(0)) << "the remaining pad is now the first";
    EXPECT_EQ(0, input->PadMask(1));
}

}  // namespace
