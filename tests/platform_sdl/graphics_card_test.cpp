// Whether a graphics card can be reached decides if OpenGL is tried at all: device folders laid
// out as the kernel does, in a temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/SdlGraphicsCard.h"

namespace {

// Checks whether a graphics card counts as reachable, given the files in a device folder and the
// value of LIBGL_ALWAYS_SOFTWARE. Each row of the table is one run of the parameterised test,
// which builds the folder, asks GraphicsCardAmong and removes the folder again. A separate test
// covers a node with a fitting name that cannot be opened. The variable's value is passed as an
// argument, so the process's own environment plays no part.
struct CardCase {
    const char* what;
    std::vector<std::string> nodes;  // files made in the device folder
    const char* alwaysSoftware;      // LIBGL_ALWAYS_SOFTWARE, null when unset
    bool reachable;
};

const CardCase kCases[] = {
    {"no device at all", {}, nullptr, false},
    {"a render node", {"renderD128"}, nullptr, true},
    {"a card node", {"card0"}, nullptr, true},
    {"NVIDIA's own node", {"nvidia0"}, nullptr, true},
    {"only NVIDIA's control node", {"nvidiactl", "nvidia-modeset"}, nullptr, false},
    {"names that only begin alike", {"cardx", "renderD", "by-path"}, nullptr, false},
    {"software asked for", {"renderD128"}, "1", false},
    {"software asked for by a word", {"renderD128"}, "true", false},
    {"software switched off", {"renderD128"}, "0", true},
    {"software switched off by a word", {"card1"}, "false", true},
};

class GraphicsCard : public ::testing::TestWithParam<CardCase> {};

TEST_P(GraphicsCard, IsFoundByItsDeviceNode) {
    const CardCase& c = GetParam();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tw-graphics-card-" + std::to_string(::getpid()));
    // The process id is the same for every row run in one process, so the folder must be emptied
    // or an earlier row's nodes would count.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const std::string& node : c.nodes) {
        // Plain empty files stand in for devices: the name and being able to open it are enough.
        std::FILE* file = std::fopen((folder / node).c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    // The folder that does not exist comes first, so the search must pass over it and go on to the
    // next.
    EXPECT_EQ(Platform::GraphicsCardAmong({(folder / "missing").string(), folder.string()}, c.alwaysSoftware), c.reachable)
        << c.what;
    std::filesystem::remove_all(folder);
}

TEST(GraphicsCardNode, OneThatCannotBeOpenedDoesNotCount) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser opens any file";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tw-graphics-locked-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path node = folder / "renderD128";
    std::fclose(std::fopen(node.c_str(), "w"));
    ::chmod(node.c_str(), 0);
    // The name alone would count, as the table's render node row shows; with mode 0 the open
    // fails.
    EXPECT_FALSE(Platform::GraphicsCardAmong({folder.string()}, nullptr));
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Nodes, GraphicsCard, ::testing::ValuesIn(kCases));

void PrintTo(const CardCase& c, std::ostream* out) { *out << c.what; }

}  // namespace
