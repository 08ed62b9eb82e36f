// Files opened at the start of a run and written at its end (the report): the old contents stay
// until the first write, so a run cut short never leaves an empty file; what is written then
// replaces all of it. And the check that a path is a regular file, made before a library that
// opens it itself is given it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/FileBytes.h"
#include "platform/OutputFile.h"

namespace {

namespace fs = std::filesystem;

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tinselwick-output-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }
    static std::string Contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    fs::path folder_;
};

TEST_F(ScratchFolder, AnOpenedFileKeepsItsOldContentsUntilItIsWritten) {
    enum class Ending { Written, ClosedUnwritten, Abandoned };
    struct Case {
        const char* what;
        Ending ending;
        const char* expected;
    };
    const Case cases[] = {
        {"written: the new text alone, none of the longer old one", Ending::Written, "new"},
        {"closed with nothing written: empty, as asked", Ending::ClosedUnwritten, ""},
        {"never written nor closed (the run cut short): the old text whole", Ending::Abandoned,
         "the last run's report, longer than the new one"},
    };
    for (const Case& c : cases) {
        const std::string path = Path("report.json");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "the last run's report, longer than the new one";
        auto file = std::make_unique<Platform::OutputFile>();
        std::string error;
        ASSERT_TRUE(file->Open(path, error)) << error;
        EXPECT_EQ(Contents(path), "the last run's report, longer than the new one") << c.what << ": emptied at Open";
        if (c.ending == Ending::Written) {
            EXPECT_TRUE(file->Write(std::string("new"))) << c.what;
        }
        if (c.ending != Ending::Abandoned) {
            EXPECT_TRUE(file->Close(error)) << c.what << ": " << error;
        }
        file.reset();
        EXPECT_EQ(Contents(path), c.expected) << c.what;
    }
}

TEST_F(ScratchFolder, OnlyARegularFileWithinItsCapIsHandedOn) {
    std::ofstream(Path("small"), std::ios::binary) << "0123456789";
    fs::create_directories(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::size_t cap;
        bool handedOn;
    };
    const Case cases[] = {
        {"small", 10, true}, {"small", 9, false}, {"folder", 1024, false}, {"pipe", 1024, false}, {"missing", 1024, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::IsRegularFileWithin(Path(c.name).c_str(), c.cap), c.handedOn) << c.name << " cap " << c.cap;
    }
}

}  // namespace
