#pragma once
// The command line the one-file content tools share, "tool [-v] <input> <output>", and how they
// write their output: everything or nothing said, with the tool's name in front of a failure.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace ToolArgs {

struct InputOutput {
    bool verbose = false;
    const char* input = nullptr;
    const char* output = nullptr;
};

// Reads "[-v] <input> <output>". Anything else prints "usage: <usage>" and returns false;
// the caller then exits with status 2.
inline bool ReadInputOutput(int argc, char** argv, const char* usage, InputOutput& args) {
    int first = 1;
    args.verbose = false;
    if (argc > 1 && std::string(argv[1]) == "-v") {
        args.verbose = true;
        first = 2;
    }
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return false;
    }
    args.input = argv[first];
    args.output = argv[first + 1];
    return true;
}

// Writes `bytes` as the whole of `path`. On failure prints "<tool>: <path>: cannot write" and
// returns false.
inline bool WriteWholeFile(const char* tool, const char* path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "%s: %s: cannot write\n", tool, path);
        return false;
    }
    return true;
}

}  // namespace ToolArgs
