#pragma once
// Reading files the game is given: pictures, sounds, music, the level, settings, input scripts.
// Only regular files are opened (a folder, a named pipe or a device in a file's place is
// refused at once instead of blocking or never ending), every read has a size cap, and no
// failure escapes as an exception.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Platform {

enum class FileRead { Ok, Missing, NotRegular, TooLarge, Unreadable };

// Reads the whole regular file into `bytes` (an empty file gives Ok and no bytes).
FileRead ReadRegularFile(const char* path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes);
FileRead ReadRegularFile(const char* path, std::string& text, std::size_t maxBytes);

// Opens a regular file of at most maxBytes for reading; null otherwise (errno tells why, EFBIG
// for a file over the cap, EINVAL for one that is not regular).
std::FILE* OpenRegularFile(const char* path, std::size_t maxBytes);

// Why a read failed, in a few words for messages ("is not a regular file", ...).
const char* DescribeFileRead(FileRead result);

// Reads the whole file; false for a missing, empty or unreadable file, one that is not a
// regular file, or one over maxBytes.
bool ReadFileBytes(const char* path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes);

// Caps of the files the game reads, far beyond any file it ships.
inline constexpr std::size_t kMaxPictureFileBytes = 96u * 1024 * 1024;  // a 4096 x 4096 picture, uncompressed
inline constexpr std::size_t kMaxLevelFileBytes = 64u * 1024 * 1024;
inline constexpr std::size_t kMaxSettingsFileBytes = 16u * 1024 * 1024;
inline constexpr std::size_t kMaxInputScriptBytes = 256u * 1024 * 1024;

}  // namespace Platform
