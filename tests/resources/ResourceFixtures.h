#pragma once
// Small resource files written by the tests themselves, and a scratch working directory that
// holds a Resource/ folder for the duration of one test.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/resources/RcLoader.h"
#include "platform/Platform.h"
#include "platform/Recording.h"

namespace ResourceFixtures {

using Bytes = std::vector<unsigned char>;

inline void PutLe16(Bytes& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}
inline void PutLe32(Bytes& out, std::uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}
inline void PutText(Bytes& out, const char* text) {
    for (; *text != '\0'; ++text) out.push_back(static_cast<unsigned char>(*text));
}

// A 24-bit BMP of one colour (0xRRGGBB).
inline Bytes MakeBmp(int width, int height, std::uint32_t rgb) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    Bytes out;
    PutText(out, "BM");
    PutLe32(out, 54 + pixelBytes);
    PutLe32(out, 0);
    PutLe32(out, 54);
    PutLe32(out, 40);
    PutLe32(out, static_cast<std::uint32_t>(width));
    PutLe32(out, static_cast<std::uint32_t>(height));
    PutLe16(out, 1);
    PutLe16(out, 24);
    PutLe32(out, 0);
    PutLe32(out, pixelBytes);
    PutLe32(out, 2835);
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.push_back(static_cast<unsigned char>(rgb & 0xFF));
            out.push_back(static_cast<unsigned char>((rgb >> 8) & 0xFF));
            out.push_back(static_cast<unsigned char>((rgb >> 16) & 0xFF));
        }
        for (int pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

// The game's inverted picture encoding: every byte complemented, the first two bytes junk.
inline Bytes InvertForImg(Bytes bmp, unsigned char junk0 = 0x12, unsigned char junk1 = 0xEF) {
    for (unsigned char& b : bmp) b = static_cast<unsigned char>(~b);
    bmp[0] = junk0;
    bmp[1] = junk1;
    return bmp;
}

// A short silent 16-bit mono PCM WAV.
inline Bytes MakeWav() {
    const std::uint32_t samples = 64;
    Bytes out;
    PutText(out, "RIFF");
    PutLe32(out, 36 + samples * 2);
    PutText(out, "WAVEfmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);
    PutLe16(out, 1);
    PutLe32(out, 22050);
    PutLe32(out, 22050 * 2);
    PutLe16(out, 2);
    PutLe16(out, 16);
    PutText(out, "data");
    PutLe32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples * 2; ++i) out.push_back(0);
    return out;
}

// A format-0 standard MIDI file with one note.
inline Bytes MakeMidi() {
    const Bytes track = {0x00, 0x90, 60, 64, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    Bytes out;
    PutText(out, "MThd");
    out.insert(out.end(), {0, 0, 0, 6, 0, 0, 0, 1, 0, 96});
    PutText(out, "MTrk");
    out.insert(out.end(), {0, 0, 0, static_cast<unsigned char>(track.size())});
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

// A few silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417 bytes each).
inline Bytes MakeMp3() {
    Bytes out;
    for (int frame = 0; frame < 8; ++frame) {
        out.insert(out.end(), {0xFF, 0xFB, 0x90, 0x64});
        out.resize(out.size() + 413, 0);
    }
    return out;
}

// Runs a test inside a fresh scratch directory and returns to the previous one afterwards.
class ScratchDirectory {
public:
    ScratchDirectory() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tinselwick-res-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = mkdtemp(buffer.data());
        EXPECT_NE(made, nullptr);
        root_ = buffer.data();
        std::filesystem::create_directories(root_ / "Resource" / "image");
        std::filesystem::create_directories(root_ / "Resource" / "sound");
        std::filesystem::current_path(root_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Writes Resource/<relative> (for example "image/title.bmp").
    void Write(const std::string& relative, const Bytes& bytes) const {
        std::ofstream file(root_ / "Resource" / relative, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

// Puts the one loader back to its first-use state with the given tables.
inline void ResetLoader(const Framework::Rc::ImageEntry* images, int imageCount,
                        const Framework::Rc::SoundEntry* sounds, int soundCount,
                        const Framework::Rc::MusicEntry* music, int musicCount) {
    Framework::Rc::RcLoader& loader = Framework::Rc::RcLoader::GetInstance();
    loader.imageTable = images;
    loader.soundTable = sounds;
    loader.musicTable = music;
    loader.imageCount = imageCount;
    loader.soundCount = soundCount;
    loader.musicCount = musicCount;
    loader.nextImage = 0;
    loader.nextSound = 0;
    loader.nextMusic = 0;
    loader.imagesStarted = false;
    loader.hasError = false;
    loader.errorFileName[0] = '\0';
}

// Starts the recording backend once per test binary and clears its log.
inline void StartRecording() {
    static const bool started = [] {
        Platform::UseBackend(Platform::BackendKind::Recording);
        return Platform::PlatformInit() == 0;
    }();
    EXPECT_TRUE(started);
    Platform::Recording::ClearCalls();
}

}  // namespace ResourceFixtures
