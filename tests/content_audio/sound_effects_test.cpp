// The sound effects written by sfxgen: valid files, the right lengths, even loudness,
// headroom, no clicks, and the same bytes on every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content_audio/ContentFiles.h"
#include "content_audio/WavReader.h"

namespace {

using ContentTest::ParseWav;
using ContentTest::ReadBytes;
using ContentTest::ResourceFile;

struct EffectCase {
    const char* name;
    double seconds;  // intended length
};

const EffectCase Effects[] = {
    {"bom27_a", 0.80},   // explosion
    {"bell02", 0.80},    // bell
    {"swing32", 0.25},   // whoosh
    {"cursor18", 0.06},  // cursor tick
    {"cursor33", 0.30},  // confirm chime
    {"timeloss", 0.12},  // the clock running out in a blast (loaded apart from the tables)
};

// The floor keeps log10 away from zero: digital silence comes out as -180 dB instead of minus
// infinity.
double Db(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9)); }

// Widening to int before abs lets -32768 become 32768, which reads as exactly 0 dBFS.
double PeakDb(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return Db(peak / 32768.0);
}

// RMS of the loudest 50 ms stretch, the measure the effects are levelled by.
double LoudestWindowDb(const std::vector<std::int16_t>& s) {
    // 50 ms is 2205 samples; a shorter effect is measured whole.
    const std::size_t window = std::min<std::size_t>(44100 / 20, s.size());
    double best = 0.0;
    // The window moves 64 samples (about 1.5 ms) at a time: 2646 samples, or 0.06 s, give seven
    // starts, 0 to 384.
    for (std::size_t start = 0; start + window <= s.size(); start += 64) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) sum += static_cast<double>(s[i]) * s[i];
        // Every window has the same length, so comparing sums of squares is enough; the mean and
        // root are taken once, at the end.
        best = std::max(best, sum);
    }
    return Db(std::sqrt(best / static_cast<double>(window)) / 32768.0);
}

class SoundEffect : public ::testing::TestWithParam<EffectCase> {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on a parsed
    // file.
    void SetUp() override {
        auto path = ResourceFile(std::string("sound/") + GetParam().name + ".wav");
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " missing: build the sound_effects target";
        wav = ParseWav(ReadBytes(path));
        ASSERT_EQ(wav.problem, "");
    }
    ContentTest::WavInfo wav;
};

TEST_P(SoundEffect, IsMono16BitPcmAt44100WithItsLength) {
    EXPECT_EQ(wav.formatTag, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(wav.sampleRate, 44100);
    double seconds = static_cast<double>(wav.samples.size()) / 44100.0;
    // The tolerance is about 220 samples either way.
    EXPECT_NEAR(seconds, GetParam().seconds, 0.005);
}

TEST_P(SoundEffect, PeaksBelowMinusThreeDecibelsAndIsClearlyAudible) {
    double peak = PeakDb(wav.samples);
    // With the 0.1 dB of slack, the largest sample must stay under about 23,470 of 32768.
    EXPECT_LT(peak, -3.0 + 0.1);
    EXPECT_GT(peak, -12.0);
}

TEST_P(SoundEffect, StartsAndEndsAtSilenceWithoutAJump) {
    const auto& s = wav.samples;
    // Makes front() and back() valid and keeps both 44-sample stretches below inside the data.
    ASSERT_GT(s.size(), 200u);
    EXPECT_LE(std::abs(static_cast<int>(s.front())), 64);
    EXPECT_LE(std::abs(static_cast<int>(s.back())), 64);
    // The fades keep the first and last millisecond from stepping hard between samples.
    for (std::size_t i = 1; i < 44; ++i) {
        EXPECT_LE(std::abs(s[i] - s[i - 1]), 4000) << "at sample " << i;
        // Counts back from the end: i = 1 compares the last sample with the one before it.
        std::size_t j = s.size() - i;
        EXPECT_LE(std::abs(s[j] - s[j - 1]), 4000) << "at sample " << j;
    }
}

// The licence rides along in a LIST/INFO chunk after the samples (ICOP, length, text, NUL).
TEST_P(SoundEffect, CarriesTheContentLicence) {
    const auto bytes = ReadBytes(ResourceFile(std::string("sound/") + GetParam().name + ".wav"));
    // Text plus NUL, rounded up to an even size: 71 characters give 72, and 72 would give 74.
    const std::uint32_t length = static_cast<std::uint32_t>(ContentTest::ContentNotice.size() + 1 + 1) & ~1u;
    // The size is a little-endian 32-bit number with only its low byte filled in, which holds for
    // lengths under 256.
    const std::vector<std::uint8_t> header = {'I', 'C', 'O', 'P', static_cast<std::uint8_t>(length), 0, 0, 0};
    EXPECT_TRUE(ContentTest::HoldsAfter(bytes, header, ContentTest::ContentNotice));
    EXPECT_TRUE(ContentTest::HoldsAfter(bytes, {}, "LIST"));
}

INSTANTIATE_TEST_SUITE_P(AllEffects, SoundEffect, ::testing::ValuesIn(Effects),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SoundEffects, AreLevelledToTheSameLoudness) {
    // Both starting values lie outside what can be measured (0 dBFS at most, -180 at least), so
    // the first effect replaces them.
    double quietest = 0.0, loudest = -200.0;
    for (const auto& effect : Effects) {
        auto wav = ParseWav(ReadBytes(ResourceFile(std::string("sound/") + effect.name + ".wav")));
        ASSERT_EQ(wav.problem, "") << effect.name;
        double level = LoudestWindowDb(wav.samples);
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    EXPECT_LT(loudest - quietest, 3.0) << "loudest " << loudest << " dBFS, quietest " << quietest << " dBFS";
}

// Every sound effect of content/manifest.def has its intended length here, in the same order.
TEST(SoundEffects, AreTheRowsOfTheContentList) {
    std::vector<std::string> listed, checked;
// Including the manifest with these macros defined turns each sound row into a push_back of its
// name, in manifest order.
#define TW_SOUND(name) listed.push_back(#name);
#define TW_LATE_SOUND(handle, name) listed.push_back(#name);
#include "content/manifest.def"
    for (const auto& effect : Effects) checked.push_back(effect.name);
    EXPECT_EQ(checked, listed);
}

// Two runs of sfxgen on the recipes give exactly the files the build made.
TEST(SoundEffects, AreTheSameOnEveryBuild) {
    ContentTest::ScratchFolder out;
    std::string command = ContentTest::Quoted(ContentTest::ToolPath("sfxgen")) + " -o " + ContentTest::Quoted(out.path);
    for (const auto& effect : Effects)
        command += " " + ContentTest::Quoted(ContentTest::ContentSource(std::string("sounds/") + effect.name + ".sfx"));
    auto run = ContentTest::Run(command);
    // Stops here if the tool failed, so its own output is reported rather than a list of differing
    // files.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const auto& effect : Effects) {
        std::string file = std::string(effect.name) + ".wav";
        EXPECT_EQ(ReadBytes(out.path / file), ReadBytes(ResourceFile("sound/" + file))) << file;
    }
}

struct BadRecipe {
    const char* label;
    const char* text;
    const char* message;  // expected in the output, after "file:line: "
};

// Each message starts with the colon that follows the recipe's path, which ties it to the right
// line; complaints about the whole recipe carry no line number.
const BadRecipe BadRecipes[] = {
    {"unknown_setting", "name x\nlength 0.1\nwobble 3\nlayer sine\n", ":3: unknown setting 'wobble'"},
    {"unknown_wave", "name x\nlayer organ\n", ":2: 'layer' takes one of"},
    {"not_a_number", "name x\nlayer sine\n  freq high\n", ":3: 'freq' takes one or two frequencies"},
    {"no_layer", "name x\nlength 0.2\n", ": no layer given"},
    {"no_name", "layer sine\n", ": no 'name' given"},
};

class SfxgenRejects : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(SfxgenRejects, WithFileAndLineAndNoOutput) {
    ContentTest::ScratchFolder folder;
    auto recipe = folder.Write("bad.sfx", GetParam().text);
    auto run = ContentTest::Run(ContentTest::Quoted(ContentTest::ToolPath("sfxgen")) + " -o " +
                                ContentTest::Quoted(folder.path / "out") + " " + ContentTest::Quoted(recipe));
    EXPECT_NE(run.exitCode, 0);
    // A crash would also give a nonzero exit code; the message shows that the recipe was refused
    // for the expected reason.
    EXPECT_NE(run.output.find(recipe.string() + GetParam().message), std::string::npos) << run.output;
    // The recipes that give a name all use x, hence the file looked for.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "out" / "x.wav"));
}

INSTANTIATE_TEST_SUITE_P(BadRecipes, SfxgenRejects, ::testing::ValuesIn(BadRecipes),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
