// The limiter at the end of the mix: what stays under its ceiling passes untouched, what would
// pass it is held under it on every sample, both channels alike, and the gain comes back after.
#include "platform/sdl/OutputLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Platform::OutputLimiter;

// A stereo sine of `frames` frames at `amplitude`, the right channel at `rightShare` of the left.
std::vector<float> Sine(int frames, float amplitude, float rightShare = 1.0f) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * static_cast<float>(std::sin(i * 2.0 * M_PI * 440.0 / 44100.0));
        samples.push_back(v);
        samples.push_back(v * rightShare);
    }
    return samples;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0) {
    float peak = 0.0f;
    for (std::size_t i = from; i < samples.size(); ++i) peak = std::fmax(peak, std::fabs(samples[i]));
    return peak;
}

struct LoudCase {
    const char* what;
    float amplitude;
};

TEST(OutputLimiter, EverySampleOfALoudSumStaysUnderTheCeiling) {
    const LoudCase cases[] = {
        {"just over full scale (+0.5 dBFS)", 1.06f},
        {"a music chord and an effect together (+2.6 dBFS)", 1.35f},
        {"four times full scale", 4.0f},
        {"just over the ceiling", OutputLimiter::kCeiling * 1.01f},
    };
    for (const LoudCase& c : cases) {
        OutputLimiter limiter;
        std::vector<float> samples = Sine(4410, c.amplitude);
        limiter.Process(samples.data(), 4410, 2);
        EXPECT_LE(Peak(samples), OutputLimiter::kCeiling + 1e-6f) << c.what;
        EXPECT_LT(20.0 * std::log10(Peak(samples)), -1.0) << c.what << ": at most -1 dBFS";
        EXPECT_GT(Peak(samples), OutputLimiter::kCeiling * 0.95f) << c.what << ": held at the ceiling, not muted";
    }
}

TEST(OutputLimiter, SoundUnderTheCeilingPassesUnchanged) {
    OutputLimiter limiter;
    const std::vector<float> original = Sine(2000, 0.8f);
    std::vector<float> samples = original;
    limiter.Process(samples.data(), 2000, 2);
    EXPECT_EQ(samples, original);
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(OutputLimiter, BothChannelsAreTurnedDownAlike) {
    OutputLimiter limiter;
    const std::vector<float> original = Sine(1000, 2.0f, 0.25f);  // the right one alone would pass
    std::vector<float> samples = original;
    limiter.Process(samples.data(), 1000, 2);
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        if (original[i] == 0.0f) continue;
        EXPECT_NEAR(samples[i + 1] / samples[i], 0.25f, 1e-4f) << "frame " << i / 2;
    }
}

TEST(OutputLimiter, TheGainComesBackAfterALoudMomentAcrossBuffers) {
    OutputLimiter limiter;
    std::vector<float> loud = Sine(441, 2.0f);
    limiter.Process(loud.data(), 441, 2);
    EXPECT_LT(limiter.Gain(), 0.5f);
    // A second of quiet sound, given in the mixer's buffers of 1024 frames.
    std::vector<float> quiet = Sine(44100, 0.5f);
    for (int at = 0; at < 44100; at += 1024) {
        const int frames = at + 1024 <= 44100 ? 1024 : 44100 - at;
        limiter.Process(quiet.data() + 2 * at, frames, 2);
    }
    EXPECT_EQ(limiter.Gain(), 1.0f);
    EXPECT_NEAR(Peak(quiet, quiet.size() / 2), 0.5f, 1e-3f) << "the second half plays at its own level";
}

}  // namespace
