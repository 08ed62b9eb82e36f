// The player's keys and pad inputs: with the defaults, live input gives the platform's own mask
// bit for bit; rebound keys and pad buttons press their new actions and nothing else; the
// settings text reads back what was written and passes over lines it cannot read; two actions
// sharing an input are found.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/InputSource.h"
#include "framework/KeyBindings.h"
#include "framework/KeyNames.h"
#include "framework/Settings.h"
#include "FrameworkFixtures.h"

namespace {

namespace Rec = Platform::Recording;
using Framework::KeyBindings;

constexpr int KeyZ = 0x2C, KeyX = 0x2D, KeyK = 0x25, KeyP = 0x19, KeySpace = 0x39, KeyA = 0x1E, KeyUp = 0xC8,
              KeyEnter = 0x1C, KeyPadEnter = 0x9C, KeyLeftAlt = 0x38, KeyEscape = 0x01, KeyO = 0x18;
constexpr int DropGift = 4, DropBomb = 5, Pause = 6, GiveUp = 7;  // rows of BindableActions

class KeyBindingsTest : public FrameworkFixtures::RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        ASSERT_EQ(Platform::PlatformInit(), 0);
    }
    void TearDown() override {
        Platform::SetConfirmKeys(false);
        Platform::PlatformEnd();
    }
    void Hold(const std::vector<int>& keys, int padMask) {
        for (int key = 1; key < 256; ++key) Rec::SetKeyDown(key, false);
        for (int key : keys) Rec::SetKeyDown(key, true);
        Rec::SetPadMask(0, padMask);
    }
    int LiveMask() { return Framework::DeviceInput{}.FrameMask(app); }
};

TEST_F(KeyBindingsTest, DefaultBindingsGiveThePlatformsMaskBitForBit) {
    struct Case {
        std::vector<int> keys;
        int pad;
        bool confirmKeys;
    };
    std::vector<Case> cases;
    // Every key the platform's keyboard table knows, alone, and a few it does not.
    for (int key : {0xD0, 0x50, 0xCB, 0x4B, 0xCD, 0x4D, 0xC8, 0x48, KeyZ, KeyX, 0x2E, KeyA, 0x1F, 0x20, 0x10, 0x11,
                    KeyEscape, KeySpace, KeyP, KeyK, KeyO, 0x3B}) {
        cases.push_back({{key}, 0, false});
    }
    // Every pad bit alone, Start (button 8 and the pause bit), and pad and keys together.
    for (int bit = 0; bit < Framework::PadBitCount; ++bit) cases.push_back({{}, 1 << bit, false});
    cases.push_back({{}, (1 << 11) | (1 << 13), false});
    cases.push_back({{KeyZ, KeyUp, KeySpace}, 0x1 | 0x20 | (1 << 20), false});
    cases.push_back({{KeyZ}, 0x10, false});
    // Enter confirms as Z only in menus, never with Alt.
    cases.push_back({{KeyEnter}, 0, true});
    cases.push_back({{KeyPadEnter}, 0, true});
    cases.push_back({{KeyEnter}, 0, false});
    cases.push_back({{KeyEnter, KeyLeftAlt}, 0, true});
    cases.push_back({{KeyEnter, KeyX}, 0x4, true});
    for (const Case& c : cases) {
        Platform::SetConfirmKeys(c.confirmKeys);
        Hold(c.keys, c.pad);
        const int platform = Platform::GetPadInput(Platform::FirstPad | Platform::PadWithKeyboard);
        EXPECT_EQ(Framework::BoundDeviceMask(KeyBindings::Defaults()), platform) << "keys " << (c.keys.empty() ? 0 : c.keys[0]) << "... pad " << c.pad
                                        << " confirm " << c.confirmKeys;
    }
    Hold({KeyZ}, 0);
    EXPECT_EQ(Framework::BoundDeviceMask(KeyBindings::Defaults()), 0x10) << "the comparison sees the keys at all";
}

TEST_F(KeyBindingsTest, ReboundInputsPressTheirNewActionOnly) {
    app.keyBindings.BindKey(DropGift, KeyK);
    app.keyBindings.BindPad(DropGift, 7);  // Pad Y
    app.keyBindings.BindKey(Pause, KeyA);  // A was a hidden button's key: now only Pause's
    struct Case {
        std::vector<int> keys;
        int pad;
        int expected;
    };
    const Case cases[] = {
        {{KeyK}, 0, 0x10},           // K drops the gift
        {{KeyZ}, 0, 0},              // Z no longer does anything
        {{}, 1 << 7, 0x10},          // Pad Y drops the gift
        {{}, 1 << 4, 0},             // Pad A does nothing now
        {{KeyA}, 0, 1 << 13},        // A pauses, and presses no other bit
        {{KeySpace}, 0, 0},          // Space and P were Pause's keys, replaced by A
        {{KeyP}, 0, 0},
        {{}, 1 << 13, 1 << 13},      // the pad's Start still pauses
        {{KeyX}, 0x2, 0x20 | 0x2},   // untouched actions as before
        {{}, 1 << 20, 1 << 20},      // pad buttons without meaning pass on
    };
    for (const Case& c : cases) {
        Hold(c.keys, c.pad);
        EXPECT_EQ(LiveMask(), c.expected) << "keys " << (c.keys.empty() ? 0 : c.keys[0]) << " pad " << c.pad;
    }
    // Enter still confirms in menus whatever Z's action became.
    Platform::SetConfirmKeys(true);
    Hold({KeyEnter}, 0);
    EXPECT_EQ(LiveMask(), 0x10);
}

TEST_F(KeyBindingsTest, ConflictsMarkBothActions) {
    KeyBindings bindings = KeyBindings::Defaults();
    for (int action = 0; action < Framework::BindableCount; ++action) {
        EXPECT_EQ(bindings.ConflictOf(action), -1) << "the defaults share nothing: " << action;
    }
    bindings.BindKey(DropBomb, KeyZ);
    EXPECT_EQ(bindings.ConflictOf(DropBomb), DropGift);
    EXPECT_EQ(bindings.ConflictOf(DropGift), DropBomb);
    EXPECT_TRUE(bindings.KeyConflicts(DropGift));
    EXPECT_FALSE(bindings.PadConflicts(DropGift));
    bindings.BindPad(GiveUp, 13);
    EXPECT_EQ(bindings.ConflictOf(Pause), GiveUp);
    EXPECT_TRUE(bindings.PadConflicts(GiveUp));
    EXPECT_FALSE(bindings.KeyConflicts(GiveUp));
    bindings.BindKey(DropBomb, KeyX);
    EXPECT_EQ(bindings.ConflictOf(DropGift), -1) << "resolved";
}

TEST_F(KeyBindingsTest, SettingsTextRoundTripsAndBrokenLinesKeepTheDefaults) {
    const KeyBindings defaults = KeyBindings::Defaults();
    struct Case {
        const char* text;
        int action;
        const char* keys;  // as written back
        const char* pad;
    };
    const Case cases[] = {
        {"[Keys]\nDrop gift = K\n", DropGift, "K", "Pad A"},
        {"[Keys]\ndrop GIFT=  keypad 5 , F1 \n", DropGift, "Keypad 5, F1", "Pad A"},
        {"[Keys]\nDrop gift = K ; my own\n", DropGift, "K", "Pad A"},  // a comment after the value
        // Keys with their own use are refused as the bindings screen refuses them.
        {"[Keys]\ndrop GIFT=  keypad enter , F1 \n", DropGift, "Z", "Pad A"},
        {"[Keys]\nDown = Escape\n", 1, "Down arrow, Keypad 2", "Pad down"},
        {"[Keys]\nPause = Enter\n", Pause, "Space, P", "Pad Start"},
        {"[Keys]\nGive up = O\n", GiveUp, "Q", "Pad Back"},
        {"[Keys]\nPause = None\n[Pad]\nPause = none\n", Pause, "None", "None"},
        {"[Pad]\nGive up = Pad button 12\n", GiveUp, "Q", "Pad button 12"},
        {"[Pad]\nGive up = pad button 10\n", GiveUp, "Q", "Pad Start"},  // the number reads too
        {"[Keys]\nUp = W, Up arrow\n", 0, "W, Up arrow", "Pad up"},
        // Broken: unknown names, too many keys, empty, stray commas, numbers out of range.
        {"[Keys]\nDrop gift = Banana\n", DropGift, "Z", "Pad A"},
        {"[Keys]\nDrop gift = Z, X, C\n", DropGift, "Z", "Pad A"},
        {"[Keys]\nDrop gift =\n", DropGift, "Z", "Pad A"},
        {"[Keys]\nDrop gift = Z,\n", DropGift, "Z", "Pad A"},
        {"[Pad]\nDrop gift = Pad button 25\n", DropGift, "Z", "Pad A"},
        {"[Pad]\nDrop gift = Pad button 0\n", DropGift, "Z", "Pad A"},
        {"[Pad]\nDrop gift = Pad button 99999999999\n", DropGift, "Z", "Pad A"},
        {"[Keys]\nDrop gift K\nJump = K\n", DropGift, "Z", "Pad A"},
        {"[Keys]\nDrop gift = \xff\xfe\n", DropGift, "Z", "Pad A"},
    };
    for (const Case& c : cases) {
        const KeyBindings read = Framework::ReadBindings(Framework::SettingsFile::FromText(c.text));
        const Framework::ButtonBinding& binding = read.Of(c.action);
        EXPECT_EQ(Framework::KeysText(binding), c.keys) << c.text;
        EXPECT_EQ(Framework::PadText(binding), c.pad) << c.text;
        for (int other = 0; other < Framework::BindableCount; ++other) {
            if (other != c.action) {
                EXPECT_EQ(read.Of(other), defaults.Of(other)) << c.text;
            }
        }
        // Written back over the text it came from and read again: the same bindings.
        const std::string written = Framework::WriteBindings(c.text, read);
        EXPECT_EQ(Framework::ReadBindings(Framework::SettingsFile::FromText(written)), read) << written;
    }
}

// Whatever a file binds, Escape presses only its own bit (the options close on it, the game
// quits on it) and Enter and O keep their use: lines naming them are refused when read.
TEST_F(KeyBindingsTest, ReservedKeysInTheFileAreRefused) {
    const char* const files[] = {
        "[Keys]\nUp=Escape\nDown=Escape\nLeft=Escape\nRight=Escape\nDrop gift=Escape\nDrop bomb=Escape\n"
        "Pause=Escape\nGive up=Escape\n",
        "[Keys]\nDown=Escape\n",
        "[Keys]\nGive up=Q, Escape\n",
        "[Keys]\nDrop gift=Enter\nDrop bomb=keypad enter\nPause=O\n",
    };
    const int escapeBit = Framework::MaskOf(Framework::Button9);
    for (const char* text : files) {
        ::testing::internal::CaptureStderr();
        app.keyBindings = Framework::ReadBindings(Framework::SettingsFile::FromText(text), "Game.ini");
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(app.keyBindings, KeyBindings::Defaults()) << text;
        EXPECT_NE(said.find("Game.ini: [Keys]"), std::string::npos) << text;
        Hold({KeyEscape}, 0);
        EXPECT_EQ(LiveMask(), escapeBit) << text;
        Platform::SetConfirmKeys(true);
        Hold({KeyEnter}, 0);
        EXPECT_EQ(LiveMask(), 0x10) << text;
        Platform::SetConfirmKeys(false);
    }
}

TEST_F(KeyBindingsTest, EveryKeyAndPadNameReadsBackToItsCode) {
    int named = 0;
    for (int key = 1; key < 256; ++key) {
        const char* name = Framework::KeyName(key);
        if (name == nullptr) continue;
        ++named;
        EXPECT_EQ(Framework::KeyNamed(name), key) << name;
    }
    EXPECT_GE(named, 100) << "the keyboard's keys have names";
    for (int bit = 0; bit < Framework::PadBitCount; ++bit) {
        EXPECT_EQ(Framework::PadInputNamed(Framework::PadInputName(bit)), bit) << bit;
        EXPECT_EQ(Framework::PadInputNamed("Pad button " + std::to_string(bit - 3)), bit >= 4 ? bit : -1) << bit;
    }
}

TEST_F(KeyBindingsTest, LoadSettingsReadsTheKeysSection) {
    const std::string path = ::testing::TempDir() + "tw-keys-" + std::to_string(::getpid()) + ".ini";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("[Keys]\nDrop gift = K\n[Pad]\nPause = Pad Y\n", file);
        std::fclose(file);
    }
    app.settingsPath = path;
    app.LoadSettings();
    std::remove(path.c_str());
    EXPECT_EQ(Framework::KeysText(app.keyBindings.Of(DropGift)), "K");
    EXPECT_EQ(Framework::PadText(app.keyBindings.Of(Pause)), "Pad Y");
    EXPECT_EQ(app.keyBindings.buttons[Framework::Button4].padBit, Framework::NoPadInput)
        << "Pad Y belongs to Pause alone";
}

}  // namespace
