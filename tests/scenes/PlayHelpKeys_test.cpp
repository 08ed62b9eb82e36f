// The start and pause help lines name the keys the player bound; with the defaults they read as
// they always have.
#include <gtest/gtest.h>

#include <string>

#include "framework/KeyBindings.h"
#include "framework/KeyNames.h"
#include "platform/Recording.h"
#include "scenes/PlayOverlays.h"
#include "scenes/SceneFixture.h"

namespace SceneTests {
namespace {

namespace Rec = Platform::Recording;

// Draws the start help and the pause overlay into the recording backend, then looks for complete
// help lines among the recorded edged texts. The bindings are state shared through theApp: a test
// sets them before drawing, and the tear-down puts the defaults back for whichever test runs next.
constexpr int DropGift = 4, Pause = 6, GiveUp = 7;  // rows of the options' list

// The whole string must match, so a changed space or a leftover "(pad: A)" makes the lookup fail.
bool Drawn(const std::string& text) {
    for (const Rec::Call& call : Rec::CallsNamed("DrawTextEdged")) {
        if (call.text == text) return true;
    }
    return false;
}

class PlayHelpKeysTest : public SceneTest {
protected:
    Framework::KeyBindings keys = Framework::KeyBindings::Defaults();  // the player's, as the game hands them
};

TEST_F(PlayHelpKeysTest, TheDefaultsKeepTheLinesAsTheyAre) {
    Scene::DrawStartHelp(keys, 1024, 768);
    Scene::DrawPauseOverlay(keys, 1024, 768);
    EXPECT_TRUE(Drawn("Press Z or Enter (pad: A) to start.  Up/Down climb, Left/Right turn, Z gift, X bomb, P pause."));
    EXPECT_TRUE(Drawn("P, Space or Start: play on     Q or Back: give up, back to the title     Escape: quit"));
}

TEST_F(PlayHelpKeysTest, ReboundKeysAreNamed) {
    keys.BindKey(DropGift, Framework::KeyNamed("K"));
    keys.BindKey(Pause, Framework::KeyNamed("F1"));
    keys.BindKey(GiveUp, Framework::KeyNamed("Backspace"));
    Scene::DrawStartHelp(keys, 1024, 768);
    Scene::DrawPauseOverlay(keys, 1024, 768);
    EXPECT_TRUE(Drawn("Press K or Enter to start.  Up/Down climb, Left/Right turn, K gift, X bomb, F1 pause."));
    EXPECT_TRUE(Drawn("F1: play on     Backspace: give up, back to the title     Escape: quit"));
}

}  // namespace
}  // namespace SceneTests
