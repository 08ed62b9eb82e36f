#pragma once
// Pictures made in the tests: a known pixel pattern saved as BMP / PNG / JPEG by the platform's
// own encoders, and DDS and TGA files assembled byte by byte.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/sdl/SdlTestHooks.h"

namespace PlatformTest {

// Opaque pattern that tells every pixel apart: red = x, green = y, blue = 0x40.
inline std::uint32_t PatternPixel(int x, int y) {
    return 0xFF000000u | (static_cast<std::uint32_t>(x & 255) << 16) | (static_cast<std::uint32_t>(y & 255) << 8) |
           0x40u;
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ScratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tinselwick_platform_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

using Encoding = Platform::SdlTestHooks::PictureEncoding;

// The bytes of the file `encoding` makes of `argb` (width x height, 0xAARRGGBB); empty when the
// picture could not be saved.
inline std::vector<std::uint8_t> EncodePicture(int width, int height, const std::vector<std::uint32_t>& argb,
                                               Encoding encoding) {
    const std::string path = ScratchPath("encode.tmp");
    if (!Platform::SdlTestHooks::WriteTestPicture(path, encoding, width, height, argb)) return {};
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    std::remove(path.c_str());
    return bytes;
}

// The pattern picture of width x height encoded as a file's bytes.
inline std::vector<std::uint8_t> EncodePattern(int width, int height, Encoding encoding) {
    std::vector<std::uint32_t> argb;
    argb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) argb.push_back(PatternPixel(x, y));
    return EncodePicture(width, height, argb, encoding);
}

// The CRC-32 that PNG chunks carry (zlib's), for forging headers.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

inline void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct DdsFormat {
    std::uint32_t flags;  // 0x4 four-character code, 0x40 RGB, 0x1 alpha present
    const char* fourCc;   // "DXT1" ... or nullptr
    std::uint32_t bits;
    std::uint32_t masks[4];  // red, green, blue, alpha
};

// A DDS header for width x height followed by `body`.
inline std::vector<std::uint8_t> MakeDds(std::uint32_t width, std::uint32_t height, const DdsFormat& format,
                                         const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> bytes(128, 0);
    bytes[0] = 'D', bytes[1] = 'D', bytes[2] = 'S', bytes[3] = ' ';
    Put32(bytes, 4, 124);
    Put32(bytes, 8, 0x1007);  // caps, height, width, pixel format
    Put32(bytes, 12, height);
    Put32(bytes, 16, width);
    Put32(bytes, 76, 32);
    Put32(bytes, 80, format.flags);
    if (format.fourCc != nullptr) {
        for (int i = 0; i < 4; ++i) bytes[84 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(format.fourCc[i]);
    }
    Put32(bytes, 88, format.bits);
    for (int i = 0; i < 4; ++i) Put32(bytes, 92 + 4 * static_cast<std::size_t>(i), format.masks[i]);
    Put32(bytes, 108, 0x1000);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// An uncompressed true-colour TGA (type 2, 24 bits, stored bottom row first).
inline std::vector<std::uint8_t> MakeTga24(int width, int height) {
    std::vector<std::uint8_t> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = static_cast<std::uint8_t>(width), bytes[13] = static_cast<std::uint8_t>(width >> 8);
    bytes[14] = static_cast<std::uint8_t>(height), bytes[15] = static_cast<std::uint8_t>(height >> 8);
    bytes[16] = 24;
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = PatternPixel(x, row);
            bytes.push_back(static_cast<std::uint8_t>(p));        // blue
            bytes.push_back(static_cast<std::uint8_t>(p >> 8));   // green
            bytes.push_back(static_cast<std::uint8_t>(p >> 16));  // red
        }
    }
    return bytes;
}

}  // namespace PlatformTest
