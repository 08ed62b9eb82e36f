// Our DDS decoder and the decoder front's defences against broken and forged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ImageDecode.h"
#include "platform/Random.h"
#include "tests/platform/ImageFixtures.h"

namespace {

using Platform::DecodedImage;
using Platform::DecodeImage;
using PlatformTest::DdsFormat;
using PlatformTest::MakeDds;

// Flag bits of the DDS pixel format. kFourCc says that a four-character code names the format,
// kRgb that the bit count and channel masks describe it, and kAlpha that the alpha mask counts as
// well.
constexpr std::uint32_t kFourCc = 0x4, kRgb = 0x40, kAlpha = 0x1;

// The masks stand in the order red, green, blue, alpha and apply to the pixel read as a
// little-endian number. A red mask of 0x00FF0000 therefore picks the third byte in the file, which
// is why the byte order is B G R A.
const DdsFormat kBgra32 = {kRgb | kAlpha, nullptr, 32, {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}};
const DdsFormat kBgr24 = {kRgb, nullptr, 24, {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0}};
const DdsFormat kRgb565 = {kRgb, nullptr, 16, {0xF800u, 0x07E0u, 0x001Fu, 0}};
const DdsFormat kDxt1 = {kFourCc, "DXT1", 0, {}};
const DdsFormat kDxt3 = {kFourCc, "DXT3", 0, {}};
const DdsFormat kDxt5 = {kFourCc, "DXT5", 0, {}};

// Uses EXPECT rather than ASSERT because an ASSERT cannot stand in a function that returns a
// value. After a failed decode the untouched image is returned and the caller's own checks fail as
// well.
DecodedImage Decode(const std::vector<std::uint8_t>& bytes) {
    DecodedImage image;
    EXPECT_TRUE(DecodeImage(bytes.data(), bytes.size(), image));
    return image;
}

TEST(DdsDecoder, UncompressedPixelsFollowTheChannelMasks) {
    // 2 x 2, 32-bit B G R A bytes; then 24-bit B G R (no alpha: opaque); then 16-bit 565.
    const DecodedImage bgra = Decode(MakeDds(2, 2, kBgra32, {0x03, 0x02, 0x01, 0x80, 0xFF, 0, 0, 0xFF,  //
                                                            0, 0xFF, 0, 0x00, 0, 0, 0xFF, 0x40}));
    ASSERT_EQ(bgra.width, 2);
    ASSERT_EQ(bgra.height, 2);
    // Results are 0xAARRGGBB. The first pixel's bytes 03 02 01 80 read as the little-endian number
    // 0x80010203, so these masks leave the value as it is. The third pixel has alpha 0 and must
    // still keep its green.
    EXPECT_EQ(bgra.pixels, (std::vector<std::uint32_t>{0x80010203u, 0xFF0000FFu, 0x0000FF00u, 0x40FF0000u}));

    // Three 24-bit pixels fill a row of 9 bytes with no padding to a multiple of four, unlike a
    // BMP row. Bytes 10 20 30 are blue, green, red and come out as 0xFF302010.
    const DecodedImage bgr = Decode(MakeDds(3, 1, kBgr24, {0x10, 0x20, 0x30, 0, 0, 0, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bgr.pixels, (std::vector<std::uint32_t>{0xFF302010u, 0xFF000000u, 0xFFFFFFFFu}));

    // The bytes 00 F8 make 0xF800, all five red bits set. A full 5-bit channel must widen to 255,
    // not to the 248 that a plain shift by three would give.
    const DecodedImage rgb565 = Decode(MakeDds(2, 1, kRgb565, {0x00, 0xF8, 0x1F, 0x00}));
    EXPECT_EQ(rgb565.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF0000FFu}));
}

// Colour block: red (0xF800) and blue (0x001F), indices 0,1,2,3 repeated on every row.
std::vector<std::uint8_t> ColorBlock(std::uint16_t c0, std::uint16_t c1) {
    // End points are stored low byte first. Their order also selects the DXT1 mode: c0 > c1 gives
    // four opaque colours, otherwise three colours and a transparent one.
    return {static_cast<std::uint8_t>(c0), static_cast<std::uint8_t>(c0 >> 8), static_cast<std::uint8_t>(c1),
            static_cast<std::uint8_t>(c1 >> 8), 0xE4, 0xE4, 0xE4, 0xE4};  // 0b11100100 = 3,2,1,0 from the top bits
}

TEST(DdsDecoder, Dxt1FourColourBlockIsInterpolatedAndCroppedToThePicture) {
    // 5 x 3 needs two blocks across; the second block is all blue.
    std::vector<std::uint8_t> body = ColorBlock(0xF800, 0x001F);
    // Both end points are 0x001F and all indices are 0. Equal end points select three-colour mode,
    // but index 0 is still c0, so the block is opaque blue.
    const std::vector<std::uint8_t> blue = {0x1F, 0x00, 0x1F, 0x00, 0, 0, 0, 0};
    body.insert(body.end(), blue.begin(), blue.end());
    const DecodedImage image = Decode(MakeDds(5, 3, kDxt1, body));
    ASSERT_EQ(image.width, 5);
    ASSERT_EQ(image.height, 3);
    // Indices 2 and 3 lie one third and two thirds of the way from red to blue: (2 * 255 + 0) / 3
    // = 170 = 0xAA red with 0x55 blue, then the reverse. The fifth pixel is the first column of
    // the second block; that block's other columns and the fourth row of both are dropped.
    const std::uint32_t row[5] = {0xFFFF0000u, 0xFF0000FFu, 0xFFAA0055u, 0xFF5500AAu, 0xFF0000FFu};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(image.pixels[static_cast<std::size_t>(y * 5 + x)], row[x]) << x << "," << y;
    }
}

TEST(DdsDecoder, Dxt1ThreeColourModeHasATransparentFourthColour) {
    // With 0x001F first, index 2 is the halfway colour, 255 / 2 = 127 = 0x7F rounded down, and
    // index 3 is transparent black. A height of 1 keeps just the top row of the block.
    const DecodedImage image = Decode(MakeDds(4, 1, kDxt1, ColorBlock(0x001F, 0xF800)));  // c0 <= c1
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFF0000FFu, 0xFFFF0000u, 0xFF7F007Fu, 0x00000000u}));
}

TEST(DdsDecoder, Dxt3AndDxt5CarryTheirAlpha) {
    // DXT3: 4-bit alphas 0, 5, 10, 15 on the first row.
    std::vector<std::uint8_t> dxt3 = {0x50, 0xFA, 0, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> color = ColorBlock(0xF800, 0x001F);
    dxt3.insert(dxt3.end(), color.begin(), color.end());
    const DecodedImage a = Decode(MakeDds(4, 1, kDxt3, dxt3));
    // The low half of an alpha byte belongs to the left pixel, so 0x50 gives 0 then 5 and 0xFA
    // gives 10 then 15. A 4-bit alpha n widens to n * 17: 5 becomes 0x55 and 10 becomes 0xAA.
    EXPECT_EQ(a.pixels, (std::vector<std::uint32_t>{0x00FF0000u, 0x550000FFu, 0xAAAA0055u, 0xFF5500AAu}));

    // DXT5: end points 255 and 0 (eight-value mode), indices 0, 1, 2, 7 -> 255, 0, 6/7 and 1/7 of 255.
    std::vector<std::uint8_t> dxt5 = {255, 0, 0x88, 0x0E, 0, 0, 0, 0};  // 3-bit indices 000 001 010 111
    dxt5.insert(dxt5.end(), color.begin(), color.end());
    const DecodedImage b = Decode(MakeDds(4, 1, kDxt5, dxt5));
    // Interpolated alphas round down: 6 * 255 / 7 = 218 = 0xDA and 255 / 7 = 36 = 0x24. The
    // indices are packed from the lowest bit, 1 << 3 | 2 << 6 | 7 << 9 = 0x0E88, stored as 88 0E.
    EXPECT_EQ(b.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0x000000FFu, 0xDAAA0055u, 0x245500AAu}));
}

TEST(ImageDecodeDefences, BrokenAndForgedHeadersFailCleanly) {
    std::vector<std::uint8_t> smallBmp = PlatformTest::EncodePattern(4, 4, PlatformTest::Encoding::Bmp24);
    std::vector<std::uint8_t> hugeBmp = smallBmp;
    PlatformTest::Put32(hugeBmp, 18, 30000);  // width and height of 30000 with 48 bytes of pixels
    PlatformTest::Put32(hugeBmp, 22, 30000);
    std::vector<std::uint8_t> wideBmp = smallBmp;
    PlatformTest::Put32(wideBmp, 18, 2000);  // within the budget but far more than the data
    std::vector<std::uint8_t> png = PlatformTest::EncodePattern(4, 4, PlatformTest::Encoding::Png);
    // The lines below index up to byte 32: 8 bytes of signature, then IHDR's 4 of length, 4 of
    // type, 13 of data and 4 of CRC.
    ASSERT_GE(png.size(), 33u) << "PNG signature and IHDR chunk";
    std::vector<std::uint8_t> hugePng = png;
    // PNG numbers are big-endian and the width is in bytes 16 to 19, so setting the upper two
    // gives 0x00010004 = 65540.
    hugePng[16] = 0x00, hugePng[17] = 0x01;  // width 65536 + 4, with a matching CRC
    const std::uint32_t encodedCrc = static_cast<std::uint32_t>(png[29]) << 24 | static_cast<std::uint32_t>(png[30]) << 16 |
                                     static_cast<std::uint32_t>(png[31]) << 8 | png[32];
    // The CRC covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12. Checking the
    // helper against the intact file first matters: with a wrong CRC the forged file would be
    // refused for that, and its width would go untested.
    ASSERT_EQ(PlatformTest::Crc32(png.data() + 12, 17), encodedCrc) << "the forged header's CRC must really match";
    const std::uint32_t crc = PlatformTest::Crc32(hugePng.data() + 12, 17);
    for (int i = 0; i < 4; ++i) hugePng[29 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    std::vector<std::uint8_t> badCrcPng = png;
    // One flipped bit in the stored IHDR checksum; the picture itself stays intact, so the
    // checksum is the sole reason to refuse it.
    badCrcPng[30] ^= 0x01;
    // A start-of-image marker and a frame header with 8-bit samples, height and width 0xFFFF and
    // three components, ending before the component table.
    const std::vector<std::uint8_t> hugeJpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x03};
    std::vector<std::uint8_t> hugeTga = PlatformTest::MakeTga24(2, 2);
    hugeTga[12] = hugeTga[13] = hugeTga[14] = hugeTga[15] = 0xFF;

    struct Case { const char* name; std::vector<std::uint8_t> bytes; };
    // The short DDS bodies are short by arithmetic: 8 x 8 in DXT1 needs four blocks of 8 bytes,
    // 32, and gets 24; 16 x 16 at 4 bytes a pixel needs 1024 and gets 100. The sides of 2^31 do
    // not fit a signed 32-bit int.
    const Case cases[] = {
        {"empty", {}},
        {"BM only", {'B', 'M'}},
        {"BMP header without pixels", std::vector<std::uint8_t>(smallBmp.begin(), smallBmp.begin() + 54)},
        {"BMP claiming 30000 x 30000", hugeBmp},
        {"BMP claiming more rows than it holds", wideBmp},
        {"PNG signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
        {"PNG claiming 65540 pixels across", hugePng},
        {"PNG with a wrong chunk CRC", badCrcPng},
        {"PNG cut in its data", std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size()) - 20)},
        {"JPEG claiming 65535 x 65535", hugeJpeg},
        {"JPEG markers only", {0xFF, 0xD8, 0xFF, 0xD9}},
        {"TGA claiming 65535 x 65535", hugeTga},
        {"DDS magic only", {'D', 'D', 'S', ' '}},
        {"DDS with too little DXT1 data", MakeDds(8, 8, kDxt1, std::vector<std::uint8_t>(8 * 3, 0))},
        {"DDS with too little pixel data", MakeDds(16, 16, kBgra32, std::vector<std::uint8_t>(100, 0))},
        {"DDS claiming 2^31 x 2^31", MakeDds(0x80000000u, 0x80000000u, kDxt1, std::vector<std::uint8_t>(64, 0))},
        {"DDS of width 0", MakeDds(0, 4, kDxt1, std::vector<std::uint8_t>(64, 0))},
        {"DDS in an unknown format", MakeDds(4, 4, {kFourCc, "ATI2", 0, {}}, std::vector<std::uint8_t>(64, 0))},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!', '!', '!'}},
    };
    for (const Case& c : cases) {
        DecodedImage image;
        // No case describes a picture 99 wide, so the value shows whether a failed decode wrote to
        // the result.
        image.width = 99;
        EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), image)) << c.name;
        EXPECT_EQ(image.width, 99) << c.name << ": a failed decode leaves the result alone";
    }
    DecodedImage image;
    EXPECT_FALSE(DecodeImage(nullptr, 10, image));
}

// Every prefix and many random corruptions of valid files: decoding may fail, never crash,
// and whatever it returns is consistent.
TEST(ImageDecodeDefences, SurvivesTruncationAndCorruption) {
    // 9 x 7 is a multiple of four in neither direction, so BMP rows need padding and DXT blocks
    // need cropping. The DXT5 body is 3 x 2 blocks of 16 bytes.
    const std::vector<std::vector<std::uint8_t>> seeds = {
        PlatformTest::EncodePattern(9, 7, PlatformTest::Encoding::Bmp24),
        PlatformTest::EncodePattern(9, 7, PlatformTest::Encoding::Png),
        PlatformTest::EncodePattern(9, 7, PlatformTest::Encoding::Jpeg),
        PlatformTest::MakeTga24(9, 7),
        MakeDds(9, 7, kDxt5, std::vector<std::uint8_t>(16 * 3 * 2, 0x5A)),
        MakeDds(9, 7, kBgra32, std::vector<std::uint8_t>(9 * 7 * 4, 0x33)),
    };
    // A failed ASSERT in the lambda leaves the lambda alone, so the loops below go on with the
    // next input.
    auto check = [](const std::vector<std::uint8_t>& bytes) {
        DecodedImage image;
        if (DecodeImage(bytes.data(), bytes.size(), image)) {
            ASSERT_TRUE(Platform::ImageSizeAcceptable(image.width, image.height));
            ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
        }
    };
    // A fixed seed makes a failing corruption repeatable.
    Platform::RandomGenerator random(4242);
    for (const auto& seed : seeds) {
        for (std::size_t length = 0; length < seed.size(); ++length) {
            check(std::vector<std::uint8_t>(seed.begin(), seed.begin() + static_cast<long>(length)));
        }
        for (int round = 0; round < 300; ++round) {
            std::vector<std::uint8_t> bytes = seed;
            const int flips = 1 + random.Below(7);
            for (int i = 0; i < flips; ++i) {
                // Keeps the index inside the file and near its front, where the headers lie. A
                // position may be drawn twice or given the value it already had, so a changed copy
                // may still decode, which is why check accepts success.
                const int at = random.Below(std::min<int>(static_cast<int>(bytes.size()) - 1, 160));
                bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(random.Below(255));
            }
            check(bytes);
        }
    }
}

}  // namespace
