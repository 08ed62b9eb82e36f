// The web page's music: a MIDI file's rendered tune is found beside it by name and replaces
// the MIDI bytes; without one the MIDI bytes stay. The page ships the rendered tunes alone: the
// tune is found where its MIDI file would be, whether that file is there or not.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/web/WebMusic.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Tests how a rendered tune's path is worked out from a MIDI path as plain text, and how a file at
// that path replaces the caller's bytes. The name table needs no files. The fixture's tests write
// a few bytes into a folder of their own and call PreferRenderedTune with a buffer that holds the
// MIDI bytes or nothing. Each call is checked by its result and by the buffer afterwards, since a
// false result must leave the buffer as it was.
TEST(WebMusic, RenderedTuneTakesTheMidiFilesNameWithOgg) {
    // The extension starts at the last dot of the file's name, even when that dot comes first:
    // .mid becomes .ogg. std::filesystem's replace_extension would take .mid for the whole name
    // and give .mid.ogg.
    const struct {
        const char* midi;
        const char* ogg;
    } cases[] = {
        {"Resource/sound/title.mid", "Resource/sound/title.ogg"},
        {"title.mid", "title.ogg"},
        {"a.b/tune", "a.b/tune.ogg"},  // a dot in a folder's name is not the extension
        {"tune", "tune.ogg"},
        {"x/.mid", "x/.ogg"},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::Web::RenderedTunePath(c.midi), c.ogg) << c.midi;
}

class WebMusicFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the folder's, so tests of this fixture running side by
        // side don't delete each other's files.
        folder_ = fs::temp_directory_path() /
                  ("tinselwick-web-music-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string Write(const char* name, const Bytes& bytes) {
        const fs::path path = folder_ / name;
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before its path is returned. Empty bytes still create a file, of length 0.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    fs::path folder_;
};

TEST_F(WebMusicFiles, RenderedTuneReplacesTheMidiBytes) {
    const Bytes midi{'M', 'T', 'h', 'd'};
    const Bytes ogg{'O', 'g', 'g', 'S', 0, 2};
    const std::string midiPath = Write("bgm.mid", midi);
    Write("bgm.ogg", ogg);
    Bytes bytes = midi;
    EXPECT_TRUE(Platform::Web::PreferRenderedTune(midiPath.c_str(), bytes));
    EXPECT_EQ(bytes, ogg);
}

TEST_F(WebMusicFiles, RenderedTuneIsFoundWithoutItsMidiFile) {
    const Bytes ogg{'O', 'g', 'g', 'S', 0, 2};
    Write("bgm.ogg", ogg);
    const std::string midiPath = (folder_ / "bgm.mid").string();
    ASSERT_FALSE(fs::exists(midiPath));
    Bytes bytes;
    EXPECT_TRUE(Platform::Web::PreferRenderedTune(midiPath.c_str(), bytes));
    EXPECT_EQ(bytes, ogg);
    Bytes none;
    EXPECT_FALSE(Platform::Web::PreferRenderedTune((folder_ / "other.mid").string().c_str(), none));
    EXPECT_TRUE(none.empty());
}

TEST_F(WebMusicFiles, WithoutARenderedTuneTheMidiBytesStay) {
    const Bytes midi{'M', 'T', 'h', 'd'};
    const std::string midiPath = Write("bgm.mid", midi);
    Write("other.ogg", Bytes{'O', 'g', 'g', 'S'});
    // A near miss: the extension added twice. Only bgm.ogg may match.
    Write("bgm.ogg.ogg", Bytes{'O', 'g', 'g', 'S'});
    Bytes bytes = midi;
    EXPECT_FALSE(Platform::Web::PreferRenderedTune(midiPath.c_str(), bytes));
    EXPECT_EQ(bytes, midi);
    EXPECT_FALSE(Platform::Web::PreferRenderedTune(nullptr, bytes));
    EXPECT_EQ(bytes, midi);
}

TEST_F(WebMusicFiles, AnEmptyRenderedTuneIsNotTaken) {
    const Bytes midi{'M', 'T', 'h', 'd'};
    const std::string midiPath = Write("bgm.mid", midi);
    // The file exists but holds nothing; taking it would swap a playable tune for silence.
    Write("bgm.ogg", Bytes{});
    Bytes bytes = midi;
    EXPECT_FALSE(Platform::Web::PreferRenderedTune(midiPath.c_str(), bytes));
    EXPECT_EQ(bytes, midi);
}

}  // namespace
