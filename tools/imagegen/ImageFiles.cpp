/*
 * Builds a complete picture file in memory from a Canvas, then writes it to disk in one go. BMP
 * stores its numbers low byte first and PNG high byte first, so each writer appends through its
 * own byte-order helper before both end in Save. The colour key gets no special handling: magenta
 * pixels are written as plain magenta in both formats.
 */
#include "ImageFiles.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include <zlib.h>

namespace ImageGen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps the low `bytes` bytes of v, at most 4 because a larger shift would be undefined; 54 in 4
// bytes becomes 36 00 00 00 in hex.
void PutLe(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutBe32(Bytes& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A failed open makes the write fail too, so the one test at the end catches it.
bool Save(const std::string& path, const Bytes& data) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(file);
}

// The length counts the body alone, but the CRC covers type and body, so the two are joined first.
void PutChunk(Bytes& out, const char* type, const Bytes& body) {
    PutBe32(out, static_cast<std::uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBe32(out, static_cast<std::uint32_t>(crc32(0L, typed.data(), static_cast<uInt>(typed.size()))));
}

}  // namespace

bool WriteBmp(const std::string& path, const Canvas& canvas) {
    const int w = canvas.Width(), h = canvas.Height();
    // Rounds the row up to a multiple of 4: width 5 needs 15 bytes and gets 16, one of them
    // padding.
    const std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(h);
    Bytes out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutLe(out, 54 + imageSize, 4);  // file size
    PutLe(out, 0, 4);               // reserved
    PutLe(out, 54, 4);              // pixel data offset
    PutLe(out, 40, 4);              // BITMAPINFOHEADER
    PutLe(out, static_cast<std::uint32_t>(w), 4);
    PutLe(out, static_cast<std::uint32_t>(h), 4);  // positive: bottom-up
    PutLe(out, 1, 2);                              // planes
    PutLe(out, 24, 2);                             // bits per pixel
    PutLe(out, 0, 4);                              // BI_RGB, uncompressed
    PutLe(out, imageSize, 4);
    PutLe(out, 2835, 4);  // 72 dpi
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            Rgb c = canvas.Get(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(w) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return Save(path, out);
}

bool WritePng(const std::string& path, const Canvas& canvas) {
    const int w = canvas.Width(), h = canvas.Height();
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < w; ++x) {
            Rgb c = canvas.Get(x, y);
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
        }
    }
    // zlib's own deflate at its best compression: the pictures are only written once.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes z(packedSize);
    if (compress2(z.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return false;
    }
    // compress2 has replaced the worst-case bound with the real length; without this cut, unused
    // bytes would end up in IDAT.
    z.resize(packedSize);

    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBe32(header, static_cast<std::uint32_t>(w));
    PutBe32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", z);
    // An empty body still gets a zero length and a CRC over its type.
    PutChunk(out, "IEND", {});
    return Save(path, out);
}

}  // namespace ImageGen
