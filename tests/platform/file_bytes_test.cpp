// Reading the files the game is given: only regular files, never beyond a cap, never blocking
// on a pipe or running on along a device, and no failure escaping as an exception. (An input
// script in the place of a folder is a script test: tests/scripts/hostile_resources.sh.)
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/Settings.h"
#include "framework/levelfile/FmfMap.h"
#include "platform/FileBytes.h"
#include "platform/OutputFile.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder holding one thing of each kind that can stand where a file is expected.
class FilePlaces : public ::testing::Test {
protected:
    // The process id and test name keep tests running at the same time out of each other's
    // folders. The folder has to exist before the streams open, since they do not create
    // directories.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tinselwick-files-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_ / "folder");
        // Exactly 20 bytes, 8 for the first line and 12 for the second; the size checks rely on
        // it.
        std::ofstream(folder_ / "regular", std::ios::binary) << "[Sound]\nBgmVolume=7\n";
        std::ofstream(folder_ / "empty", std::ios::binary).flush();
        // With no writer, an ordinary blocking open of this pipe for reading would wait forever.
        ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
        // The link leads to a device that never reaches its end, so it is the target's type that
        // counts, not the link's.
        fs::create_symlink("/dev/zero", folder_ / "endless");
        std::ofstream(folder_ / "large", std::ios::binary).flush();
        fs::resize_file(folder_ / "large", 600u * 1024 * 1024);  // sparse: no disk used
    }
    // Removes the link itself and leaves its target alone.
    void TearDown() override { fs::remove_all(folder_); }
    // Returns a temporary, so c_str() on it is valid only within the calling expression.
    std::string Path(const char* name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(FilePlaces, OnlyRegularFilesWithinTheCapAreRead) {
    struct Case {
        const char* name;
        Platform::FileRead expected;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"regular", Platform::FileRead::Ok, 20},
        {"empty", Platform::FileRead::Ok, 0},
        {"missing", Platform::FileRead::Missing, 0},
        {"folder", Platform::FileRead::NotRegular, 0},
        {"pipe", Platform::FileRead::NotRegular, 0},
        {"endless", Platform::FileRead::NotRegular, 0},
        {"large", Platform::FileRead::TooLarge, 0},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        // Both buffers start filled, so a failed read must empty them as well as report its
        // result.
        std::vector<std::uint8_t> bytes = {1, 2, 3};
        EXPECT_EQ(Platform::ReadRegularFile(Path(c.name).c_str(), bytes, 1024 * 1024), c.expected) << c.name;
        EXPECT_EQ(bytes.size(), c.bytes) << c.name;
        std::string text = "left over";
        EXPECT_EQ(Platform::ReadRegularFile(Path(c.name).c_str(), text, 1024 * 1024), c.expected) << c.name;
        EXPECT_EQ(text.size(), c.bytes) << c.name;
        // The caller owns an opened file and closes it; refusals come back as null.
        std::FILE* file = Platform::OpenRegularFile(Path(c.name).c_str(), 1024 * 1024);
        EXPECT_EQ(file != nullptr, c.expected == Platform::FileRead::Ok) << c.name;
        if (file != nullptr) std::fclose(file);
        // The limit covers all three calls for one name.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.name << " kept us waiting";
    }
    std::vector<std::uint8_t> bytes;
    // The cap is inclusive: 20 bytes pass a cap of 20 and fail one of 19.
    EXPECT_EQ(Platform::ReadRegularFile(Path("regular").c_str(), bytes, 19), Platform::FileRead::TooLarge)
        << "one byte over the cap";
    EXPECT_EQ(Platform::ReadRegularFile(Path("regular").c_str(), bytes, 20), Platform::FileRead::Ok);
}

TEST_F(FilePlaces, SettingsAndLevelInPlaceOfSomethingElseFailCleanly) {
    for (const char* name : {"folder", "pipe", "endless", "large"}) {
        // Construction reports no error; an unusable file just leaves every lookup on the default
        // passed in.
        const Framework::SettingsFile settings(Path(name).c_str());
        EXPECT_EQ(settings.GetInt("Sound", "BgmVolume", 255), 255) << name << ": the defaults";

        Framework::LibEx::FmfMap map;
        EXPECT_EQ(map.Load(Path(name).c_str()), -1) << name;
        EXPECT_EQ(map.GetMapWidth(), 0) << name;
    }
    // The same lookup finds 7 in a proper file, showing that the 255 above really came from the
    // fallback.
    const Framework::SettingsFile settings(Path("regular").c_str());
    EXPECT_EQ(settings.GetInt("Sound", "BgmVolume", 255), 7);
}

// Before a library that opens a file itself is given its path (a font, a sound bank, the icon).
TEST_F(FilePlaces, OnlyARegularFileWithinItsCapIsHandedOn) {
    struct Case {
        const char* name;
        std::size_t cap;
        bool handedOn;
    };
    const Case cases[] = {
        {"regular", 20, true}, {"regular", 19, false}, {"empty", 1, true},        {"missing", 1024, false},
        {"folder", 1024, false}, {"pipe", 1024, false}, {"endless", 1024, false}, {"large", 1024, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::IsRegularFileWithin(Path(c.name).c_str(), c.cap), c.handedOn) << c.name << " cap " << c.cap;
    }
}

// A file opened at the start of a run and written at its end (the report) keeps its old contents
// until the first write, so a run cut short never leaves it empty; what is written replaces all.
TEST_F(FilePlaces, AnOpenedFileKeepsItsOldContentsUntilItIsWritten) {
    enum class Ending { Written, ClosedUnwritten, Abandoned };
    struct Case {
        const char* what;
        Ending ending;
        const char* expected;
    };
    const char* old = "the last run's report, longer than the new one";
    const Case cases[] = {
        {"written: the new text alone, none of the longer old one", Ending::Written, "new"},
        {"closed with nothing written: empty, as asked", Ending::ClosedUnwritten, ""},
        {"never written nor closed (the run cut short): the old text whole", Ending::Abandoned, old},
    };
    const std::string path = Path("report.json");
    const auto contents = [&path] {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
        auto file = std::make_unique<Platform::OutputFile>();
        std::string error;
        ASSERT_TRUE(file->Open(path, error)) << error;
        EXPECT_EQ(contents(), old) << c.what << ": emptied at Open";
        if (c.ending == Ending::Written) {
            EXPECT_TRUE(file->Write(std::string("new"))) << c.what;
        }
        if (c.ending != Ending::Abandoned) {
            EXPECT_TRUE(file->Close(error)) << c.what << ": " << error;
        }
        file.reset();
        EXPECT_EQ(contents(), c.expected) << c.what;
    }
}

}  // namespace
