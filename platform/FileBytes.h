#pragma once
// Whole-file reading for the loaders (pictures, sounds, music).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// Reads the whole file; false for a missing, empty or unreadable file, or one over maxBytes.
bool ReadFileBytes(const char* path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes);

}  // namespace Platform
