// The SDL_mixer backend on SDL's dummy and disk audio drivers.
#include <gtest/gtest.h>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlAudioTestHooks.h"
#include "platform/sdl/SdlBackends.h"
#include "support/TestMap.h"
#include "tests/platform/ImageFixtures.h"
#include "tests/platform/SoundBank.h"
#include "tests/platform/SoundFixtures.h"

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had) setenv(it->name.c_str(), it->value.c_str(), 1);
            else unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved { std::string name; bool had; std::string value; };
    std::vector<Saved> saved_;
};

// The samples of a raw file written by the disk driver from a float mixer, on the 16-bit scale
// (full scale 32768).
std::vector<double> FloatSamplesOn16BitScale(const std::vector<std::uint8_t>& bytes) {
    std::vector<double> samples(bytes.size() / sizeof(float));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float value = 0;
        std::memcpy(&value, bytes.data() + i * sizeof(float), sizeof value);
        samples[i] = 32768.0 * value;
    }
    return samples;
}

// Plays `tune` through SDL's disk driver at full music volume, in `playMode`; `whilePlaying` then
// drives the open backend (waits, pauses) before it ends. Returns what the driver wrote, as
// samples on the 16-bit scale; a tune that does not load is a failure and gives no samples.
std::vector<double> MusicThroughDisk(const char* name, const std::vector<std::uint8_t>& tune, int playMode,
                                     const std::function<void(Platform::AudioBackend&)>& whilePlaying) {
    const std::string output = PlatformTest::ScratchPath(name);
    TestSupport::TempFile midi(tune);
    {
        ScopedEnv env;
        env.Set("SDL_AUDIODRIVER", "disk");
        env.Set("SDL_DISKAUDIOFILE", output);
        auto audio = Platform::CreateSdlAudio(true);
        audio->Init();
        const int music = audio->LoadMusic(midi.CPath());
        EXPECT_GE(music, 0) << "the tune did not load";
        if (music < 0) return {};
        audio->SetMusicVolume(255);
        audio->PlayMusic(music, playMode);
        whilePlaying(*audio);
        audio->End();
    }
    std::vector<double> samples = FloatSamplesOn16BitScale(PlatformTest::ReadBytes(output));
    std::remove(output.c_str());
    return samples;
}

std::atomic<int> finishedCount{0};
std::atomic<int> lastFinished{-1};
void NoteFinished(int channel) {
    lastFinished = channel;
    ++finishedCount;
}

std::vector<int> PlayingChannels() {
    std::vector<int> playing;
    for (int ch = 0; ch < Platform::SdlTestHooks::MixerChannelCount(); ++ch) {
        if (Platform::SdlTestHooks::ChannelPlaying(ch)) playing.push_back(ch);
    }
    return playing;
}

// The one channel in `after` that was not in `before`.
int NewChannel(const std::vector<int>& before, const std::vector<int>& after) {
    for (int ch : after) {
        if (std::find(before.begin(), before.end(), ch) == before.end()) return ch;
    }
    return -1;
}

class SdlAudioOnDummy : public ::testing::Test {
protected:
    void SetUp() override {
        env_.Set("SDL_AUDIODRIVER", "dummy");
        audio_ = Platform::CreateSdlAudio(true);
        audio_->Init();
        int frequency = 0, channels = 0;
        bool nativeFloat32 = false;
        ASSERT_TRUE(Platform::SdlTestHooks::MixerOutput(frequency, channels, nativeFloat32)) << "the dummy device did not open";
    }
    void TearDown() override {
        Platform::SdlTestHooks::OnChannelEnd(nullptr);
        audio_->End();
    }

    ScopedEnv env_;
    std::unique_ptr<Platform::AudioBackend> audio_;
};

TEST_F(SdlAudioOnDummy, FourthPlayWithinTheLengthCutsOffTheFirst) {
    TestSupport::TempFile wav(PlatformTest::MakeToneWav(3000));
    const int handle = audio_->LoadSoundEffect(wav.CPath(), 3);
    ASSERT_GE(handle, 0);
    Platform::SdlTestHooks::OnChannelEnd(NoteFinished);
    finishedCount = 0;

    std::vector<int> used;
    for (int play = 0; play < 3; ++play) {
        const std::vector<int> before = PlayingChannels();
        ASSERT_EQ(audio_->PlaySound(handle, Platform::PlayOnce, true), 0);
        used.push_back(NewChannel(before, PlayingChannels()));
        ASSERT_GE(used.back(), 0) << "play " << play + 1 << " did not start";
    }
    EXPECT_EQ(PlayingChannels().size(), 3u) << "three plays of one sound overlap";
    EXPECT_EQ(finishedCount.load(), 0);

    ASSERT_EQ(audio_->PlaySound(handle, Platform::PlayOnce, true), 0);
    EXPECT_EQ(finishedCount.load(), 1) << "exactly one play was cut off";
    EXPECT_EQ(lastFinished.load(), used[0]) << "the first play is the one cut off";
    EXPECT_EQ(PlayingChannels().size(), 3u);

    audio_->StopSound(handle);
    EXPECT_TRUE(PlayingChannels().empty());
}

TEST_F(SdlAudioOnDummy, VolumeGoesToEveryBufferAndOnlySampledSoundsPlay) {
    TestSupport::TempFile wav(PlatformTest::MakeToneWav(2000));
    TestSupport::TempFile midi(PlatformTest::MakeChordMidi());
    const int first = audio_->LoadSoundEffect(wav.CPath(), 3);
    const int second = audio_->LoadSoundEffect(wav.CPath(), 3);
    const int music = audio_->LoadMusic(midi.CPath());
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_GE(music, 0);
    ASSERT_EQ(Platform::SdlTestHooks::MixerChannelCount(), 6) << "three buffers for each sound";

    ASSERT_EQ(audio_->PlaySound(first, Platform::PlayLoop, true), 0);
    audio_->SetSoundVolume(128, first);  // while playing
    audio_->SetSoundVolume(1, second);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(Platform::SdlTestHooks::ChannelVolume(ch), 91) << "channel " << ch;
    for (int ch = 3; ch < 6; ++ch) EXPECT_EQ(Platform::SdlTestHooks::ChannelVolume(ch), 8) << "channel " << ch;
    audio_->SetSoundVolume(0, first);
    EXPECT_EQ(Platform::SdlTestHooks::ChannelVolume(0), 0);

    EXPECT_EQ(audio_->PlaySound(music, Platform::PlayOnce, true), -1);
    EXPECT_EQ(audio_->PlaySound(-1, Platform::PlayOnce, true), -1);
    EXPECT_EQ(audio_->PlaySound(99, Platform::PlayOnce, true), -1);
    EXPECT_EQ(audio_->LoadSoundEffect(midi.CPath(), 3), -1) << "MIDI is not a sound effect";
    EXPECT_EQ(audio_->LoadMusic(wav.CPath()), -1) << "WAV is not MIDI music";
}

TEST(SdlAudioWithoutDevice, LoadsStillSucceedAndEverythingIsSilent) {
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    TestSupport::TempFile wav(PlatformTest::MakeToneWav(100));
    TestSupport::TempFile midi(PlatformTest::MakeChordMidi());
    auto audio = Platform::CreateSdlAudio(true);
    ::testing::internal::CaptureStderr();
    audio->Init();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no sound device"), std::string::npos) << said;

    const int effect = audio->LoadSoundEffect(wav.CPath(), 3);
    const int music = audio->LoadMusic(midi.CPath());
    EXPECT_GE(effect, 0);
    EXPECT_GE(music, 0);
    EXPECT_EQ(audio->PlaySound(effect, Platform::PlayOnce, true), 0);
    EXPECT_EQ(audio->PlaySound(music, Platform::PlayOnce, true), -1);
    audio->SetSoundVolume(200, effect);
    audio->PlayMusic(music, Platform::PlayLoop);
    audio->SetMusicVolume(100);
    audio->StopMusic(music);
    audio->StopSound(effect);
    audio->End();
}

// Renders a short tune through FluidSynth into SDL's disk driver and checks that it is audible.
TEST(SdlAudioMidi, MusicRendersAudibleOutput) {
    if (!PlatformTest::SoundBankInstalled()) GTEST_SKIP() << PlatformTest::kNoSoundBank;
    const std::string bank = Platform::SdlAudioDetail::FindSoundFont();
    const std::vector<double> all =
        MusicThroughDisk("midi.raw", PlatformTest::MakeChordMidi(), Platform::PlayOnce, [](Platform::AudioBackend&) {
            int frequency = 0, channels = 0;
            bool nativeFloat32 = false;
            ASSERT_TRUE(Platform::SdlTestHooks::MixerOutput(frequency, channels, nativeFloat32));
            ASSERT_TRUE(nativeFloat32) << "the music's level curve needs float samples";
            ASSERT_EQ(channels, 2);
            std::this_thread::sleep_for(std::chrono::milliseconds(1800));
        });
    ASSERT_GT(all.size(), 44100u * 2 / 2) << "less than half a second was rendered";
    double peak = 0;
    double sumSquares = 0;
    const std::size_t samples = all.size();
    for (double sample : all) {
        peak = std::max(peak, std::abs(sample));
        sumSquares += sample * sample;
    }
    const double rms = std::sqrt(sumSquares / static_cast<double>(samples));
    std::cout << "MIDI through " << (bank.empty() ? "SDL_SOUNDFONTS" : bank) << ": " << samples / 2
              << " frames, peak " << peak << ", RMS " << rms << "\n";
    RecordProperty("peak", static_cast<int>(peak));
    RecordProperty("rms", static_cast<int>(rms));
    EXPECT_GT(peak, 1000) << "the music is (nearly) silent";
    EXPECT_GT(rms, 50.0);
}

// Looping music is started again each time it has ended (the synthesiser's player is asked to
// play it once): rendered through the disk driver, a tune of a short note and a rest, looped
// for 2.5 s, shows a fresh note every half second.
TEST(SdlAudioMidi, LoopingMusicStartsAgainAfterItsPlayingTime) {
    if (!PlatformTest::SoundBankInstalled()) GTEST_SKIP() << PlatformTest::kNoSoundBank;
    // A note of 12 ticks, then nothing until tick 96: half a second at 96 ticks a beat.
    const std::vector<std::uint8_t> tune = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                            'M', 'T', 'r', 'k', 0, 0, 0, 15,
                                            0x00, 0xC0, 0x00, 0x00, 0x90, 72, 127, 12, 0x80, 72, 0, 84, 0xFF, 0x2F, 0x00};
    const std::vector<double> samples =
        MusicThroughDisk("midi-loop.raw", tune, Platform::PlayLoop, [](Platform::AudioBackend&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the player is built meanwhile
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        });
    // Loudness of every 10 ms; a note starts where it jumps above four times the quietest of
    // the 100 ms before.
    const std::size_t window = 441 * 2;  // samples (stereo)
    std::vector<double> loudness;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (std::size_t i = 0; i < window; ++i) sum += samples[at + i] * samples[at + i];
        loudness.push_back(std::sqrt(sum / window));
    }
    int notes = 0;
    for (std::size_t i = 10; i < loudness.size(); ++i) {
        const double quietest = *std::min_element(loudness.begin() + static_cast<long>(i) - 10, loudness.begin() + static_cast<long>(i));
        if (loudness[i] > 200 && loudness[i] > 4 * quietest + 50 && loudness[i - 1] <= 4 * quietest + 50) ++notes;
    }
    std::cout << loudness.size() * 10 << " ms rendered, " << notes << " notes heard\n";
    EXPECT_GE(notes, 3) << "the tune was not started again";
}

// Pausing everything pauses the music too (the mixer's own pause does not reach music we render
// ourselves): rendered through the disk driver, the looping chord tune has a gap of exact
// silence while paused, and sounds again afterwards.
TEST(SdlAudioMidi, PausingEverythingPausesTheMusic) {
    if (!PlatformTest::SoundBankInstalled()) GTEST_SKIP() << PlatformTest::kNoSoundBank;
    const std::vector<double> samples =
        MusicThroughDisk("midi-pause.raw", PlatformTest::MakeChordMidi(), Platform::PlayLoop,
                         [](Platform::AudioBackend& audio) {
                             std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the sound bank is read meanwhile
                             audio.PauseAll(true);
                             std::this_thread::sleep_for(std::chrono::milliseconds(700));
                             audio.PauseAll(false);
                             std::this_thread::sleep_for(std::chrono::milliseconds(600));
                         });
    const auto firstSound = std::find_if(samples.begin(), samples.end(), [](double s) { return s != 0.0; });
    ASSERT_NE(firstSound, samples.end()) << "the music never sounded";
    // The longest run of exact zeros after the music began, and whether sound follows it.
    std::size_t longest = 0, run = 0;
    bool soundAfterLongest = false;
    for (auto it = firstSound; it != samples.end(); ++it) {
        if (*it == 0.0) {
            ++run;
            continue;
        }
        if (run > longest) {
            longest = run;
            soundAfterLongest = true;
        }
        run = 0;
    }
    const double gapSeconds = static_cast<double>(longest) / 2 / 44100;
    std::cout << "longest silence while playing: " << gapSeconds << " s\n";
    EXPECT_GT(gapSeconds, 0.5) << "the music went on while paused";
    EXPECT_LT(gapSeconds, 0.9);
    EXPECT_TRUE(soundAfterLongest) << "the music did not go on after the pause";
}

}  // namespace
