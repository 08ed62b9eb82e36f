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

// Whether `path` is a regular file of at most maxBytes, asked without blocking: for paths handed
// to a library that opens them itself (a named pipe would make it wait for ever).
bool IsRegularFileWithin(const char* path, std::size_t maxBytes);

// Why a read failed, in a few words for messages ("is not a regular file", ...).
const char* DescribeFileRead(FileRead result);

// Reads the whole file; false for a missing, empty or unreadable file, one that is not a
// regular file, or one over maxBytes.
bool ReadFileBytes(const char* path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes);

// Caps of the files the game reads, far beyond any file it ships.
inline constexpr std::size_t kMaxPictureFileBytes = 96u * 1024 * 1024;  // a 4096 x 4096 picture, uncompressed
inline constexpr std::size_t kMaxLevelFileBytes = 64u * 1024 * 1024;
inline constexpr std::size_t kMaxSettingsFileBytes = 16u * 1024 * 1024;
// An input script changes the buttons at most once a frame, in a line of about 15 bytes: twelve
// hours of play with a change on every frame fit in under 40 MB. A longer file is refused before
// it is read (it would only cost memory: its text and its changes are both held while it loads).
inline constexpr std::size_t kMaxInputScriptBytes = 64u * 1024 * 1024;
inline constexpr std::size_t kMaxFontFileBytes = 64u * 1024 * 1024;
inline constexpr std::size_t kMaxSoundBankBytes = 1024u * 1024 * 1024;  // the largest General MIDI banks are a few hundred MB

}  // namespace Platform
