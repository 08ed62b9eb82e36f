#pragma once
// Scratch files for harnesses whose code under test reads from a path: written in
// memory-backed /dev/shm when there is one, named after the process so parallel jobs differ.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace FuzzSupport {

inline std::string ScratchFolder() {
    return ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

// A file name of our own in the scratch folder, ending with `suffix`.
inline std::string ScratchPath(const char* stem, const char* suffix) {
    return ScratchFolder() + "/tinselwick-" + stem + "-" + std::to_string(::getpid()) + suffix;
}

// Writes the bytes to `path`; false when the file could not be written completely.
inline bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// A broken promise of the code under test: stop the run so the input is kept.
inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace FuzzSupport
