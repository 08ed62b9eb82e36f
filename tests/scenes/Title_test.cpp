// The title scene: music, menu input with key repeat, the fade and the hand-over, the layout.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scenes/GamePlay.h"
#include "scenes/SceneFixture.h"
#include "scenes/Title.h"

namespace SceneTests {
namespace {

// Runs a Scene::Title frame by frame against a recording platform and checks its state, the calls
// it made and the scene it returns. SetUp builds a fresh title and then clears the recorded calls,
// so a test counts just what its own frames cause. Frame returns the title itself while it goes
// on; a different pointer is the hand-over, which FramesUntilHandOver catches and keeps in
// handedOver. The fade moves 8 levels a frame, and the frame counts expected below follow from
// that. Tests that build further titles share the button state and the current music with the
// first one.
class TitleTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        title = std::make_unique<Scene::Title>();
        Platform::Recording::ClearCalls();
    }
    // Both scenes are destroyed before the base fixture is taken down, because a title's
    // destructor still calls the platform to stop its music and resets Framework::currentBgm.
    void TearDown() override {
        handedOver.reset();
        title.reset();
        SceneTest::TearDown();
    }

    // Runs frames with the mask until the scene hands over; the number of the frame that did
    // (1 = the first of these frames), or 0 when it did not within `limit` frames.
    int FramesUntilHandOver(int limit, int mask = 0) {
        // The mask is held on every one of these frames, so a button in it is a fresh press on the
        // first frame at most. A null result also counts as a hand-over, since it differs from the
        // title; callers look at handedOver to tell a new scene from the end of the program.
        for (int frame = 1; frame <= limit; ++frame) {
            Framework::SceneBase* next = Frame(*title, mask);
            if (next != title.get()) {
                handedOver.reset(next);
                return frame;
            }
        }
        return 0;
    }

    // Returns void because ASSERT_EQ needs that. The mask is left out, so the buttons are released
    // and a press after this is fresh again.
    void RunIdle(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_EQ(Frame(*title), title.get());
    }

    // As a member it exists before SetUp and until after TearDown; declared first, it also
    // outlives both scene pointers.
    LevelFolder folder{SmallRoom()};
    std::unique_ptr<Scene::Title> title;
    std::unique_ptr<Framework::SceneBase> handedOver;
};

TEST_F(TitleTest, ConstructionStartsTheTitleMusicAndBuildsTheMenu) {
    title.reset();  // stops the music, so the next title starts it afresh
    // Drops the stop that the reset has just recorded.
    Platform::Recording::ClearCalls();
    title = std::make_unique<Scene::Title>();

    const auto plays = Platform::Recording::CallsNamed("PlayMusicHandle");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].ints, (std::vector<long long>{TitleMusic, 3}));
    // The destructor later reads this kind to choose between stopping music and stopping a sound.
    EXPECT_EQ(Framework::currentBgm.handle, TitleMusic);
    EXPECT_EQ(Framework::currentBgm.kind, Framework::Rc::SoundMidi);

    const Framework::ScrollMenu& menu = *title->menu;
    EXPECT_EQ(menu.itemCount, 2);
    EXPECT_EQ(menu.current, 0);
    EXPECT_TRUE(menu.wrap);
    // Positions count in items, not pixels: 0.0 is PLAY and 1.0 is EXIT.
    EXPECT_EQ(menu.position, 0.0);
    EXPECT_EQ(menu.ItemPosition(1), 1.0);
    EXPECT_EQ(menu.cursorSound, &Framework::Rc::cursor18);
    EXPECT_EQ(title->fadeLevel, 0);
    EXPECT_FALSE(title->leaving);
}

TEST_F(TitleTest, DestructionStopsTheMusicByItsKind) {
    title.reset();
    const auto stops = Platform::Recording::CallsNamed("StopMusicHandle");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].ints, (std::vector<long long>{TitleMusic}));
    EXPECT_EQ(Framework::currentBgm.handle, -1);
    EXPECT_EQ(Framework::currentBgm.kind, Framework::Rc::SoundNone);

    // Title music stored as a sampled sound is stopped as one.
    Framework::Rc::morobito_l = {77, Framework::Rc::SoundSampled};
    title = std::make_unique<Scene::Title>();
    // Removes the earlier StopMusicHandle call too, so the empty list expected at the end speaks
    // for this second title alone.
    Platform::Recording::ClearCalls();
    title.reset();
    const auto sampledStops = Platform::Recording::CallsNamed("StopSoundHandle");
    ASSERT_EQ(sampledStops.size(), 1u);
    EXPECT_EQ(sampledStops[0].ints, (std::vector<long long>{77}));
    EXPECT_TRUE(Platform::Recording::CallsNamed("StopMusicHandle").empty());
}

TEST_F(TitleTest, FadesInOverThirtyTwoFrames) {
    // 31 frames of 8 give 248; the next would give 256 and is held at 255.
    RunIdle(31);
    EXPECT_EQ(title->fadeLevel, 248);
    RunIdle(1);
    EXPECT_EQ(title->fadeLevel, 255);
}

// The band's top is 500 plus 48 pixels per item of position, cut to a whole pixel, and it is 20
// high. An item counts as selected only when the menu rests on it, so while gliding neither is.
struct LayoutCase {
    const char* what;
    int current;
    double position;
    int bandTop;
    int bandBottom;
    int selectedItem;  // -1: none
};

TEST_F(TitleTest, PictureBandAndItemsAreLaidOutFromTheMenu) {
    const LayoutCase cases[] = {
        {"at rest on PLAY", 0, 0.0, 500, 520, 0},
        {"at rest on EXIT", 1, 1.0, 548, 568, 1},
        {"gliding to EXIT", 1, 0.2, 509, 529, -1},   // trunc(0.2 * -48) = -9
        {"gliding to PLAY", 0, 0.8, 538, 558, -1},   // trunc(0.8 * -48) = -38
    };
    for (const LayoutCase& c : cases) {
        title->menu->current = c.current;
        title->menu->position = c.position;
        Platform::Recording::ClearCalls();
        // Draws directly instead of running a frame, which could move the position just set.
        title->Draw();
        const auto& calls = Platform::Recording::Calls();

        const auto images = Platform::Recording::CallsNamed("DrawImageRotated");
        ASSERT_EQ(images.size(), 1u) << c.what;
        EXPECT_EQ(images[0].ints, (std::vector<long long>{512, 384, TitleImage, 0, 0})) << c.what;
        EXPECT_EQ(images[0].reals, (std::vector<double>{2.0, 0.0})) << c.what;

        // The band: half transparent, across the whole screen, then blending is off again.
        std::size_t band = 0;
        while (band < calls.size() && calls[band].op != "DrawRect") ++band;
        ASSERT_LT(band, calls.size()) << c.what;
        EXPECT_EQ(calls[band].ints, (std::vector<long long>{0, c.bandTop, 1024, c.bandBottom, 0, 1})) << c.what;
        // Walks back from the band to the nearest blend call, the one in force when the band is
        // drawn.
        std::size_t blend = band;
        while (blend > 0 && calls[blend].op != "SetBlendMode") --blend;
        EXPECT_EQ(calls[blend].ints, (std::vector<long long>{1, 128})) << c.what;

        const auto texts = Platform::Recording::CallsNamed("DrawTextEdged");
        ASSERT_EQ(texts.size(), 2u) << c.what;
        const char* names[] = {"PLAY", "EXIT"};
        // The texts stay put, 48 apart and 2 below the band's resting tops; just the band moves.
        const int tops[] = {502, 550};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(texts[i].text, names[i]) << c.what;
            const bool selected = i == c.selectedItem;
            const long long colour = selected ? Rgb(255, 255, 0) : Rgb(175, 175, 175);
            const long long edge = selected ? Rgb(255, 0, 0) : Rgb(0, 0, 0);
            EXPECT_EQ(texts[i].ints, (std::vector<long long>{128, tops[i], colour, edge})) << c.what << " " << names[i];
        }
        // This search needs no bound, as two texts were asserted above.
        std::size_t firstText = 0;
        while (calls[firstText].op != "DrawTextEdged") ++firstText;
        std::size_t lastBlend = firstText;
        while (calls[lastBlend].op != "SetBlendMode") --lastBlend;
        EXPECT_EQ(calls[lastBlend].ints, (std::vector<long long>{0, 0})) << c.what;
    }
}

TEST_F(TitleTest, UpOnPlayWrapsToExitAndDownOnExitWrapsBackWithTheCursorSound) {
    Frame(*title, PadUp);
    EXPECT_EQ(title->menu->current, 1);
    EXPECT_EQ(TimesPlayed(Cursor18Sound), 1);
    // The wrap glides for six frames, so Down would come too early without this wait.
    RunIdle(6);
    ASSERT_TRUE(title->menu->AtRest());

    Frame(*title, PadDown);
    EXPECT_EQ(title->menu->current, 0);
    EXPECT_EQ(TimesPlayed(Cursor18Sound), 2);
}

TEST_F(TitleTest, HeldDownRepeatsAfterThirtyTwoFramesAtThePaceOfTheGlide) {
    std::vector<int> moves;
    int previous = title->menu->current;
    for (int frame = 1; frame <= 50; ++frame) {
        Frame(*title, PadDown);
        if (title->menu->current != previous) moves.push_back(frame);
        previous = title->menu->current;
    }
    // Down 0 -> 1 glides in five frames, the wrap 1 -> 0 back over the list in six.
    EXPECT_EQ(moves, (std::vector<int>{1, 32, 38, 43, 49}));
    EXPECT_EQ(TimesPlayed(Cursor18Sound), 5);
}

// With wrap off, Up on PLAY leaves the selection at 0 in silence. Had Down been taken instead, it
// would be 1; had Button1, the title would be leaving.
struct SameFrameCase {
    const char* what;
    int mask;
    bool wrap;
    int currentAfter;
    int cursorSounds;
};

// Up, then Down, then Button1: the first whose button applies is acted on, even when its move
// cannot change the selection. Without wrap, Up on "PLAY" shows which one was taken.
TEST_F(TitleTest, OnlyTheFirstOfUpDownButtonOneIsActedOn) {
    const SameFrameCase cases[] = {
        {"up and down", PadUp | PadDown, true, 1, 1},
        {"up and down, no wrap", PadUp | PadDown, false, 0, 0},
        {"up and button 1", PadUp | PadButton1, true, 1, 1},
        {"up and button 1, no wrap", PadUp | PadButton1, false, 0, 0},
        {"down and button 1", PadDown | PadButton1, true, 1, 1},
    };
    for (const SameFrameCase& c : cases) {
        // The assignment builds the new title before it destroys the old one, so the old one's
        // stop call is recorded last. Clearing must therefore come after it.
        title = std::make_unique<Scene::Title>();
        title->menu->wrap = c.wrap;
        Platform::Recording::ClearCalls();
        // The button state belongs to the fixture, not the title: the Up of one case would still
        // count as held in the next.
        for (Framework::ButtonState& button : control.buttons) button = {};  // every press is fresh
        Frame(*title, c.mask);
        EXPECT_EQ(title->menu->current, c.currentAfter) << c.what;
        EXPECT_EQ(TimesPlayed(Cursor18Sound), c.cursorSounds) << c.what;
        EXPECT_FALSE(title->leaving) << c.what;
        EXPECT_EQ(TimesPlayed(Cursor33Sound), 0) << c.what;
    }
}

TEST_F(TitleTest, ButtonOneWhileTheBandGlidesDoesNothing) {
    Frame(*title, PadDown);
    Frame(*title, PadButton1);  // fresh press, but the menu is gliding
    EXPECT_FALSE(title->leaving);
    EXPECT_EQ(TimesPlayed(Cursor33Sound), 0);
    // Lets the glide end and releases Button1, so that the same press now confirms.
    RunIdle(6);
    Frame(*title, PadButton1);
    EXPECT_TRUE(title->leaving);
    EXPECT_EQ(TimesPlayed(Cursor33Sound), 1);
}

TEST_F(TitleTest, ConfirmingAtFadeLevel96HandsOverTwelveFramesLater) {
    // 12 frames of 8 make 96. The confirming frame already fades down to 88, eleven more reach 0,
    // and the twelfth finds 0 and hands over.
    RunIdle(12);
    ASSERT_EQ(title->fadeLevel, 96);
    ASSERT_EQ(Frame(*title, PadButton1), title.get());
    EXPECT_TRUE(title->leaving);
    EXPECT_EQ(title->fadeLevel, 88);
    EXPECT_EQ(TimesPlayed(Cursor33Sound), 1);
    EXPECT_EQ(FramesUntilHandOver(20), 12);
    EXPECT_NE(dynamic_cast<Scene::GamePlay*>(handedOver.get()), nullptr);
}

TEST_F(TitleTest, APressOnTheVeryFirstFrameHandsOverInThatFrame) {
    // The level is still 0 on the first frame, so there is nothing to fade out.
    EXPECT_EQ(FramesUntilHandOver(1, PadButton1), 1);
    EXPECT_NE(dynamic_cast<Scene::GamePlay*>(handedOver.get()), nullptr);
    EXPECT_EQ(TimesPlayed(Cursor33Sound), 1);
}

TEST_F(TitleTest, ExitFadesOutOverThirtyTwoFramesAndEndsTheProgram) {
    Frame(*title, PadUp);
    // Long enough for both the glide to EXIT and the rest of the fade-in.
    RunIdle(40);
    ASSERT_EQ(title->fadeLevel, 255);
    ASSERT_EQ(title->menu->current, 1);

    ASSERT_EQ(Frame(*title, PadButton1), title.get());
    // Input during the fade-out changes nothing.
    for (int frame = 2; frame <= 32; ++frame) {
        // Alternating the masks makes each press a fresh one, so it is the fade-out that ignores
        // them and not the key repeat.
        const int mask = frame % 2 == 0 ? PadDown : PadButton1 | PadUp;
        ASSERT_EQ(Frame(*title, mask), title.get()) << frame;
    }
    // From 255, 31 frames leave 7 and the 32nd stops at 0 without handing over; that takes one
    // more frame.
    EXPECT_EQ(title->fadeLevel, 0);
    EXPECT_EQ(title->menu->current, 1);
    EXPECT_EQ(Frame(*title), nullptr);
    EXPECT_EQ(TimesPlayed(Cursor33Sound), 1);
    EXPECT_EQ(TimesPlayed(Cursor18Sound), 1);
}

}  // namespace
}  // namespace SceneTests
