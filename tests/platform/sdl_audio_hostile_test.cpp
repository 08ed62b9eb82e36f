// Sound files that look like WAV or MP3 but cannot be decoded: the load fails cleanly, leaves
// nothing behind (the sanitizer run checks for leaks) and the backend goes on loading.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "platform/Platform.h"
#include "platform/SoundFiles.h"
#include "platform/sdl/SdlBackends.h"
#include "support/TestMap.h"
#include "tests/platform/SoundFixtures.h"

namespace {

struct HostileSound {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

std::vector<HostileSound> HostileSounds() {
    std::vector<std::uint8_t> truncatedWav = PlatformTest::MakeToneWav(50);
    truncatedWav.resize(40);  // inside the format chunk
    return {
        {"id3 tag header alone", {'I', 'D', '3', 0, 0, 0, 0, 0, 0, 0}},
        {"id3 tag announcing more than there is", {'I', 'D', '3', 3, 0, 0, 0, 0, 0x7F, 0x7F, 1, 2}},
        {"mpeg frame sync alone", {0xFF, 0xFB}},
        {"mpeg frame header without data", {0xFF, 0xFB, 0x90, 0x64}},
        {"wav cut inside its format chunk", truncatedWav},
        {"riff wave without chunks", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
    };
}

class SdlAudioOnDummyDevice : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = Platform::CreateSdlAudio(true);
        audio_->Init();
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the dummy device did not open";
    }
    void TearDown() override { audio_->End(); }

    std::unique_ptr<Platform::AudioBackend> audio_;
};

class SdlAudioHostileFiles : public SdlAudioOnDummyDevice, public ::testing::WithParamInterface<HostileSound> {};

TEST_P(SdlAudioHostileFiles, LoadFailsAndTheNextSoundStillLoads) {
    TestSupport::TempFile hostile(GetParam().bytes);
    EXPECT_EQ(-1, audio_->LoadSoundEffect(hostile.CPath(), 3));
    TestSupport::TempFile good(PlatformTest::MakeToneWav(100));
    const int handle = audio_->LoadSoundEffect(good.CPath(), 3);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(0, audio_->PlaySound(handle, Platform::PlayOnce, true));
}

INSTANTIATE_TEST_SUITE_P(Files, SdlAudioHostileFiles, ::testing::ValuesIn(HostileSounds()),
                         [](const ::testing::TestParamInfo<HostileSound>& param) {
                             std::string name;
                             for (const char* c = param.param.name; *c != '\0'; ++c) {
                                 name += (*c == ' ') ? '_' : *c;
                             }
                             return name;
                         });

}  // namespace

namespace {

std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

void SetLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Offset of the chunk with this id in a WAV file, or 0.
std::size_t ChunkAt(const std::vector<std::uint8_t>& bytes, const char* id) {
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + Le32(bytes, at + 4) + Le32(bytes, at + 4) % 2) {
        if (std::equal(id, id + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at))) return at;
    }
    return 0;
}

TEST(ClampWavChunkSizes, LeavesAnIntactFileAlone) {
    const std::vector<std::uint8_t> wav = PlatformTest::MakeToneWav(20);
    std::vector<std::uint8_t> copy = wav;
    Platform::ClampWavChunkSizes(copy.data(), copy.size());
    EXPECT_EQ(wav, copy);
}

TEST(ClampWavChunkSizes, CutsLengthsToWhatTheFileHolds) {
    struct Case {
        const char* what;
        std::uint32_t riffSize;
        std::uint32_t dataSize;
        std::size_t keptBytes;  // of the file, from its start
    };
    const std::vector<std::uint8_t> wav = PlatformTest::MakeToneWav(20);
    const std::size_t data = ChunkAt(wav, "data");
    ASSERT_GT(data, 0u);
    const Case cases[] = {
        {"data chunk claiming gigabytes", 0xCDCDCDCD, 0xCDCDCDCD, wav.size()},
        {"file cut in the middle of the samples", Le32(wav, 4), Le32(wav, data + 4), data + 8 + 10},
        {"file cut right after the data header", Le32(wav, 4), Le32(wav, data + 4), data + 8},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(wav.begin(), wav.begin() + static_cast<std::ptrdiff_t>(c.keptBytes));
        SetLe32(bytes, 4, c.riffSize);
        SetLe32(bytes, data + 4, c.dataSize);
        Platform::ClampWavChunkSizes(bytes.data(), bytes.size());
        EXPECT_EQ(bytes.size() - 8, Le32(bytes, 4)) << c.what;
        EXPECT_EQ(bytes.size() - data - 8, Le32(bytes, data + 4)) << c.what;
        EXPECT_EQ(0, std::memcmp(bytes.data() + data + 8, wav.data() + data + 8, bytes.size() - data - 8))
            << c.what << ": samples untouched";
    }
}

TEST(ClampWavChunkSizes, StopsAtAPaddedChunkEndingOnePastTheFile) {
    // RIFF, WAVE, then a chunk of odd length 3 whose padding byte is missing.
    std::vector<std::uint8_t> bytes = {'R', 'I', 'F', 'F', 15, 0, 0, 0, 'W', 'A', 'V', 'E',
                                       'L', 'I', 'S', 'T', 3, 0, 0, 0, 1, 2, 3};
    const std::vector<std::uint8_t> before = bytes;
    Platform::ClampWavChunkSizes(bytes.data(), bytes.size());
    EXPECT_EQ(before, bytes);
}

TEST_F(SdlAudioOnDummyDevice, WavWhoseDataClaimsGigabytesLoadsTheSamplesItHolds) {
    std::vector<std::uint8_t> wav = PlatformTest::MakeToneWav(100);
    const std::size_t data = ChunkAt(wav, "data");
    ASSERT_GT(data, 0u);
    SetLe32(wav, data + 4, 0xCDCDCDCD);
    TestSupport::TempFile file(wav);
    const int handle = audio_->LoadSoundEffect(file.CPath(), 3);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(0, audio_->PlaySound(handle, Platform::PlayOnce, true));
}

}  // namespace
