#pragma once
// Turns the bytes of a picture file into 0xAARRGGBB pixels. The format is found from the
// content, never from the file name: BMP, PNG and JPEG by their signatures, DDS by its
// "DDS " magic (our own decoder), and TGA, which has no signature, as the last resort.
// Built to meet hostile files: sizes in a header are checked against the data and against
// a fixed budget before anything is allocated.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, row by row from the top
};

// Largest picture we agree to decode: plenty for a 1024 x 768 game, and it keeps a forged
// header from asking for gigabytes.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 24;  // 4096 x 4096

// True when width x height is a picture size we accept.
bool ImageSizeAcceptable(std::int64_t width, std::int64_t height);

// false (and `out` untouched) when the data is not a picture we can read.
bool DecodeImage(const void* data, std::size_t size, DecodedImage& out);

}  // namespace Platform
