// Sound files that look like WAV or MP3 but cannot be decoded: the load fails cleanly, leaves
// nothing behind (the sanitizer run checks for leaks) and the backend goes on loading.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <stdlib.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Platform.h"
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

class SdlAudioHostileFiles : public ::testing::TestWithParam<HostileSound> {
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
