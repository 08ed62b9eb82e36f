// The volume sliders: every step 3 dB from the next as played, silent at 0, full at the top, on
// the game's own volume values; values between steps (written by hand) move to the next step.
#include "framework/VolumeSteps.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/SdlAudioVolume.h"

namespace {

namespace Steps = Framework::VolumeSteps;
using Steps::Curve;

int LevelOf(Curve curve, int volume) {
    return curve == Curve::Music ? Platform::AudioVolume::MusicLevel(volume) : Platform::AudioVolume::SoundLevel(volume);
}

struct StepRow {
    int step;
    int music;    // BgmVolume
    int effects;  // SeVolume
};

// The values the sliders write, step by step.
constexpr StepRow Table[] = {
    {0, 0, 0},     {1, 195, 1},   {2, 202, 2},    {3, 210, 4},   {4, 218, 8},
    {5, 225, 16},  {6, 233, 32},  {7, 241, 64},   {8, 248, 128}, {9, 255, 255},
};

TEST(VolumeSteps, EachStepHasItsValueOnBothCurves) {
    for (const StepRow& row : Table) {
        EXPECT_EQ(Steps::Volume(Curve::Music, row.step), row.music) << "step " << row.step;
        EXPECT_EQ(Steps::Volume(Curve::Effects, row.step), row.effects) << "step " << row.step;
        EXPECT_EQ(Steps::NearestStep(Curve::Music, row.music), row.step);
        EXPECT_EQ(Steps::NearestStep(Curve::Effects, row.effects), row.step);
    }
}

TEST(VolumeSteps, StepsAreThreeDecibelsApartAsPlayedAndSilentAtZero) {
    for (Curve curve : {Curve::Music, Curve::Effects}) {
        EXPECT_EQ(LevelOf(curve, Steps::Volume(curve, 0)), Platform::AudioVolume::kSilence);
        EXPECT_EQ(LevelOf(curve, Steps::Volume(curve, Steps::Top)), 0);
        for (int step = 2; step <= Steps::Top; ++step) {
            const int apart = LevelOf(curve, Steps::Volume(curve, step)) - LevelOf(curve, Steps::Volume(curve, step - 1));
            EXPECT_LE(std::abs(apart - 300), 30) << "between steps " << step - 1 << " and " << step << ": "
                                                 << apart / 100.0 << " dB";
        }
    }
}

struct MoveCase {
    Curve curve;
    int from;
    int down, up;  // the values one step down and up
};

TEST(VolumeSteps, LeftAndRightGoToTheNextStepFromAnyValue) {
    const MoveCase cases[] = {
        {Curve::Music, 255, 248, 255},   // at the top it stays
        {Curve::Music, 0, 0, 195},       // from silence to the lowest step
        {Curve::Music, 200, 195, 202},   // between two steps, as a hand-written value may be
        {Curve::Music, 100, 0, 195},     // under the lowest step (about -61 dB)
        {Curve::Effects, 150, 128, 255},
        {Curve::Effects, 128, 64, 255},
        {Curve::Effects, 1, 0, 2},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(Steps::StepDown(c.curve, c.from), c.down) << c.from;
        EXPECT_EQ(Steps::StepUp(c.curve, c.from), c.up) << c.from;
    }
}

TEST(VolumeSteps, TheLabelSaysHowLoudTheValuePlays) {
    EXPECT_EQ(Steps::PlayedDecibels(Curve::Music, 255), 0);
    EXPECT_EQ(Steps::PlayedDecibels(Curve::Music, 248), -3);
    EXPECT_EQ(Steps::PlayedDecibels(Curve::Music, 200), -22);
    EXPECT_EQ(Steps::PlayedDecibels(Curve::Effects, 128), -3);
    EXPECT_EQ(Steps::PlayedDecibels(Curve::Effects, 1), -24);
}

}  // namespace
