// Sound files that look like WAV or MP3 but cannot be decoded: the load fails cleanly, leaves
// nothing behind (the sanitizer run checks for leaks) and the backend goes on loading.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "platform/Platform.h"
#include "platform/SoundFiles.h"
#include "platform/sdl/SdlAudioTestHooks.h"
#include "platform/sdl/SdlBackends.h"
#include "support/TestMap.h"
#include "tests/platform/SoundFixtures.h"

namespace {

// One parameter of the suite below. The name doubles as the name of the test, so it may hold only
// letters, digits and spaces, and no two entries may share one.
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
        // SDL reads this variable when its audio starts, so it has to be set before Init. The
        // dummy driver needs no sound hardware, and the last argument overwrites a value already
        // in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = Platform::CreateSdlAudio(true);
        audio_->Init();
        int frequency = 0, channels = 0;
        bool nativeFloat32 = false;
        // With no open device, a load could return -1 for that reason and not because of the file.
        // A fatal failure here makes googletest skip the test body.
        ASSERT_TRUE(Platform::SdlTestHooks::MixerOutput(frequency, channels, nativeFloat32)) << "the dummy device did not open";
    }
    // Runs even when the assertion in SetUp failed. audio_ is assigned before that assertion, so
    // it can be used here.
    void TearDown() override { audio_->End(); }

    std::unique_ptr<Platform::AudioBackend> audio_;
};

// WithParamInterface adds GetParam without bringing in a second ::testing::Test base, which
// TestWithParam would do. The plain fixture stays usable for the TEST_F tests further down.
class SdlAudioHostileFiles : public SdlAudioOnDummyDevice, public ::testing::WithParamInterface<HostileSound> {};

TEST_P(SdlAudioHostileFiles, LoadFailsAndTheNextSoundStillLoads) {
    TestSupport::TempFile hostile(GetParam().bytes);
    EXPECT_EQ(-1, audio_->LoadSoundEffect(hostile.CPath(), 3));
    // A good sound through the same backend shows that the failed load left it able to decode and
    // play.
    TestSupport::TempFile good(PlatformTest::MakeToneWav(100));
    const int handle = audio_->LoadSoundEffect(good.CPath(), 3);
    // Fatal, because the handle is passed to PlaySound next.
    ASSERT_GE(handle, 0);
    EXPECT_EQ(0, audio_->PlaySound(handle, Platform::PlayOnce, true));
}

INSTANTIATE_TEST_SUITE_P(Files, SdlAudioHostileFiles, ::testing::ValuesIn(HostileSounds()),
                         [](const ::testing::TestParamInfo<HostileSound>& param) {
                             // Googletest accepts only letters, digits and underscores in a
                             // parameter name, so "mpeg frame sync alone" becomes
                             // "mpeg_frame_sync_alone".
                             std::string name;
                             for (const char* c = param.param.name; *c != '\0'; ++c) {
                                 name += (*c == ' ') ? '_' : *c;
                             }
                             return name;
                         });

}  // namespace

namespace {

// Reads a little-endian number without a bounds check: the caller must make sure that at + 3 lies
// inside the vector. Each byte is widened to unsigned first, since a byte of 0x80 or more shifted
// by 24 as an int would reach the sign bit.
std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Overwrites four existing bytes, lowest first, and never grows the vector: 0x7FFFFFFF is stored
// as FF FF FF 7F.
void SetLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Offset of the chunk with this id in a WAV file, or 0.
std::size_t ChunkAt(const std::vector<std::uint8_t>& bytes, const char* id) {
    // Chunks start after the 12 bytes of "RIFF", the file length and "WAVE". A step covers the
    // 8-byte chunk header, the body and a padding byte after an odd body: a format chunk of 16
    // bytes at 12 leads to 36.
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + Le32(bytes, at + 4) + Le32(bytes, at + 4) % 2) {
        if (std::equal(id, id + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at))) return at;
    }
    // Zero cannot be mistaken for a find, as the search starts at 12.
    return 0;
}

TEST(ClampWavChunkSizes, LeavesAnIntactFileAlone) {
    const std::vector<std::uint8_t> wav = PlatformTest::MakeToneWav(20);
    std::vector<std::uint8_t> copy = wav;
    // Works in place, so the untouched original is kept for the comparison.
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
        // Each case starts from its own copy of the tone, cut to the kept length. The lengths are
        // written after the cut, so the header goes on claiming more than is there.
        std::vector<std::uint8_t> bytes(wav.begin(), wav.begin() + static_cast<std::ptrdiff_t>(c.keptBytes));
        SetLe32(bytes, 4, c.riffSize);
        SetLe32(bytes, data + 4, c.dataSize);
        Platform::ClampWavChunkSizes(bytes.data(), bytes.size());
        // A RIFF length leaves out its own tag and length field, hence the 8.
        EXPECT_EQ(bytes.size() - 8, Le32(bytes, 4)) << c.what;
        // The data chunk is the last one in the tone, so its samples run to the end of the file.
        // The three cases leave all the samples, 10 bytes and 0 bytes.
        EXPECT_EQ(bytes.size() - data - 8, Le32(bytes, data + 4)) << c.what;
        EXPECT_EQ(0, std::memcmp(bytes.data() + data + 8, wav.data() + data + 8, bytes.size() - data - 8))
            << c.what << ": samples untouched";
    }
}

TEST(ClampWavChunkSizes, StopsAtAPaddedChunkEndingOnePastTheFile) {
    // RIFF, WAVE, then a chunk of odd length 3 whose padding byte is missing.
    std::vector<std::uint8_t> bytes = {'R', 'I', 'F', 'F', 15, 0, 0, 0, 'W', 'A', 'V', 'E',
                                       'L', 'I', 'S', 'T', 3, 0, 0, 0, 1, 2, 3};
    // The file has 23 bytes: 12, a chunk header of 8 and a body of 3. The RIFF length 15 and the
    // chunk length 3 are both true already, so nothing may change, yet stepping over the padding
    // leads to 24, one past the end.
    const std::vector<std::uint8_t> before = bytes;
    Platform::ClampWavChunkSizes(bytes.data(), bytes.size());
    EXPECT_EQ(before, bytes);
}

TEST_F(SdlAudioOnDummyDevice, WavWhoseDataClaimsGigabytesLoadsTheSamplesItHolds) {
    std::vector<std::uint8_t> wav = PlatformTest::MakeToneWav(100);
    const std::size_t data = ChunkAt(wav, "data");
    ASSERT_GT(data, 0u);
    // Only the data length is false here; the RIFF length stays right. The load has to correct it
    // by itself, as the test does not call ClampWavChunkSizes.
    SetLe32(wav, data + 4, 0xCDCDCDCD);
    TestSupport::TempFile file(wav);
    const int handle = audio_->LoadSoundEffect(file.CPath(), 3);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(0, audio_->PlaySound(handle, Platform::PlayOnce, true));
}

// A PCM WAV of `dataBytes` bytes of silence at the given rate, sample size and channels.
std::vector<std::uint8_t> SilentWav(std::uint32_t rate, unsigned bits, unsigned channels, std::uint32_t dataBytes) {
    std::vector<std::uint8_t> out;
    PlatformTest::PutTag(out, "RIFF");
    // The 36 is 4 bytes for "WAVE", 24 for the format chunk with its header and 8 for the data
    // header. The samples therefore start at byte 44 and the data length sits at byte 40.
    PlatformTest::PutLe(out, 36 + dataBytes, 4);
    PlatformTest::PutTag(out, "WAVE");
    PlatformTest::PutTag(out, "fmt ");
    PlatformTest::PutLe(out, 16, 4);
    PlatformTest::PutLe(out, 1, 2);
    PlatformTest::PutLe(out, channels, 2);
    PlatformTest::PutLe(out, rate, 4);
    // Bytes per second, then bytes per sample frame: 8000 Hz, 16 bits and one channel give 16000
    // and 2.
    PlatformTest::PutLe(out, rate * channels * bits / 8, 4);
    PlatformTest::PutLe(out, channels * bits / 8, 2);
    PlatformTest::PutLe(out, bits, 2);
    PlatformTest::PutTag(out, "data");
    PlatformTest::PutLe(out, dataBytes, 4);
    // 8-bit WAV samples are unsigned with their middle at 0x80, while 16-bit ones are signed, so
    // silence is a different byte. No padding is added, so dataBytes should be even.
    out.resize(out.size() + dataBytes, bits == 8 ? 0x80 : 0);
    return out;
}

// `frames` MPEG 2.5 layer III frames of 8 kbit/s at 8 kHz: 72 bytes and 72 ms each.
std::vector<std::uint8_t> SlowMp3(int frames) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < frames; ++i) {
        PlatformTest::Append(out, {0xFF, 0xE3, 0x18, 0xC4});
        // 68 zero bytes after the 4-byte header make up the 72-byte frame. 4100 frames last 295.2
        // s and 4200 last 302.4 s, on either side of the limit.
        out.resize(out.size() + 68, 0);
    }
    return out;
}

TEST(SoundFitsDecoded, SampleRateAndPlayingTimeAreBounded) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool fits;
    };
    std::vector<std::uint8_t> claimsMore = SilentWav(8000, 16, 1, 1000);
    SetLe32(claimsMore, 40, 0x7FFFFFFF);  // the data chunk claims two gigabytes
    // Clamping comes before the check, as the playing time depends on the data length. The 1000
    // bytes present last 62.5 ms at 16000 bytes a second; the claimed length would last over 37
    // hours.
    Platform::ClampWavChunkSizes(claimsMore.data(), claimsMore.size());
    // The pairs close in on the limits: 4000 and 192000 Hz are accepted and one hertz beyond
    // either is not, while the longest playing time lies between 299 and 301 s. The last argument
    // is bytes per second times seconds, so 4 kHz 16-bit mono takes 8000 for each second.
    const Case cases[] = {
        {"a tone at 44.1 kHz", PlatformTest::MakeToneWav(100), true},
        {"3 KB at 1 Hz (would become a gigabyte)", SilentWav(1, 8, 1, 3000), false},
        {"3999 Hz", SilentWav(3999, 16, 1, 800), false},
        {"4000 Hz", SilentWav(4000, 16, 1, 800), true},
        {"192 kHz", SilentWav(192000, 16, 2, 800), true},
        {"192001 Hz", SilentWav(192001, 16, 2, 800), false},
        {"299 s at 4 kHz", SilentWav(4000, 16, 1, 299 * 8000), true},
        {"301 s at 4 kHz", SilentWav(4000, 16, 1, 301 * 8000), false},
        {"301 s of 8-bit stereo at 8 kHz", SilentWav(8000, 8, 2, 301 * 16000), false},
        {"a data chunk claiming gigabytes, cut to the file", claimsMore, true},
        {"295 s of MP3 frames", SlowMp3(4100), true},
        {"302 s of MP3 frames", SlowMp3(4200), false},
        {"302 s of MP3 frames behind a tag", [] {
             // A 10-byte ID3 header whose last byte announces a body of 4, so the first frame is
             // at byte 14. The time must be counted from there and still come out too long.
             std::vector<std::uint8_t> tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 4, 'a', 'b', 'c', 'd'};
             const std::vector<std::uint8_t> frames = SlowMp3(4200);
             tagged.insert(tagged.end(), frames.begin(), frames.end());
             return tagged;
         }(), false},
        {"not a sound", {'M', 'T', 'h', 'd', 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::SoundFitsDecoded(c.bytes.data(), c.bytes.size()), c.fits) << c.what;
}

TEST_F(SdlAudioOnDummyDevice, AWavThatWouldGrowEnormouslyIsRefusedAtOnce) {
    TestSupport::TempFile slow(SilentWav(1, 8, 1, 3000));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(-1, audio_->LoadSoundEffect(slow.CPath(), 3));
    // The -1 alone would not tell a refusal from the header apart from a failure after a huge
    // conversion; the time taken does.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "it was decoded after all";
    TestSupport::TempFile good(PlatformTest::MakeToneWav(100));
    EXPECT_GE(audio_->LoadSoundEffect(good.CPath(), 3), 0);
}

}  // namespace
