// The options screen over the title and the paused game: opened with O or a click, it takes the
// live input while the scene under it sees none; every change applies at once and is kept in
// the player's settings file; Escape backs out of it without ending the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/KeyNames.h"
#include "platform/Recording.h"
#include "scenes/GamePlay.h"
#include "scenes/OptionsScreen.h"
#include "scenes/SceneFixture.h"
#include "scenes/Title.h"

namespace SceneTests {
namespace {

namespace Rec = Platform::Recording;
namespace fs = std::filesystem;

constexpr int OKey = 0x18;
// This and the two masks below are bits of the button mask that Frame takes, so they can be joined
// with |. OKey is instead a key number for SetKeyDown.
constexpr int PadEscape = 0x1000;
constexpr int PadLeftKey = 0x2;
constexpr int PadRightKey = 0x4;
constexpr int DropGiftRow = 4;  // of the keys list

// The tests change settings in theApp itself, so SetUp saves three of them and TearDown puts them
// back. The picture's size and scaling are not among these, and the tests that change them reset
// them at their end.
class OptionsScreenTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        saved = {theApp->settingsSavePath, theApp->escapeQuits, theApp->showScanner};
        // The process number keeps test programs that run at the same time out of each other's
        // files. Within one program the name is the same for each test, so the folder is removed
        // first and Kept cannot read what an earlier test left.
        settingsFile = fs::temp_directory_path() / ("tw-options-" + std::to_string(::getpid())) / "Game.ini";
        fs::remove_all(settingsFile.parent_path());
        theApp->settingsSavePath = settingsFile.string();
        theApp->escapeQuits = true;
        theApp->showScanner = true;
        theApp->confirmKeysActive = false;
        Platform::SetConfirmKeys(false);
        title = std::make_unique<Scene::Title>();
        for (int i = 0; i < 40; ++i) Frame(*title);
    }
    void TearDown() override {
        // The title goes first, while the settings it ran with still hold and before the base
        // class takes down what it set up.
        title.reset();
        fs::remove_all(settingsFile.parent_path());
        theApp->settingsSavePath = saved.path;
        theApp->escapeQuits = saved.escapeQuits;
        theApp->showScanner = saved.showScanner;
        theApp->confirmKeysActive = false;
        Platform::SetConfirmKeys(false);
        Rec::SetPointer({});
        SceneTest::TearDown();
    }

    // The key is down for one frame and let go before the next. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void Open() {
        Rec::SetKeyDown(OKey, true);
        Frame(*title);
        Rec::SetKeyDown(OKey, false);
        ASSERT_TRUE(title->OptionsOpen());
    }
    // A press and release of the mask's buttons: two frames.
    void Tap(int mask) {
        // The second frame, with nothing pressed, ends the press. Without it two Taps in a row
        // would look like one button held down.
        Frame(*title, mask);
        Frame(*title);
    }
    std::string Kept() const {
        // The file is read anew at each call, in binary so that line ends are compared as written.
        // A missing file gives an empty text, in which the callers' searches find nothing.
        std::ifstream in(settingsFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    struct Saved {
        std::string path;
        bool escapeQuits;
        bool showScanner;
    } saved;
    fs::path settingsFile;
    LevelFolder folder{SmallRoom()};
    std::unique_ptr<Scene::Title> title;
};

TEST_F(OptionsScreenTest, OTheKeyOpensThemAndTheTitleSeesNoButtonsWhileOpen) {
    Open();
    EXPECT_FALSE(theApp->escapeQuits) << "Escape backs out of the options";
    // Two buttons at once, so that a leak would show either as a moved menu or as a title that is
    // leaving.
    Frame(*title, PadDown | PadButton1);
    EXPECT_EQ(title->input.rawBits, 0) << "what the title sees, and what a recording keeps";
    EXPECT_EQ(title->menu->current, 0);
    EXPECT_FALSE(title->leaving);
}

TEST_F(OptionsScreenTest, MusicVolumeChangesAtOnceAndIsKept) {
    Open();
    Rec::ClearCalls();
    Tap(PadLeftKey);
    EXPECT_EQ(theApp->bgmVolume, 195) << "200 lies between two steps: the one below it (-24 dB)";
    const auto volumes = Rec::CallsNamed("SetMusicVolume");
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back().ints[0], theApp->bgmVolume);
    EXPECT_NE(Kept().find("[Sound]\nBgmVolume=195\n"), std::string::npos) << Kept();
    for (int i = 0; i < 20; ++i) Tap(PadRightKey);
    EXPECT_EQ(theApp->bgmVolume, 255) << "never past the top";
}

TEST_F(OptionsScreenTest, EffectsVolumeIsHeardAtTheNewVolume) {
    Open();
    Tap(PadDown);
    // Cleared after the move down, so that only the sound of the volume change itself is counted.
    // The bell gets the new volume of 255, which lets the player hear what was chosen.
    Rec::ClearCalls();
    Tap(PadRightKey);
    EXPECT_EQ(theApp->seVolume, 255) << "from 150 (-2.3 dB) the next step up is full";
    EXPECT_EQ(TimesPlayed(Bell02Sound), 1);
    const auto volumes = Rec::CallsNamed("SetSoundVolume");
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back().ints, (std::vector<long long>{255, Bell02Sound}));
    EXPECT_NE(Kept().find("SeVolume=255"), std::string::npos);
}

TEST_F(OptionsScreenTest, FullScreenScalingAndTownMapChangeAndAreKept) {
    Open();
    Tap(PadDown);
    Tap(PadDown);
    Rec::ClearCalls();
    Tap(PadButton1);
    const auto full = Rec::CallsNamed("SetFullScreen");
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].ints[0], 1);
    EXPECT_TRUE(Platform::IsFullScreen());
    Tap(PadDown);
    Tap(PadButton1);
    EXPECT_EQ(theApp->pictureScaling, 1);
    EXPECT_EQ(Rec::CallsNamed("SetPictureScaling").back().ints[0], 1);
    // Two steps back from 1 go to 0 and then round to 2, so the choice wraps at its low end too.
    Tap(PadLeftKey);
    Tap(PadLeftKey);
    EXPECT_EQ(theApp->pictureScaling, 2) << "the three ways round";
    Tap(PadDown);
    Tap(PadButton1);
    EXPECT_FALSE(theApp->showScanner);
    EXPECT_NE(Kept().find("[Window]\nFullScreen=1\n"), std::string::npos) << Kept();
    EXPECT_NE(Kept().find("[Draw]\nScanner=0\n"), std::string::npos) << Kept();
    EXPECT_NE(Kept().find("Scaling=2\n"), std::string::npos) << Kept();
    // TearDown does not cover full screen and scaling, so they are put back here, or later tests
    // would start with them changed.
    Platform::SetFullScreen(false);
    theApp->pictureScaling = 0;
    Platform::SetPictureScaling(Platform::PictureScaling::Auto);
}

TEST_F(OptionsScreenTest, TheViewAndTheCameraChangeAndAreKeptAsWords) {
    theApp->classicView = false;
    theApp->leadCamera = true;
    Open();
    // The value of an OptionEntry is its row counted from 0, so it is also the number of Downs
    // from the first row, where the options open.
    for (int i = 0; i < static_cast<int>(Scene::OptionEntry::View); ++i) Tap(PadDown);
    Rec::ClearCalls();
    Tap(PadButton1);
    EXPECT_TRUE(theApp->classicView);
    const auto views = Rec::CallsNamed("SetViewKind");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].ints[0], static_cast<int>(Platform::ViewKind::Classic));
    EXPECT_NE(Kept().find("[Window]\nView=classic\n"), std::string::npos) << Kept();
    Tap(PadDown);
    Tap(PadRightKey);
    EXPECT_FALSE(theApp->leadCamera);
    EXPECT_NE(Kept().find("Camera=centred\n"), std::string::npos) << Kept();
    // Both ways round: back to the window's size and the leading camera.
    Tap(PadLeftKey);
    Tap(PadUp);
    Tap(PadLeftKey);
    EXPECT_FALSE(theApp->classicView);
    EXPECT_TRUE(theApp->leadCamera);
    EXPECT_EQ(Rec::CallsNamed("SetViewKind").back().ints[0], static_cast<int>(Platform::ViewKind::Screen));
    EXPECT_NE(Kept().find("View=screen\n"), std::string::npos) << Kept();
    EXPECT_NE(Kept().find("Camera=lead\n"), std::string::npos) << Kept();
}

TEST_F(OptionsScreenTest, EscapeClosesOnItsReleaseAndGivesEscapeBackToTheProgram) {
    Open();
    // Closing at the press would give Escape back to the program while the key is still down, and
    // the same press could then end it. The frame without buttons is the release that closes the
    // options.
    Frame(*title, PadEscape);
    EXPECT_TRUE(title->OptionsOpen()) << "still open while Escape is down";
    Frame(*title);
    EXPECT_FALSE(title->OptionsOpen());
    EXPECT_TRUE(theApp->escapeQuits);
    Frame(*title, PadDown);
    EXPECT_EQ(title->input.rawBits, PadDown) << "the title has its buttons back";
}

TEST_F(OptionsScreenTest, TheMouseOpensThemAndClickingBackClosesThem) {
    Platform::PointerState click;
    click.inside = true;
    click.x = 850;
    click.y = 768 - 60;  // the title's options entry
    click.moved = true;
    click.clicked = true;
    Rec::SetPointer(click);
    Frame(*title);
    // The pointer is emptied after the frame, or the next one would be handed the same click
    // again, this time with the options open.
    Rec::SetPointer({});
    ASSERT_TRUE(title->OptionsOpen());
    click.x = 300;
    // Rows start at y 264 and are 40 high, and 4 more puts the pointer inside the row: an entry of
    // value 2 would be clicked at 264 + 80 + 4 = 348.
    click.y = 264 + static_cast<int>(Scene::OptionEntry::Back) * 40 + 4;  // the Back row
    Rec::SetPointer(click);
    Frame(*title);
    Rec::SetPointer({});
    EXPECT_FALSE(title->OptionsOpen());
    EXPECT_FALSE(title->leaving) << "the click is not passed to the title";
}

TEST_F(OptionsScreenTest, InALargerPictureTheyAreDrawnAndClickedInItsMiddle) {
    // The shift is half of what the picture has beyond the classic one: (1920 - 1024) / 2 = 448
    // across and (1080 - 768) / 2 = 156 down.
    Rec::SetPictureSize({1920, 1080});  // a game's view, 448 and 156 pixels larger on each side
    Open();
    Rec::ClearCalls();
    Frame(*title);
    bool panelInTheMiddle = false;
    for (const auto& call : Rec::CallsNamed("DrawRect")) {
        panelInTheMiddle = panelInTheMiddle || (call.ints[0] == 192 + 448 && call.ints[1] == 200 + 156);
    }
    EXPECT_TRUE(panelInTheMiddle) << "the options' panel, moved to the picture's middle";
    Platform::PointerState click;
    click.inside = true;
    click.moved = true;
    click.clicked = true;
    click.x = 300;
    click.y = 264 + static_cast<int>(Scene::OptionEntry::Back) * 40 + 4;  // where Back is in the classic picture
    Rec::SetPointer(click);
    Frame(*title);
    Rec::SetPointer({});
    EXPECT_TRUE(title->OptionsOpen()) << "outside the moved panel: nothing chosen";
    click.x += 448;
    click.y += 156;
    Rec::SetPointer(click);
    Frame(*title);
    Rec::SetPointer({});
    EXPECT_FALSE(title->OptionsOpen()) << "the Back row where it is drawn";
    Rec::SetPictureSize({});
}

TEST_F(OptionsScreenTest, NothingIsWrittenWhenTheRunKeepsNoSettings) {
    // settingsFile still names the old place, so the last check can show that nothing was written
    // there, while the volume must change all the same.
    theApp->settingsSavePath.clear();
    Open();
    Tap(PadLeftKey);
    EXPECT_EQ(theApp->bgmVolume, 195);
    EXPECT_FALSE(fs::exists(settingsFile));
}

TEST_F(OptionsScreenTest, OnlyThePausedGameOffersThem) {
    Scene::GamePlay game;
    EXPECT_FALSE(game.OffersOptions());
    game.paused = true;
    EXPECT_TRUE(game.OffersOptions());
    // Paused like the game above, so the constructor's argument alone makes the difference.
    Scene::GamePlay demonstration(true);
    demonstration.paused = true;
    EXPECT_FALSE(demonstration.OffersOptions());
}

// A title handed settings of its own opens options that show and change those: the town map
// switch flips in them, the application's stays, and the file keeps the value they now hold.
TEST_F(OptionsScreenTest, OptionsChangeTheSettingsTheirSceneWasHanded) {
    Framework::GameSettings own;
    own.screenWidth = theApp->screenWidth;
    own.screenHeight = theApp->screenHeight;
    // Both town map switches start as true, so after one press the checks can tell which of the
    // two was flipped.
    own.showScanner = true;
    // K differs from the default Z, so the reset at the end shows both in the bindings and in the
    // file.
    own.keyBindings.BindKey(DropGiftRow, Framework::KeyNamed("K"));
    Framework::SceneContext handed;
    handed.settings = &own;
    title = std::make_unique<Scene::Title>(handed);
    for (int i = 0; i < 40; ++i) Frame(*title);
    Open();
    for (int i = 0; i < static_cast<int>(Scene::OptionEntry::TownMap); ++i) Tap(PadDown);
    Tap(PadButton1);
    EXPECT_FALSE(own.showScanner);
    EXPECT_TRUE(theApp->showScanner) << "the application's settings are not the scene's";
    EXPECT_NE(Kept().find("[Draw]\nScanner=0\n"), std::string::npos) << Kept();
    // The keys list opened from them resets the scene's bindings.
    Tap(PadDown);
    Tap(PadButton1);
    // ResetRow also serves as the number of Downs, since the keys list starts at row 0.
    for (int i = 0; i < Scene::BindingsScreen::ResetRow; ++i) Tap(PadDown);
    Tap(PadButton1);
    EXPECT_EQ(own.keyBindings, Framework::KeyBindings::Defaults());
    EXPECT_NE(Kept().find("[Keys]\nDrop gift=Z\n"), std::string::npos) << Kept();
}

}  // namespace
}  // namespace SceneTests
