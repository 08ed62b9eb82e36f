// The options' keys and controller list, driven by keys and pad buttons as a player presses
// them: a chosen action takes the next key or pad button, Escape cancels, two actions on one
// key are both marked, the defaults come back; the live mask follows at once and the player's
// settings file keeps the bindings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "framework/InputSource.h"
#include "framework/KeyBindings.h"
#include "framework/Settings.h"
#include "platform/Recording.h"
#include "scenes/BindingsScreen.h"
#include "scenes/OptionsScreen.h"
#include "scenes/SceneFixture.h"
#include "scenes/Title.h"

namespace SceneTests {
namespace {

namespace Rec = Platform::Recording;
namespace fs = std::filesystem;

// Codes as SetKeyDown takes them. Z is 0x2C and is written out where it is used.
constexpr int OKey = 0x18, KKey = 0x25, EscapeKey = 0x01, EnterKey = 0x1C;
// The same numbers index keyBindings.Of and give the action's bit in the live mask: row 4 is 1 <<
// 4 = 0x10, row 5 is 0x20.
constexpr int DropGift = 4, DropBomb = 5, Pause = 6;  // rows of the list

// Every test begins with the keys and controller list already open over a real title, its cursor
// on the first row, and with settings saved to a temporary file.
class BindingsScreenTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        savedPath = theApp->settingsSavePath;
        // The process id keeps test binaries running side by side out of each other's file.
        settingsFile = fs::temp_directory_path() / ("tw-bindings-" + std::to_string(::getpid())) / "Game.ini";
        // Clears what an earlier process with the same id may have left. The tests rely on the
        // file being absent until a binding changes.
        fs::remove_all(settingsFile.parent_path());
        theApp->settingsSavePath = settingsFile.string();
        theApp->keyBindings = Framework::KeyBindings::Defaults();
        theApp->confirmKeysActive = false;
        Platform::SetConfirmKeys(false);
        title = std::make_unique<Scene::Title>();
        for (int i = 0; i < 40; ++i) Frame(*title);
        // O opens the options; Down to "Keys and controller", Z opens the list.
        Rec::SetKeyDown(OKey, true);
        Frame(*title);
        Rec::SetKeyDown(OKey, false);
        // The entry's enum value is the number of steps down from the top of the options.
        for (int i = 0; i < static_cast<int>(Scene::OptionEntry::Keys); ++i) Tap(PadDown);
        Tap(PadButton1);
    }
    void TearDown() override {
        title.reset();
        fs::remove_all(settingsFile.parent_path());
        theApp->settingsSavePath = savedPath;
        theApp->keyBindings = Framework::KeyBindings::Defaults();
        // SetUp does not touch this flag; resetting it keeps a value left by the screens from
        // reaching the next test.
        theApp->escapeQuits = true;
        theApp->confirmKeysActive = false;
        Platform::SetConfirmKeys(false);
        Rec::SetPointer({});
        SceneTest::TearDown();
    }
    // The second frame releases the button, so two Taps in a row count as two presses and not as
    // one held button.
    void Tap(int mask) {
        Frame(*title, mask);
        Frame(*title);
    }
    // Goes through the recorded keyboard instead of the pad mask, which is how a capture can tell
    // which key was pressed.
    void TapKey(int key) {
        Rec::SetKeyDown(key, true);
        Frame(*title);
        Rec::SetKeyDown(key, false);
        Frame(*title);
    }
    // Down to the row, then Z: the row waits for its new key.
    void ChooseRow(int row) {
        // Steps are counted from the current row, so the row number is right only while the cursor
        // is still at the top.
        for (int i = 0; i < row; ++i) Tap(PadDown);
        Tap(PadButton1);
    }
    // A missing file gives an empty string, so a search in it fails the test with a plain message.
    std::string Kept() const {
        std::ifstream in(settingsFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs one more frame of the title and drops the earlier log. Formatted texts come before
    // edged ones whatever the drawing order, so search the result for a phrase and do not rely on
    // positions.
    std::string DrawnText() {
        Rec::ClearCalls();
        title->RunFrame(control);  // drawn with the options over it
        std::string text;
        for (const auto& call : Rec::CallsNamed("DrawTextFormat")) text += call.text + "\n";
        for (const auto& call : Rec::CallsNamed("DrawTextEdged")) text += call.text + "\n";
        return text;
    }
    // Reads the device input without running a frame, so the title never sees this press. The key
    // is up again on return.
    static int LiveMaskWith(int key) {
        Rec::SetKeyDown(key, true);
        const int mask = Framework::DeviceInput{}.FrameMask(*theApp);
        Rec::SetKeyDown(key, false);
        return mask;
    }

    std::string savedPath;
    fs::path settingsFile;
    LevelFolder folder{SmallRoom()};
    std::unique_ptr<Scene::Title> title;
};

TEST_F(BindingsScreenTest, AChosenActionTakesTheNextKeyAndLiveInputFollows) {
    ASSERT_NE(DrawnText().find("KEYS AND CONTROLLER"), std::string::npos);
    ChooseRow(DropGift);
    EXPECT_NE(DrawnText().find("Press a key or pad button"), std::string::npos);
    TapKey(KKey);
    EXPECT_EQ(Framework::KeysText(theApp->keyBindings.Of(DropGift)), "K");
    EXPECT_EQ(LiveMaskWith(KKey), 0x10) << "K drops the gift now";
    // The new key replaces the old one: Z was Drop gift's key and now gives no bit at all.
    EXPECT_EQ(LiveMaskWith(0x2C), 0) << "Z does nothing";
    EXPECT_EQ(title->input.rawBits, 0) << "the title saw none of it";
    EXPECT_TRUE(title->OptionsOpen()) << "K, now Z's button, did not choose again or close";
    // Reading the file back through the settings code checks that what was saved yields the same
    // bindings, not just that something was written.
    const Framework::KeyBindings kept =
        Framework::ReadBindings(Framework::SettingsFile::FromText(Kept()));
    EXPECT_EQ(kept, theApp->keyBindings) << Kept();
    EXPECT_NE(Kept().find("Drop gift=K"), std::string::npos) << Kept();
}

TEST_F(BindingsScreenTest, APadButtonBindsThePadInputAndStartIsNamedStart) {
    ChooseRow(DropBomb);
    Tap(1 << 7);  // Pad Y
    EXPECT_EQ(Framework::PadText(theApp->keyBindings.Of(DropBomb)), "Pad Y");
    EXPECT_EQ(Framework::KeysText(theApp->keyBindings.Of(DropBomb)), "X") << "the keys stay";
    // Start reports button 8 and the pause bit together.
    Tap(PadDown);
    // The cursor stayed on Drop bomb after the capture, so one step down reaches Pause.
    Tap(PadButton1);
    // Both bits arrive in the same frame and have to end up as one button name.
    Tap((1 << 11) | (1 << 13));
    EXPECT_EQ(Framework::PadText(theApp->keyBindings.Of(Pause)), "Pad Start");
}

TEST_F(BindingsScreenTest, EscapeCancelsAndReservedKeysAreRefused) {
    ChooseRow(DropGift);
    // Refusing Enter leaves the row waiting, so the Escape below still has a capture to cancel.
    TapKey(EnterKey);
    EXPECT_NE(DrawnText().find("Enter and O keep their own use"), std::string::npos);
    TapKey(EscapeKey);
    EXPECT_EQ(theApp->keyBindings, Framework::KeyBindings::Defaults());
    EXPECT_TRUE(title->OptionsOpen()) << "Escape ended the capture only";
    EXPECT_EQ(DrawnText().find("Press a key or pad button"), std::string::npos);
    EXPECT_FALSE(fs::exists(settingsFile)) << "nothing changed, nothing written";
    // Escape again backs out of the list, and once more out of the options.
    TapKey(EscapeKey);
    EXPECT_NE(DrawnText().find("OPTIONS"), std::string::npos);
    TapKey(EscapeKey);
    EXPECT_FALSE(title->OptionsOpen());
}

TEST_F(BindingsScreenTest, SharedKeysMarkBothRowsAndResetBringsBackTheDefaults) {
    ChooseRow(DropBomb);
    TapKey(0x2C);  // Z, Drop gift's key
    const std::string text = DrawnText();
    EXPECT_NE(text.find("! also Drop gift"), std::string::npos) << text;
    EXPECT_NE(text.find("! also Drop bomb"), std::string::npos) << text;
    // Bit 0x10 for the gift and 0x20 for the bomb together make 0x30.
    EXPECT_EQ(LiveMaskWith(0x2C), 0x30) << "both act on the shared key";
    // Starts from Drop bomb, where the cursor still is, and not from the top of the list.
    for (int i = DropBomb; i < Scene::BindingsScreen::ResetRow; ++i) Tap(PadDown);
    Tap(PadButton1);
    EXPECT_EQ(theApp->keyBindings, Framework::KeyBindings::Defaults());
    EXPECT_EQ(DrawnText().find("! also"), std::string::npos);
    // The reset is saved as well: the file names X again after having held Z.
    EXPECT_NE(Kept().find("Drop bomb=X"), std::string::npos) << Kept();
}

TEST_F(BindingsScreenTest, TheMouseChoosesARowAndABackClickCloses) {
    Platform::PointerState click;
    click.inside = true;
    click.moved = true;
    click.clicked = true;
    // The small offsets place the pointer inside the row and not on its edge.
    click.x = Scene::BindingsScreen::Left + 40;
    click.y = Scene::BindingsScreen::RowTop(Pause) + 4;
    Rec::SetPointer(click);
    Frame(*title);
    // An empty pointer state ends the click after one frame, so the waiting row gets the K key and
    // no second click.
    Rec::SetPointer({});
    Frame(*title);
    TapKey(KKey);
    EXPECT_EQ(Framework::KeysText(theApp->keyBindings.Of(Pause)), "K");
    click.y = Scene::BindingsScreen::RowTop(Scene::BindingsScreen::BackRow) + 4;
    Rec::SetPointer(click);
    Frame(*title);
    // Must come before DrawnText, which runs another frame and would deliver the click again to
    // the options.
    Rec::SetPointer({});
    EXPECT_NE(DrawnText().find("OPTIONS"), std::string::npos) << "back in the options";
}

}  // namespace
}  // namespace SceneTests
