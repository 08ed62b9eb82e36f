// Background music and sound effects as seen through the recorded platform calls.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/SoundPlayback.h"
#include "resources/ResourceFixtures.h"

namespace {

using Framework::currentBgm;
using Framework::PlayBgm;
using Framework::PlaySe;
using Framework::RefreshBgmVolume;
using Framework::Rc::SoundHandle;
using Platform::Recording::Call;

// One recorded call in a compact form: "Op a,b,c".
std::string Describe(const Call& call) {
    // A call with the ints 5 and 3 becomes "PlayMusicHandle 5,3"; one without ints stays the bare
    // op, with no trailing space.
    std::string text = call.op;
    for (std::size_t i = 0; i < call.ints.size(); ++i) text += (i == 0 ? " " : ",") + std::to_string(call.ints[i]);
    return text;
}

// Picks calls by a substring of their name and keeps the order they were made in. The tests
// compare the whole list, so an extra or misplaced sound call fails as surely as a missing one.
std::vector<std::string> SoundCalls() {
    std::vector<std::string> out;
    for (const Call& call : Platform::Recording::Calls()) {
        if (call.op.find("Sound") != std::string::npos || call.op.find("Music") != std::string::npos) {
            out.push_back(Describe(call));
        }
    }
    return out;
}

using Calls = std::vector<std::string>;

// theApp and currentBgm are globals, so each test starts from known values and puts the settings
// back for the tests after it.
class SoundPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResourceFixtures::StartRecording();
        // Must come before the assignments below, or TearDown would restore the test's own values.
        saved = {theApp->bgmEnabled, theApp->seEnabled, theApp->bgmVolume, theApp->seVolume};
        theApp->bgmEnabled = true;
        theApp->seEnabled = true;
        // The two volumes differ so that the number in a recorded call shows which setting was
        // used.
        theApp->bgmVolume = 200;
        theApp->seVolume = 150;
        // With no current music, the first PlayBgm of a test records no stop call.
        currentBgm = SoundHandle{};
    }
    void TearDown() override {
        theApp->bgmEnabled = saved.bgmEnabled;
        theApp->seEnabled = saved.seEnabled;
        theApp->bgmVolume = saved.bgmVolume;
        theApp->seVolume = saved.seVolume;
        currentBgm = SoundHandle{};
    }

    struct {
        bool bgmEnabled, seEnabled;
        int bgmVolume, seVolume;
    } saved{};

    // The second number is the kind: 2 goes out through the Music calls, 1 through the Sound
    // calls. These handles come from no loaded file, as only the outgoing calls are compared.
    const SoundHandle midiA{5, 2};
    const SoundHandle midiB{6, 2};
    const SoundHandle sampled{7, 1};
};

TEST_F(SoundPlaybackTest, StartsMusicByKind) {
    EXPECT_EQ(PlayBgm(&midiA), 0);
    EXPECT_EQ(SoundCalls(), (Calls{"SetMusicVolume 200", "PlayMusicHandle 5,3"}));
    EXPECT_EQ(currentBgm.handle, 5);
    EXPECT_EQ(currentBgm.kind, 2);

    Platform::Recording::ClearCalls();
    PlayBgm(&sampled);
    // The stop call follows the kind of the old music and the start calls that of the new, so
    // going from 5 to 7 mixes both families.
    EXPECT_EQ(SoundCalls(), (Calls{"StopMusicHandle 5", "SetSoundVolume 200,7", "PlaySoundHandle 7,3,1"}));

    Platform::Recording::ClearCalls();
    PlayBgm(nullptr);
    EXPECT_EQ(SoundCalls(), Calls{"StopSoundHandle 7"});
    EXPECT_EQ(currentBgm.handle, -1);
    EXPECT_EQ(currentBgm.kind, 0);
}

TEST_F(SoundPlaybackTest, SameMusicTwiceOnlyReappliesTheVolume) {
    PlayBgm(&midiA);
    // A changed volume shows that the repeated call reads the setting again: 90, not 200.
    theApp->bgmVolume = 90;
    Platform::Recording::ClearCalls();

    PlayBgm(&midiA);
    EXPECT_EQ(SoundCalls(), Calls{"SetMusicVolume 90"});

    // Forgets midiA without a stop call, so the same check can be made for the sampled kind.
    currentBgm = SoundHandle{};
    PlayBgm(&sampled);
    Platform::Recording::ClearCalls();
    PlayBgm(&sampled);
    EXPECT_EQ(SoundCalls(), Calls{"SetSoundVolume 90,7"});
}

TEST_F(SoundPlaybackTest, SwitchingAwayAndBackRestartsTheFirstMusic) {
    PlayBgm(&midiA);
    PlayBgm(&midiB);
    PlayBgm(&midiA);
    // PlayBgm compares with the current music only. On the third call that is 6, so 5 counts as
    // new and starts again.
    EXPECT_EQ(SoundCalls(), (Calls{"SetMusicVolume 200", "PlayMusicHandle 5,3", "StopMusicHandle 5",
                                   "SetMusicVolume 200", "PlayMusicHandle 6,3", "StopMusicHandle 6",
                                   "SetMusicVolume 200", "PlayMusicHandle 5,3"}));
}

TEST_F(SoundPlaybackTest, MusicSwitchedOffStopsAndPlaysNothing) {
    PlayBgm(&midiA);
    theApp->bgmEnabled = false;
    Platform::Recording::ClearCalls();

    PlayBgm(&midiB);
    EXPECT_EQ(SoundCalls(), Calls{"StopMusicHandle 5"});
    EXPECT_EQ(currentBgm.handle, -1);
    EXPECT_EQ(currentBgm.kind, 0);

    PlayBgm(&midiB);
    // The log was not cleared since the check above, so this single entry is the earlier stop; the
    // second request added nothing.
    EXPECT_EQ(SoundCalls(), Calls{"StopMusicHandle 5"});
}

TEST_F(SoundPlaybackTest, UnloadedMusicStopsTheCurrentAndIsRemembered) {
    PlayBgm(&sampled);
    Platform::Recording::ClearCalls();
    const SoundHandle neverLoaded{-1, 0};

    PlayBgm(&neverLoaded);
    EXPECT_EQ(SoundCalls(), Calls{"StopSoundHandle 7"});
    EXPECT_EQ(currentBgm.handle, -1);
    EXPECT_EQ(currentBgm.kind, 0);
}

TEST_F(SoundPlaybackTest, RefreshFollowsTheCurrentKind) {
    RefreshBgmVolume();
    EXPECT_TRUE(SoundCalls().empty());

    // Setting currentBgm directly selects the kind without any play calls in the log.
    currentBgm = sampled;
    theApp->bgmVolume = 128;
    RefreshBgmVolume();
    currentBgm = midiA;
    RefreshBgmVolume();
    // Kind 0 sends nothing even with a handle of 9, so three refreshes leave two calls.
    currentBgm = SoundHandle{9, 0};
    RefreshBgmVolume();
    EXPECT_EQ(SoundCalls(), (Calls{"SetSoundVolume 128,7", "SetMusicVolume 128"}));
}

TEST_F(SoundPlaybackTest, EffectsPlayOnceAtTheEffectVolume) {
    EXPECT_EQ(PlaySe(&sampled), 0);
    EXPECT_EQ(SoundCalls(), (Calls{"SetSoundVolume 150,7", "PlaySoundHandle 7,1,1"}));

    Platform::Recording::ClearCalls();
    theApp->seEnabled = false;
    // Returns 0 although nothing was played, so the result does not tell whether an effect was
    // heard.
    EXPECT_EQ(PlaySe(&sampled), 0);
    EXPECT_TRUE(SoundCalls().empty());
}

TEST_F(SoundPlaybackTest, EffectLoadedAsMidiStaysSilent) {
    // Changes the working directory, which is what makes the relative Resource path below resolve
    // to the file just written.
    ResourceFixtures::ScratchDirectory dir;
    dir.Write("sound/bell02.mid", ResourceFixtures::MakeMidi());
    const int midiHandle = Platform::LoadMusicMem("Resource/sound/bell02.mid");
    ASSERT_NE(midiHandle, -1);
    const SoundHandle effect{midiHandle, 2};
    Platform::Recording::ClearCalls();

    PlaySe(&effect);
    // The kind is not looked at: the sampled-sound calls go out and the platform refuses them.
    EXPECT_EQ(SoundCalls(), (Calls{"SetSoundVolume 150," + std::to_string(midiHandle),
                                   "PlaySoundHandle " + std::to_string(midiHandle) + ",1,1"}));
    // Asked directly, because the calls recorded from PlaySe show what was sent but not that it
    // was refused. It comes after the list is compared, so it cannot add to it.
    EXPECT_EQ(Platform::PlaySoundHandle(midiHandle, Platform::PlayOnce, true), -1);
    EXPECT_TRUE(Platform::Recording::CallsNamed("PlayMusicHandle").empty());
}

}  // namespace
