#pragma once
// Helpers for the content tests: where the build put the generated files and the tools,
// running a tool and capturing what it prints, and scratch folders for bad inputs.
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace ContentTest {

inline std::filesystem::path ResourceFile(const std::string& relative) {
    return std::filesystem::path(TW_BINARY_DIR) / "Resource" / relative;
}

inline std::filesystem::path ContentSource(const std::string& relative) {
    return std::filesystem::path(TW_SOURCE_DIR) / "content" / relative;
}

inline std::string ToolPath(const std::string& tool) {
    return (std::filesystem::path(TW_BINARY_DIR) / "tools" / tool / tool).string();
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs a command line through the shell; arguments must already be quoted where needed.
inline ToolRun Run(const std::string& commandLine) {
    ToolRun run;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// A fresh folder in the temporary directory, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() / ("tinselwick-content-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::ofstream out(path / name, std::ios::binary);
        out << text;
        return path / name;
    }

    std::filesystem::path path;
};

}  // namespace ContentTest

namespace ContentTest {

// True when `bytes` hold `prefix` immediately followed by `text`.
inline bool HoldsAfter(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& prefix,
                       const std::string& text) {
    std::vector<std::uint8_t> needle = prefix;
    needle.insert(needle.end(), text.begin(), text.end());
    return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

// The notice the content tools write into the files they make.
inline const std::string ContentNotice = "Copyright The Tinselwick developers. SPDX-License-Identifier: CC-BY-4.0";

}  // namespace ContentTest
