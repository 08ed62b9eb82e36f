/*
 * Encodes a canvas as an uncompressed 24-bit BMP or as an RGB PNG. Each writer builds the complete
 * file in memory, then hands it to Save, whose result it returns. The PNG path needs no
 * compression library: it wraps the raw rows in stored deflate blocks and computes both checksums
 * here. The key colour is written like any other, without an alpha channel.
 */
#include "ImageFiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace ImageGen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the lowest bytes first and drops those above the count: 0x1234 in 2 bytes becomes 34 12.
void PutLe(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutBe32(Bytes& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool Save(const std::string& path, const Bytes& data) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // If the file could not be opened the stream is already in a failed state, so this writes
    // nothing and the check below reports it.
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(file);
}

// The CRC that PNG chunks use, a byte at a time through a table built on the first call. The
// register starts with all bits set and is inverted at the end.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The length counts the body alone, while the CRC covers the type and the body. For an empty body
// the length is 0 and the CRC covers just the four type letters.
void PutChunk(Bytes& out, const char* type, const Bytes& body) {
    PutBe32(out, static_cast<std::uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBe32(out, Crc32(typed.data(), typed.size()));
}

}  // namespace

bool WriteBmp(const std::string& path, const Canvas& canvas) {
    const int w = canvas.Width(), h = canvas.Height();
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16, a
    // width of 4 stays at 12.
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
    // The positive height in the header promises the bottom row first, so the rows run backwards.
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
    // The zlib header; read as one big-endian number the two bytes must be a multiple of 31, so
    // they cannot be changed singly.
    Bytes z{0x78, 0x01};
    std::size_t pos = 0;
    // A stored block holds at most 65535 bytes because its length field has 16 bits. A 256 x 256
    // picture has 256 * 769 = 196864 raw bytes, giving three full blocks and one of 259. Testing
    // at the end gives even empty data its final block.
    do {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        // The lowest bit marks the last block, and the zero bits above it mean stored data.
        z.push_back(pos + n == raw.size() ? 1 : 0);
        PutLe(z, static_cast<std::uint32_t>(n), 2);
        // The length is repeated with its bits inverted, which decoders compare.
        PutLe(z, static_cast<std::uint32_t>(~n & 0xFFFF), 2);
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 closes the zlib stream. It runs over the raw rows with their filter bytes, not over
    // the block headers; a single 0 byte gives a = 1, b = 1.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(z, (b << 16) | a);

    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBe32(header, static_cast<std::uint32_t>(w));
    PutBe32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    // IHDR has to be the first chunk and IEND the last.
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return Save(path, out);
}

}  // namespace ImageGen
