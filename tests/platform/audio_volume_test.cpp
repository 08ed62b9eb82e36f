// The two volume curves: sampled sounds on 10 * log10(v / 255) dB, MIDI linear in decibels.
#include <gtest/gtest.h>

#include "platform/sdl/SdlAudioVolume.h"

namespace {

namespace Volume = Platform::AudioVolume;

// Table tests pin both curves at their ends, beyond their range and at a few points between, then
// follow each level through MixerVolume to the mixer step it becomes. Levels are hundredths of a
// decibel from -10000 to 0, and mixer steps run from 0 to kMixerFull. A closing sweep checks the
// level-to-step conversion by itself.
TEST(AudioVolume, SoundEffectCurve) {
    struct Case { int volume, level, mixer; };
    const Case cases[] = {
        {-5, -10000, 0}, {0, -10000, 0},  // silence
        {1, -2406, 8},                    // about -24 dB
        {128, -299, 91},                  // about -3 dB
        {254, -1, 128}, {255, 0, 128}, {300, 0, 128},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Volume::SoundLevel(c.volume), c.level) << "volume " << c.volume;
        EXPECT_EQ(Volume::MixerVolume(Volume::SoundLevel(c.volume)), c.mixer) << "volume " << c.volume;
    }
}

TEST(AudioVolume, MusicCurve) {
    struct Case { int volume, level, mixer; };
    // The levels fit v * 10000 / 256 - 10000 in whole numbers: 200 gives 7812 - 10000 = -2188.
    const Case cases[] = {
        {-5, -10000, 0}, {0, -10000, 0},
        {1, -9961, 0},
        {128, -5000, 0},   // -50 dB is below the mixer's smallest step
        {200, -2188, 10},
        {254, -79, 117},
        {255, 0, 128},     // exactly the engine's full level, not -40
        {300, 0, 128},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Volume::MusicLevel(c.volume), c.level) << "volume " << c.volume;
        EXPECT_EQ(Volume::MixerVolume(Volume::MusicLevel(c.volume)), c.mixer) << "volume " << c.volume;
    }
}

TEST(AudioVolume, MixerScaleIsMonotonic) {
    int previous = 0;
    for (int level = -10000; level <= 0; level += 7) {
        const int mixer = Volume::MixerVolume(level);
        ASSERT_GE(mixer, previous) << "level " << level;
        ASSERT_LE(mixer, Volume::kMixerFull);
        previous = mixer;
    }
    // Steps of 7 from -10000 stop at -4, so level 0 needs its own check.
    EXPECT_GE(Volume::MixerVolume(0), previous);
    EXPECT_EQ(Volume::MixerVolume(0), Volume::kMixerFull);
}

}  // namespace
