/*
 * Picks a decoder from the leading bytes of a picture and delivers the pixels in one common
 * layout. DecodeImage sends DDS data to its own decoder; for the rest, the header check of the
 * format must pass before DecodeWith runs the SDL_image decoder and CopyArgb converts the result.
 * Each of those checks holds the picture size to ImageSizeAcceptable. Data without a known
 * signature is tried as TGA.
 */
#include "platform/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstring>

#include "platform/DdsDecoder.h"

namespace Platform {

namespace {

enum class Format { Unknown, Bmp, Png, Jpeg };

std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (static_cast<std::uint32_t>(p[1]) << 8); }
std::uint32_t Be16(const std::uint8_t* p) { return (static_cast<std::uint32_t>(p[0]) << 8) | p[1]; }
// Signed, because a BMP height may be negative: bytes 00 FD FF FF give -768. Be32 below never goes
// negative, so FF FF FF FF is 4294967295 and fails as a size or a length.
std::int64_t Le32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(p[0] | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}
std::int64_t Be32(const std::uint8_t* p) {
    return (static_cast<std::int64_t>(p[0]) << 24) | (static_cast<std::int64_t>(p[1]) << 16) |
           (static_cast<std::int64_t>(p[2]) << 8) | p[3];
}

// Each length test comes before the bytes are read. Unknown is no refusal, as DecodeImage then
// tries TGA.
Format Identify(const std::uint8_t* d, std::size_t size) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 2 && d[0] == 'B' && d[1] == 'M') return Format::Bmp;
    if (size >= 8 && std::memcmp(d, kPng, 8) == 0) return Format::Png;
    if (size >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

// The checks below read the picture size from the header before a decoder allocates for it.

bool BmpHeaderSane(const std::uint8_t* d, std::size_t size) {
    // A 14-byte file header and the shortest info header, 12 bytes.
    if (size < 26) return false;
    const std::int64_t infoSize = Le32(d + 14);
    std::int64_t width, height, bits, compression = 0;
    if (infoSize == 12) {
        width = Le16(d + 18);
        height = Le16(d + 20);
        bits = Le16(d + 24);
    } else {
        if (infoSize < 40 || size < 34) return false;
        width = Le32(d + 18);
        height = Le32(d + 22);
        if (height < 0) height = -height;  // stored top-down
        bits = Le16(d + 28);
        compression = Le32(d + 30);
    }
    if (!ImageSizeAcceptable(width, height) || bits <= 0 || bits > 32) return false;
    const bool packed = compression == 0 || compression == 3 || compression == 6;  // RGB / bit fields
    if (!packed) return true;  // run-length data: the budget above is the limit
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 = 4 words
    // make 16 bytes.
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    return rowBytes * height <= static_cast<std::int64_t>(size);
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

// Besides the size, every chunk up to IEND must be whole and pass its CRC: a damaged file is
// turned away here, quietly, instead of inside the decoder.
bool PngHeaderSane(const std::uint8_t* d, std::size_t size) {
    if (size < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
    if (!ImageSizeAcceptable(Be32(d + 16), Be32(d + 20))) return false;
    std::size_t pos = 8;
    while (pos + 12 <= size) {
        const auto length = static_cast<std::size_t>(Be32(d + pos));
        // The loop condition keeps the subtraction from wrapping below zero.
        if (length > size - pos - 12) return false;
        // The CRC covers the type and the data but not the length field.
        if (Crc32(d + pos + 4, length + 4) != static_cast<std::uint32_t>(Be32(d + pos + 8 + length))) return false;
        if (std::memcmp(d + pos + 4, "IEND", 4) == 0) return true;
        // Length, type and CRC take 12 bytes: after an IHDR of 13 data bytes at 8, the next chunk
        // starts at 33.
        pos += 12 + length;
    }
    return false;
}

// Walks the segments after the two-byte start marker, skipping each by its length, until a frame
// header gives the size.
bool JpegHeaderSane(const std::uint8_t* d, std::size_t size) {
    std::size_t pos = 2;
    while (pos + 4 <= size) {
        if (d[pos] != 0xFF) return false;
        const std::uint8_t marker = d[pos + 1];
        if (marker == 0xFF) {  // fill byte
            // One byte only, since the second FF may itself begin the marker.
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length field
            pos += 2;
            continue;
        }
        // C4, C8 and CC lie in the same range but start no frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Height sits at offset 5 and width at 7, two bytes each, so 9 must be there.
            if (pos + 9 > size) return false;
            return ImageSizeAcceptable(Be16(d + pos + 7), Be16(d + pos + 5));
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // image ended or data began without a frame
        const std::uint32_t length = Be16(d + pos + 2);
        // The length counts its own two bytes, so less than 2 is malformed.
        if (length < 2) return false;
        pos += 2 + length;
    }
    return false;
}

bool TgaHeaderSane(const std::uint8_t* d, std::size_t size) {
    if (size < 18) return false;
    const std::uint32_t idLength = d[0], mapType = d[1], imageType = d[2];
    const std::uint32_t mapLength = Le16(d + 5), mapBits = d[7];
    const std::int64_t width = Le16(d + 12), height = Le16(d + 14);
    const std::uint32_t bits = d[16];
    if (mapType > 1) return false;
    const bool rle = imageType >= 9 && imageType <= 11;
    if (!rle && !(imageType >= 1 && imageType <= 3)) return false;
    if (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return false;
    if (!ImageSizeAcceptable(width, height)) return false;
    // Pixels begin after the header, the id field and the colour map: with no id, 256 entries of
    // 24 bits give 18 + 256 * 3 = 786.
    const std::int64_t header = 18 + idLength + static_cast<std::int64_t>(mapLength) * ((mapBits + 7) / 8);
    const std::int64_t body = static_cast<std::int64_t>(size) - header;
    if (body <= 0) return false;
    // By this measure 1024 x 768 pixels need a body of at least 6144 bytes.
    if (rle) return width * height <= body * 128;  // one packet byte covers at most 128 pixels
    return width * height * ((bits + 7) / 8) <= body;
}

bool CopyArgb(SDL_Surface* decoded, DecodedImage& out) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return false;
    DecodedImage image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch;
        // Copied row by row, because pitch may be larger than width * 4.
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * argb->w], row, static_cast<std::size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    out = std::move(image);
    return true;
}

// Runs one of SDL_image's decoders over the bytes where they lie (nothing is copied).
bool DecodeWith(SDL_Surface* (*decoder)(SDL_RWops*), const std::uint8_t* data, std::size_t size,
                DecodedImage& out) {
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (stream == nullptr) return false;
    SDL_Surface* surface = decoder(stream);
    // The surface has its own pixels, so the stream can be closed before they are converted.
    SDL_RWclose(stream);
    if (surface == nullptr) return false;
    const bool ok = surface->w > 0 && surface->h > 0 && CopyArgb(surface, out);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

bool ImageSizeAcceptable(std::int64_t width, std::int64_t height) {
    // The side limits are tested first, so the product stays within 2^28: 16384 x 1024 just
    // passes, 16384 x 1025 does not.
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

bool DecodeImage(const void* data, std::size_t size, DecodedImage& out) {
    // The upper limit keeps the casts to int in DecodeWith and to uInt in Crc32 exact.
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (HasDdsMagic(bytes, size)) return DecodeDds(bytes, size, out);
    switch (Identify(bytes, size)) {
        case Format::Bmp: return BmpHeaderSane(bytes, size) && DecodeWith(IMG_LoadBMP_RW, bytes, size, out);
        case Format::Png: return PngHeaderSane(bytes, size) && DecodeWith(IMG_LoadPNG_RW, bytes, size, out);
        case Format::Jpeg: return JpegHeaderSane(bytes, size) && DecodeWith(IMG_LoadJPG_RW, bytes, size, out);
        case Format::Unknown: break;
    }
    return TgaHeaderSane(bytes, size) && DecodeWith(IMG_LoadTGA_RW, bytes, size, out);
}

}  // namespace Platform
