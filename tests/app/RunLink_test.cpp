/*
 * Checks that an input script becomes a page link holding the gzipped script in unpadded
 * base64url, and that text a link cannot carry is refused with a reason. The implementation is
 * included as source, so App's functions are compiled in this translation unit. FromBase64Url and
 * Gunzip undo the two encodings in turn, without help from the code under test, so a round trip
 * can be compared with the script it began from. The refusal tests read the error text to tell one
 * kind of refusal from another.
 */
#include "app/RunLink.cpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// What the page does with a link: base64url back to bytes, then gunzip.
std::vector<std::uint8_t> FromBase64Url(const std::string& text) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::vector<std::uint8_t> bytes;
    std::uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t value = digits.find(c);
        EXPECT_NE(value, std::string::npos) << "not base64url: " << c;
        // Bits pushed off the top of the 32-bit group were already emitted as bytes. For "Zg" the
        // values 25 and 32 make 1632 with 12 bits held; shifting right by 4 gives 102, which is
        // 'f', and the 4 bits left over are tail fill that is dropped.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((group >> bits) & 0xFF));
        }
    }
    return bytes;
}

std::string Gunzip(const std::vector<std::uint8_t>& packed) {
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);  // gzip only
    std::string text(1 << 20, '\0');
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(text.data());
    stream.avail_out = static_cast<uInt>(text.size());
    // Z_FINISH asks for everything in one call, so text over the 1 MiB buffer would end without
    // Z_STREAM_END and fail below. Reaching Z_STREAM_END also means the gzip trailer's checksum
    // and length matched.
    const int result = inflate(&stream, Z_FINISH);
    text.resize(stream.total_out);
    inflateEnd(&stream);
    EXPECT_EQ(result, Z_STREAM_END);
    return text;
}

TEST(Base64Url, EncodesEveryTailLengthWithoutPadding) {
    struct Case {
        std::string in, out;
    };
    // The last input, bytes fb ff bf, splits into the values 62, 63, 62, 63, the two digits where
    // base64url differs from plain base64.
    const Case cases[] = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"}, {"\xfb\xff\xbf", "-_-_"},
    };
    for (const Case& c : cases) EXPECT_EQ(App::Base64Url(Bytes(c.in)), c.out) << c.in;
}

TEST(RunLink, CarriesTheScriptGzippedAndUnpacksToTheSameText) {
    const std::string script = "seed 20261224\n100 0x10\n101 0x0\n110 0x20\n112 0x0\n";
    std::string link;
    std::string error;
    ASSERT_TRUE(App::RunLinkForScript(script, link, error)) << error;
    const std::string prefix = "index.html#run=";
    ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
    const std::vector<std::uint8_t> packed = FromBase64Url(link.substr(prefix.size()));
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x1f);  // a gzip member, as the browser's DecompressionStream("gzip") takes
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_EQ(Gunzip(packed), script);
}

TEST(RunLink, RefusesTextThatIsNotAnInputScript) {
    std::string link;
    std::string error;
    EXPECT_FALSE(App::RunLinkForScript("<script>alert(1)</script>\n", link, error));
    EXPECT_NE(error.find("not an input script"), std::string::npos) << error;
    EXPECT_TRUE(link.empty());
}

TEST(RunLink, RefusesARunTooLongForTheLink) {
    // Uneven steps and masks that never repeat a pattern: beyond 64 KB once packed.
    std::string script;
    std::uint32_t state = 12345;
    int frame = 0;
    char line[32];
    for (int i = 0; i < 40000; ++i) {
        state = state * 1103515245u + 12345u;
        // Each step is 1 to 97, so frames strictly rise and stay at or below 3,880,000 after
        // 40,000 lines, well within an int.
        frame += 1 + static_cast<int>((state >> 8) % 97);
        std::snprintf(line, sizeof line, "%d 0x%X\n", frame, (state >> 12) & 0xFFFFu);
        script += line;
    }
    std::string link;
    std::string error;
    EXPECT_FALSE(App::RunLinkForScript(script, link, error));
    EXPECT_NE(error.find("too long for a link"), std::string::npos) << error;
}

// What a link can carry caps the script before it is parsed and while it is packed: longer than
// the page unpacks, or packing past the longest parameter, is refused; just under is a link.
TEST(RunLink, CapsTheScriptAtWhatALinkCarries) {
    struct Case {
        const char* what;
        std::string script;
        bool made;
    };
    // Text that hardly packs: random letters in comment lines.
    std::string noise;
    std::uint32_t state = 99;
    while (noise.size() < 120 * 1024) {
        noise += "# ";
        for (int i = 0; i < 60; ++i) {
            // The fixed seed and unsigned wraparound give the same text on every run. The letter
            // comes from the higher bits because the low bits of such a generator repeat after
            // short periods.
            state = state * 1103515245u + 12345u;
            noise += static_cast<char>('a' + (state >> 16) % 26);
        }
        noise += "\n";
    }
    // Noise lines are 63 bytes, so the 40 KB cut keeps 650 whole lines plus 10 characters, "# "
    // and eight letters: the cut tail is still a comment line.
    const Case cases[] = {
        {"over what the page unpacks, though it packs small", std::string(App::kLongestRunLinkScript + 1, '\n'), false},
        {"exactly what the page unpacks", std::string(App::kLongestRunLinkScript, '\n') + "", true},
        {"packs past the longest parameter", noise, false},
        {"packs just under it", noise.substr(0, 40 * 1024), true},
    };
    for (const Case& c : cases) {
        std::string link;
        std::string error;
        EXPECT_EQ(App::RunLinkForScript(c.script, link, error), c.made) << c.what << ": " << error;
        if (c.made) {
            EXPECT_LE(link.size(), std::string("index.html#run=").size() + App::kLongestRunLinkParameter) << c.what;
        } else {
            EXPECT_NE(error.find("too long for a link"), std::string::npos) << c.what << ": " << error;
        }
    }
}

}  // namespace
