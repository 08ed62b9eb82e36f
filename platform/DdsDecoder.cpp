/*
 * Turns a DDS byte buffer into 32-bit ARGB pixels. DecodeDds checks the magic, the header size and
 * the dimensions, then lets the pixel format flags choose between the block decoder and the
 * channel-mask decoder. Both compare the bytes they need with the bytes present before they size
 * the pixel buffer, and both read from the end of the header, ignoring whatever follows the first
 * surface. The picture is built in a local image and moved out only on success, so a failed call
 * leaves the caller's image as it was.
 */
#include "platform/DdsDecoder.h"

#include <bit>
#include <cstring>
#include <utility>

namespace Platform {

namespace {

constexpr std::size_t kHeaderEnd = 128;  // "DDS " + the 124-byte header
constexpr std::uint32_t kFlagAlphaPixels = 0x1;
constexpr std::uint32_t kFlagFourCc = 0x4;
constexpr std::uint32_t kFlagRgb = 0x40;

// The first character lands in the lowest byte, matching what Read32 makes of the same four bytes
// in the file. The unsigned char casts keep a negative char from spreading its sign over the upper
// bits.
constexpr std::uint32_t FourCc(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24);
}

// Assembled byte by byte, so neither the host's byte order nor the pointer's alignment matters.
std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint32_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// ---- uncompressed ---------------------------------------------------------------------------

// One channel of a masked pixel, scaled to 0..255.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // An absent channel must leave here: countr_zero(0) is 32, too far to shift a 32-bit value.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t top = mask >> shift;
    const std::uint64_t value = (pixel & mask) >> shift;
    // Rounds down. Mask 0xF800 gives shift 11 and top 31, so a value of 16 becomes 16 * 255 / 31 =
    // 131. The product is 64-bit because a wide mask would overflow 32 bits.
    return static_cast<std::uint32_t>(value * 255u / top);
}

bool DecodeMasked(const std::uint8_t* data, std::size_t size, int width, int height, const std::uint8_t* format,
                  DecodedImage& out) {
    const std::uint32_t flags = Read32(format + 4);
    const std::uint32_t bits = Read32(format + 12);
    if (bits != 16 && bits != 24 && bits != 32) return false;
    const std::uint32_t masks[4] = {Read32(format + 16), Read32(format + 20), Read32(format + 24),
                                    Read32(format + 28)};
    const bool hasAlpha = (flags & kFlagAlphaPixels) != 0;
    const std::size_t bytesPerPixel = bits / 8;
    const std::uint64_t needed = std::uint64_t{bytesPerPixel} * static_cast<std::uint64_t>(width) *
                                 static_cast<std::uint64_t>(height);
    // The subtraction cannot wrap, since DecodeDds has already refused buffers shorter than the
    // header. Rows are expected back to back, with no padding between them.
    if (needed > size - kHeaderEnd) return false;

    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::uint8_t* p = data + kHeaderEnd;
    for (std::uint32_t& pixel : out.pixels) {
        std::uint32_t raw = 0;
        // Little-endian for each pixel size; a 24-bit pixel leaves the top byte zero.
        for (std::size_t i = 0; i < bytesPerPixel; ++i) raw |= static_cast<std::uint32_t>(p[i]) << (8 * i);
        p += bytesPerPixel;
        const std::uint32_t alpha = hasAlpha ? Channel(raw, masks[3]) : 255u;
        pixel = Argb(alpha, Channel(raw, masks[0]), Channel(raw, masks[1]), Channel(raw, masks[2]));
    }
    return true;
}

// ---- block compressed -----------------------------------------------------------------------

void Expand565(std::uint32_t c, std::uint32_t rgb[3]) {
    const std::uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    // The top bits are repeated in the low ones so the range reaches both ends: 31 becomes 248 | 7
    // = 255, and 0 stays 0.
    rgb[0] = (r << 3) | (r >> 2);
    rgb[1] = (g << 2) | (g >> 4);
    rgb[2] = (b << 3) | (b >> 2);
}

// The four colours of a colour block; the fourth is transparent black in DXT1's 3-colour mode.
void ColorPalette(const std::uint8_t* block, bool allowThreeColor, std::uint32_t palette[4]) {
    const std::uint32_t c0 = Read16(block), c1 = Read16(block + 2);
    std::uint32_t a[3], b[3];
    Expand565(c0, a);
    Expand565(c1, b);
    palette[0] = Argb(255, a[0], a[1], a[2]);
    palette[1] = Argb(255, b[0], b[1], b[2]);
    // The order of the raw 565 end points selects the mode, so they are compared before expansion.
    // DXT3 and DXT5 use four colours whatever the order. With channel values 255 and 0, the two
    // blends are 170 and 85.
    if (c0 > c1 || !allowThreeColor) {
        palette[2] = Argb(255, (2 * a[0] + b[0]) / 3, (2 * a[1] + b[1]) / 3, (2 * a[2] + b[2]) / 3);
        palette[3] = Argb(255, (a[0] + 2 * b[0]) / 3, (a[1] + 2 * b[1]) / 3, (a[2] + 2 * b[2]) / 3);
    } else {
        palette[2] = Argb(255, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2);
        palette[3] = 0;
    }
}

// The 16 alphas of a DXT5 alpha block (two end points and 3-bit indices).
void InterpolatedAlphas(const std::uint8_t* block, std::uint32_t alphas[16]) {
    const std::uint32_t a0 = block[0], a1 = block[1];
    // Entry 7 is preset to 255 for the mode with a0 <= a1, whose loop stops at entry 5; the other
    // mode overwrites entries 2 to 7.
    std::uint32_t table[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
    if (a0 > a1) {
        // End points 70 and 0 give 60, 50, 40, 30, 20 and 10.
        for (std::uint32_t i = 1; i < 7; ++i) table[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (std::uint32_t i = 1; i < 5; ++i) table[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        table[6] = 0;
    }
    // The 16 indices fill 48 bits and some straddle two bytes, so all six bytes are joined before
    // any is taken out.
    std::uint64_t indices = 0;
    for (int i = 0; i < 6; ++i) indices |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) alphas[i] = table[(indices >> (3 * i)) & 7];
}

enum class Dxt { One, Three, Five };

bool DecodeBlocks(const std::uint8_t* data, std::size_t size, int width, int height, Dxt kind, DecodedImage& out) {
    const std::size_t blockBytes = kind == Dxt::One ? 8 : 16;
    // Rounded up, because a partly covered block is still stored whole: width 5 takes two blocks.
    const std::uint64_t blocksX = (static_cast<std::uint64_t>(width) + 3) / 4;
    const std::uint64_t blocksY = (static_cast<std::uint64_t>(height) + 3) / 4;
    if (blocksX * blocksY * blockBytes > size - kHeaderEnd) return false;

    out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const std::uint8_t* block = data + kHeaderEnd;
    for (std::uint64_t by = 0; by < blocksY; ++by) {
        // The block pointer moves on with bx, so blocks must be visited left to right, then top to
        // bottom.
        for (std::uint64_t bx = 0; bx < blocksX; ++bx, block += blockBytes) {
            std::uint32_t alphas[16];
            const std::uint8_t* colorBlock = block;
            if (kind == Dxt::Three) {
                // Two pixels to a byte, low nibble first; times 17 stretches 0..15 to 0..255.
                for (int i = 0; i < 16; ++i) alphas[i] = ((block[i / 2] >> (4 * (i % 2))) & 15) * 17;
                colorBlock = block + 8;
            } else if (kind == Dxt::Five) {
                InterpolatedAlphas(block, alphas);
                colorBlock = block + 8;
            }
            std::uint32_t palette[4];
            ColorPalette(colorBlock, kind == Dxt::One, palette);
            const std::uint32_t indices = Read32(colorBlock + 4);
            for (int i = 0; i < 16; ++i) {
                const std::uint64_t x = bx * 4 + static_cast<std::uint64_t>(i % 4);
                const std::uint64_t y = by * 4 + static_cast<std::uint64_t>(i / 4);
                // Edge blocks reach past the picture when a side is no multiple of 4; those pixels
                // are dropped.
                if (x >= static_cast<std::uint64_t>(width) || y >= static_cast<std::uint64_t>(height)) continue;
                std::uint32_t color = palette[(indices >> (2 * i)) & 3];
                // DXT1 keeps the palette's own alpha, and its alphas array is never filled, so it
                // must not be read there.
                if (kind != Dxt::One) color = (color & 0x00FFFFFFu) | (alphas[i] << 24);
                out.pixels[y * static_cast<std::uint64_t>(width) + x] = color;
            }
        }
    }
    return true;
}

}  // namespace

bool HasDdsMagic(const std::uint8_t* data, std::size_t size) {
    return size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

bool DecodeDds(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
    // The length test comes before the header reads below, which all stay within these 128 bytes,
    // and the decoders' size subtraction relies on it.
    if (!HasDdsMagic(data, size) || size < kHeaderEnd) return false;
    if (Read32(data + 4) != 124) return false;
    const std::uint32_t height = Read32(data + 12);
    const std::uint32_t width = Read32(data + 16);
    // Tested while still unsigned, before the narrowing to int and before any buffer is sized.
    if (width == 0 || height == 0 || !ImageSizeAcceptable(width, height)) return false;

    const std::uint8_t* format = data + 76;  // the pixel format block inside the header
    const std::uint32_t flags = Read32(format + 4);
    DecodedImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    bool decoded = false;
    // The FourCC flag wins if both flags are set. An unknown code, or neither flag, leaves decoded
    // false.
    if (flags & kFlagFourCc) {
        const std::uint32_t code = Read32(format + 8);
        if (code == FourCc('D', 'X', 'T', '1')) decoded = DecodeBlocks(data, size, image.width, image.height, Dxt::One, image);
        else if (code == FourCc('D', 'X', 'T', '3')) decoded = DecodeBlocks(data, size, image.width, image.height, Dxt::Three, image);
        else if (code == FourCc('D', 'X', 'T', '5')) decoded = DecodeBlocks(data, size, image.width, image.height, Dxt::Five, image);
    } else if (flags & kFlagRgb) {
        decoded = DecodeMasked(data, size, image.width, image.height, format, image);
    }
    if (!decoded) return false;
    out = std::move(image);
    return true;
}

}  // namespace Platform
