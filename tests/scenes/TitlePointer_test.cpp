// The title with the mouse and with Enter: pointing selects, clicking confirms, Enter confirms
// like Z; each goes through player 1's mask, so a recording holds ordinary buttons.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Recording.h"
#include "scenes/GamePlay.h"
#include "scenes/SceneFixture.h"
#include "scenes/Title.h"

namespace SceneTests {
namespace {

namespace Rec = Platform::Recording;

constexpr int EnterKey = 0x1C;
constexpr int KeypadEnterKey = 0x9C;
constexpr int AltKey = 0x38;
// Text rows of the two items at rest on PLAY (see the title's layout test): PLAY 500..520, EXIT 548..568.
constexpr int PlayY = 510;
constexpr int ExitY = 558;
constexpr int ItemX = 150;

class TitlePointerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        theApp->confirmKeysActive = false;
        Platform::SetConfirmKeys(false);
        title = std::make_unique<Scene::Title>();
        for (int i = 0; i < 40; ++i) Frame(*title);  // faded in, at rest on PLAY
    }
    void TearDown() override {
        next.reset();
        title.reset();
        Platform::SetConfirmKeys(false);
        theApp->confirmKeysActive = false;
        SceneTest::TearDown();
    }

    static Platform::PointerState At(int x, int y, bool clicked) {
        Platform::PointerState pointer;
        pointer.inside = true;
        pointer.x = x;
        pointer.y = y;
        pointer.moved = true;
        pointer.clicked = clicked;
        return pointer;
    }

    // One frame with the pointer as given (then still), the pad at rest.
    Framework::SceneBase* PointerFrame(const Platform::PointerState& pointer) {
        Rec::SetPointer(pointer);
        Framework::SceneBase* result = Frame(*title);
        Rec::SetPointer(Platform::PointerState{pointer.inside, pointer.x, pointer.y, false, false});
        return result;
    }

    // Idle frames until the title hands over; the frame count, 0 when it did not in `limit`.
    int FramesUntilHandOver(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Framework::SceneBase* result = Frame(*title);
            if (result != title.get()) {
                next.reset(result);
                return frame;
            }
        }
        return 0;
    }

    LevelFolder folder{SmallRoom()};
    std::unique_ptr<Scene::Title> title;
    std::unique_ptr<Framework::SceneBase> next;
};

// A title run from a script (the main loop hands it the script's buttons directly) never sees
// the mouse: a click on EXIT or on the options entry changes nothing.
TEST_F(TitlePointerTest, AScriptedTitleIgnoresThePointer) {
    Scene::Title scripted;
    Framework::InputControl buttons;
    for (int i = 0; i < 40; ++i) scripted.RunFrame(buttons);
    Rec::SetPointer(At(ItemX, ExitY, true));
    for (int i = 0; i < 3; ++i) scripted.RunFrame(buttons);
    Rec::SetPointer(At(850, 768 - 60, true));
    for (int i = 0; i < 3; ++i) scripted.RunFrame(buttons);
    Rec::SetPointer({});
    EXPECT_EQ(scripted.menu->current, 0);
    EXPECT_FALSE(scripted.OptionsOpen());
    EXPECT_EQ(scripted.PendingPointerBits(), 0);
}

TEST_F(TitlePointerTest, PointingAtExitSelectsItWithoutConfirming) {
    PointerFrame(At(ItemX, ExitY, false));
    for (int i = 0; i < 20; ++i) Frame(*title);
    EXPECT_EQ(title->menu->current, 1);
    EXPECT_FALSE(title->leaving);
    EXPECT_TRUE(title->menu->AtRest());
}

TEST_F(TitlePointerTest, ClickingPlayStartsAGame) {
    PointerFrame(At(ItemX, PlayY, true));
    EXPECT_GT(FramesUntilHandOver(60), 0);
    EXPECT_NE(dynamic_cast<Scene::GamePlay*>(next.get()), nullptr);
}

TEST_F(TitlePointerTest, ClickingExitMovesThereThenEndsTheProgram) {
    PointerFrame(At(ItemX, ExitY, true));
    EXPECT_GT(FramesUntilHandOver(80), 0);
    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(title->menu->current, 1);
}

TEST_F(TitlePointerTest, ClicksAwayFromTheItemsAndOutsideThePictureDoNothing) {
    PointerFrame(At(900, ExitY, true));   // right of the items
    PointerFrame(At(ItemX, 300, true));   // above them
    Platform::PointerState outside = At(ItemX, ExitY, true);
    outside.inside = false;
    PointerFrame(outside);
    EXPECT_EQ(FramesUntilHandOver(60), 0);
    EXPECT_EQ(title->menu->current, 0);
}

TEST_F(TitlePointerTest, ThePointersPressesReachTheMaskAsButtons) {
    PointerFrame(At(ItemX, ExitY, false));
    EXPECT_EQ(title->PendingPointerBits(), PadDown);  // pressed for the player on the next frame
    Frame(*title);
    EXPECT_EQ(title->input.rawBits, PadDown);
    EXPECT_EQ(title->PendingPointerBits(), 0);
}

struct EnterCase {
    const char* name;
    int key;
    bool withAlt;
    bool confirms;
};

TEST_F(TitlePointerTest, EnterAndKeypadEnterConfirmButNotWithAlt) {
    const EnterCase cases[] = {
        {"Enter", EnterKey, false, true},
        {"keypad Enter", KeypadEnterKey, false, true},
        {"Alt+Enter (full screen)", EnterKey, true, false},
    };
    for (const EnterCase& c : cases) {
        title = std::make_unique<Scene::Title>();
        for (int i = 0; i < 40; ++i) Frame(*title);
        Rec::SetKeyDown(AltKey, c.withAlt);
        Rec::SetKeyDown(c.key, true);
        Frame(*title);
        Rec::SetKeyDown(c.key, false);
        Rec::SetKeyDown(AltKey, false);
        EXPECT_EQ(title->leaving, c.confirms) << c.name;
        EXPECT_EQ(title->input.rawBits, c.confirms ? PadButton1 : 0) << c.name;
    }
}

}  // namespace
}  // namespace SceneTests
