/*
 * Loads a picture into memory as top-down RGB pixels, so tests can address it by x and y from the
 * upper left. ReadBmp takes in the whole file, checks the header fields through Le and then turns
 * the stored rows over. Failure is reported in Bmp::error, with no pixels and zero size, so
 * callers must check error before they use At.
 */
#pragma once
// Reads the game's 24-bit BMP pictures for the picture tests, checking the header as it goes.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ContentTest {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0;
    bool IsMagenta() const { return r == 255 && g == 0 && b == 255; }
};

struct Bmp {
    std::string error;  // empty when the file is a valid 24-bit uncompressed BMP
    int width = 0, height = 0;
    std::vector<Pixel> pixels;  // row by row from the top

    // There is no range check. With a width of 32, At(5, 2) reads index 2 * 32 + 5 = 69.
    const Pixel& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline std::uint32_t Le(const std::vector<std::uint8_t>& d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    // Starting at the highest byte undoes the little-endian order: the bytes 00 02 give 0x0200 =
    // 512.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
    return v;
}

inline Bmp ReadBmp(const std::string& path) {
    Bmp bmp;
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // 54 bytes are the two headers, 14 + 40, so every fixed field read below is within the data.
    if (d.size() < 54) return bmp.error = "missing or too short: " + path, bmp;
    if (d[0] != 'B' || d[1] != 'M') return bmp.error = "no BM signature", bmp;
    if (Le(d, 2, 4) != d.size()) return bmp.error = "file size field does not match", bmp;
    if (Le(d, 10, 4) != 54 || Le(d, 14, 4) != 40) return bmp.error = "not a BITMAPINFOHEADER file", bmp;
    // The sizes are read as signed because a negative height marks a top-down BMP, which is
    // refused here.
    const auto w = static_cast<std::int32_t>(Le(d, 18, 4)), h = static_cast<std::int32_t>(Le(d, 22, 4));
    if (w <= 0 || h <= 0) return bmp.error = "width or height not positive (rows must be bottom-up)", bmp;
    if (Le(d, 26, 2) != 1 || Le(d, 28, 2) != 24) return bmp.error = "not 24 bits per pixel", bmp;
    if (Le(d, 30, 4) != 0) return bmp.error = "compressed", bmp;
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
    if (d.size() != 54 + stride * static_cast<std::size_t>(h)) return bmp.error = "pixel data size mismatch", bmp;
    bmp.width = w;
    bmp.height = h;
    bmp.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // The file stores the bottom row first, so y = 0 reads the last stored row.
        const std::size_t row = 54 + stride * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::size_t p = row + static_cast<std::size_t>(x) * 3;
            // The file stores blue, green, red.
            bmp.pixels[static_cast<std::size_t>(y) * w + x] = Pixel{d[p + 2], d[p + 1], d[p]};
        }
    }
    return bmp;
}

}  // namespace ContentTest
