// The music we render ourselves: its gain on the level curve, its samples in the device's
// format, and what the players render at each volume, when a tune ends and when it is paused.
// The players here are detached from the mixer: the test renders, buffer by buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/MusicSamples.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlAudioMidi.h"
#include "platform/sdl/SdlAudioVolume.h"
#include "tests/platform/SoundBank.h"
#include "tests/platform/SoundFixtures.h"

namespace {

namespace Volume = Platform::AudioVolume;
namespace Samples = Platform::MusicSamples;
using Bytes = std::vector<std::uint8_t>;

double Decibels(double ratio) { return 20.0 * std::log10(ratio); }

TEST(MusicGain, FollowsTheLevelCurveInDecibels) {
    struct Case { int volume; double decibels; };
    // MusicLevel: linear in decibels, 100 dB over 256 steps, full level at 255.
    const Case cases[] = {
        {1, -99.61}, {64, -75.00}, {128, -50.00}, {132, -48.44}, {133, -48.05},
        {200, -21.88}, {254, -0.79}, {255, 0.0},
    };
    for (const Case& c : cases) {
        const float gain = Volume::MusicGain(Volume::MusicLevel(c.volume));
        ASSERT_GT(gain, 0.0f) << "volume " << c.volume << " must be audible";
        EXPECT_NEAR(Decibels(gain), c.decibels, 0.005) << "volume " << c.volume;
        EXPECT_NEAR(Decibels(gain), Volume::MusicLevel(c.volume) / 100.0, 1e-4) << "volume " << c.volume;
    }
    EXPECT_EQ(Volume::MusicGain(Volume::MusicLevel(0)), 0.0f) << "v = 0 is silence, exactly";
    EXPECT_EQ(Volume::MusicGain(Volume::MusicLevel(255)), 1.0f);
    EXPECT_EQ(Volume::MusicGain(-20000), 0.0f);
    // Every step up is louder: no two settings share a gain (the mixer's 0..128 scale had 133 of them silent).
    for (int v = 1; v < 255; ++v) {
        ASSERT_LT(Volume::MusicGain(Volume::MusicLevel(v)), Volume::MusicGain(Volume::MusicLevel(v + 1))) << v;
    }
}

TEST(MusicSamples, WrittenInTheDeviceFormatAndClamped) {
    const float source[] = {0.5f, -0.25f, 2.0f, -3.0f, 0.0f, 1.0f};  // three stereo frames
    struct Case {
        const char* name;
        Samples::Output output;
        float gain;
        std::vector<double> expected;  // per output sample, on the format's own scale
    };
    const Case cases[] = {
        {"float stereo", {44100, Samples::Format::Float32, 2}, 1.0f, {0.5, -0.25, 1.0, -1.0, 0.0, 1.0}},
        {"float stereo at half", {44100, Samples::Format::Float32, 2}, 0.5f, {0.25, -0.125, 1.0, -1.0, 0.0, 0.5}},
        {"float mono", {44100, Samples::Format::Float32, 1}, 1.0f, {0.125, -0.5, 0.5}},
        {"16-bit stereo", {48000, Samples::Format::Signed16, 2}, 1.0f, {16384, -8192, 32767, -32767, 0, 32767}},
        {"16-bit mono at a tenth", {22050, Samples::Format::Signed16, 1}, 0.1f, {410, -1638, 1638}},
        {"float, four channels", {44100, Samples::Format::Float32, 4}, 1.0f,
         {0.5, -0.25, 0, 0, 1.0, -1.0, 0, 0, 0.0, 1.0, 0, 0}},
        {"silence", {44100, Samples::Format::Signed16, 2}, 0.0f, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const int frameBytes = Samples::BytesPerFrame(c.output);
        ASSERT_EQ(static_cast<std::size_t>(frameBytes) * 3,
                  c.expected.size() * (c.output.format == Samples::Format::Float32 ? 4 : 2)) << c.name;
        Bytes out(static_cast<std::size_t>(frameBytes) * 3 + 1, 0xAB);
        Samples::Write(source, 3, c.gain, c.output, out.data());
        EXPECT_EQ(out.back(), 0xAB) << c.name << ": wrote past its frames";
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            double value = 0;
            if (c.output.format == Samples::Format::Float32) {
                float f = 0;
                std::memcpy(&f, out.data() + 4 * i, 4);
                value = f;
            } else {
                std::int16_t v = 0;
                std::memcpy(&v, out.data() + 2 * i, 2);
                value = v;
            }
            EXPECT_NEAR(value, c.expected[i], 1e-6) << c.name << ", sample " << i;
        }
    }
}

constexpr Samples::Output kFloatStereo{44100, Samples::Format::Float32, 2};
constexpr int kBufferFrames = 1024;

// Renders `seconds` of `players` in buffers of the mixer's size, as float stereo samples; a
// looping tune that has ended is started again before the next buffer.
std::vector<float> RenderSeconds(Platform::SdlAudioDetail::MidiPlayers& players, double seconds) {
    const int buffers = static_cast<int>(std::ceil(seconds * kFloatStereo.frequency / kBufferFrames));
    std::vector<float> out(static_cast<std::size_t>(buffers) * kBufferFrames * 2);
    for (int b = 0; b < buffers; ++b) {
        players.Render(reinterpret_cast<std::uint8_t*>(out.data() + static_cast<std::size_t>(b) * kBufferFrames * 2),
                       kBufferFrames * 2 * static_cast<int>(sizeof(float)));
        players.WaitUntilRestarted();
    }
    return out;
}

double Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The chord tune rendered for 1.5 s at a volume, on a synthesiser of its own. It is asked to
// play, and its volume set, while the sound bank is still being read: both apply once it is.
std::vector<float> ChordAt(int volume) {
    Platform::SdlAudioDetail::MidiPlayers players(kFloatStereo);
    const int piece = players.Add(PlatformTest::MakeChordMidi());
    players.Play(piece, false);
    players.SetLevel(Volume::MusicLevel(volume));
    players.WaitUntilBuilt();
    EXPECT_EQ(players.Starts(), 1) << "asked for before the synthesiser was ready";
    return RenderSeconds(players, 1.5);
}

TEST(MidiRender, EveryVolumeFollowsTheCurve) {
    if (!PlatformTest::SoundBankInstalled()) GTEST_SKIP() << PlatformTest::kNoSoundBank;
    const std::vector<float> full = ChordAt(255);
    const double fullRms = Rms(full);
    ASSERT_GT(fullRms, 0.01) << "the tune is (nearly) silent at full volume";
    struct Case { int volume; double decibels; };
    const Case cases[] = {{128, -50.0}, {132, -48.44}, {200, -21.88}};
    for (const Case& c : cases) {
        const std::vector<float> quieter = ChordAt(c.volume);
        ASSERT_EQ(quieter.size(), full.size());
        EXPECT_NEAR(Decibels(Rms(quieter) / fullRms), c.decibels, 0.1) << "volume " << c.volume;
    }
    const std::vector<float> silent = ChordAt(0);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float s) { return s == 0.0f; })) << "v = 0 is silence";
}

// Notes heard in float stereo samples: the loudness of every 10 ms jumps above four times the
// quietest of the 100 ms before.
int NotesHeard(const std::vector<float>& samples) {
    const std::size_t window = 441 * 2;
    std::vector<double> loudness;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        loudness.push_back(Rms(std::vector<float>(samples.begin() + static_cast<long>(at),
                                                  samples.begin() + static_cast<long>(at + window))));
    }
    int notes = 0;
    for (std::size_t i = 0; i < loudness.size(); ++i) {
        const std::size_t from = i >= 10 ? i - 10 : 0;
        const double quietest = i == 0 ? 0.0 : *std::min_element(loudness.begin() + static_cast<long>(from),
                                                                  loudness.begin() + static_cast<long>(i));
        const bool loud = loudness[i] > 0.005 && loudness[i] > 4 * quietest + 0.001;
        const bool wasLoud = i > 0 && loudness[i - 1] > 4 * quietest + 0.001;
        if (loud && !wasLoud) ++notes;
    }
    return notes;
}

// A note of 12 ticks, then nothing until tick 96: half a second at 96 ticks a beat.
Bytes ShortNoteTune() {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 15,
            0x00, 0xC0, 0x00, 0x00, 0x90, 72, 127, 12, 0x80, 72, 0, 84, 0xFF, 0x2F, 0x00};
}

TEST(MidiRender, ALoopingTuneStartsAgainAfterItsEndAndATuneOfNoTimeCannotSpin) {
    if (!PlatformTest::SoundBankInstalled()) GTEST_SKIP() << PlatformTest::kNoSoundBank;
    const Bytes nothing = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96,
                           'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00,
                           'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00};
    struct Case {
        const char* name;
        Bytes tune;
        bool loop;
        int fewestStarts, mostStarts;  // in 2.5 s rendered
        int notes;
    };
    const Case cases[] = {
        {"half a second, looping", ShortNoteTune(), true, 5, 5, 5},
        {"half a second, once", ShortNoteTune(), false, 1, 1, 1},
        // At most once per kMinTuneSeconds (0.1 s) of rendered sound, each start up to a buffer late.
        {"no time, looping", nothing, true, 20, 25, 0},
    };
    for (const Case& c : cases) {
        Platform::SdlAudioDetail::MidiPlayers players(kFloatStereo);
        const int piece = players.Add(c.tune);
        players.WaitUntilBuilt();
        players.Play(piece, c.loop);
        const std::vector<float> out = RenderSeconds(players, 2.5);
        EXPECT_GE(players.Starts(), c.fewestStarts) << c.name;
        EXPECT_LE(players.Starts(), c.mostStarts) << c.name;
        EXPECT_EQ(players.IsPlaying(), c.loop) << c.name;
        EXPECT_EQ(NotesHeard(out), c.notes) << c.name;
        players.Halt();
        EXPECT_FALSE(players.IsPlaying()) << c.name;
        const std::vector<float> afterHalt = RenderSeconds(players, 0.2);
        EXPECT_TRUE(std::all_of(afterHalt.begin(), afterHalt.end(), [](float s) { return s == 0.0f; }))
            << c.name << ": sound after Halt";
    }
}

TEST(MidiRender, APausedTuneStandsStillAndGoesOnWhereItStopped) {
    if (!PlatformTest::SoundBankInstalled()) GTEST_SKIP() << PlatformTest::kNoSoundBank;
    Platform::SdlAudioDetail::MidiPlayers straight(kFloatStereo);
    Platform::SdlAudioDetail::MidiPlayers paused(kFloatStereo);
    for (auto* players : {&straight, &paused}) {
        const int piece = players->Add(PlatformTest::MakeChordMidi());
        players->WaitUntilBuilt();
        players->Play(piece, false);
    }
    const std::vector<float> expected = RenderSeconds(straight, 1.0);
    std::vector<float> heard = RenderSeconds(paused, 0.5);
    paused.SetPaused(true);
    const std::vector<float> duringPause = RenderSeconds(paused, 0.3);
    paused.SetPaused(false);
    const std::vector<float> rest = RenderSeconds(paused, 0.5);
    heard.insert(heard.end(), rest.begin(), rest.end());
    EXPECT_TRUE(std::all_of(duringPause.begin(), duringPause.end(), [](float s) { return s == 0.0f; }));
    ASSERT_GE(heard.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), heard.begin()))
        << "the tune went on while paused, or did not go on where it stopped";
}

}  // namespace
