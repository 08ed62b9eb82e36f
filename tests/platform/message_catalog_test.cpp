// Compiled message catalogs read in place: a catalog msgfmt would write finds its texts, and
// damaged or hostile ones (every way a .mo can point outside itself or lie about its order)
// are refused whole, never read out of bounds.
#include "platform/MessageCatalog.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Translate.h"

namespace {

using Platform::MessageCatalog;

// A catalog as msgfmt lays it out: header, the two tables, then the strings (each with its zero).
std::vector<std::uint8_t> Catalog(const std::vector<std::pair<std::string, std::string>>& messages,
                                  bool bigEndian = false) {
    std::vector<std::uint8_t> bytes;
    // Writes a 32-bit word at a byte offset, growing the buffer only if the word would reach past
    // its end, so table entries can be filled in after the strings have begun. Big-endian shifts
    // run 24, 16, 8, 0 and little-endian ones 0, 8, 16, 24.
    const auto word = [&](std::size_t at, std::uint32_t value) {
        if (bytes.size() < at + 4) bytes.resize(at + 4);
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> shift);
        }
    };
    const auto count = static_cast<std::uint32_t>(messages.size());
    const std::uint32_t originals = 28;
    // A table entry is two words, a length and an offset, hence 8 bytes a message. With four
    // messages the originals' table is at 28, the translations' at 60 and the first string at 92.
    const std::uint32_t translations = originals + 8 * count;
    word(0, 0x950412de);
    word(4, 0);
    word(8, count);
    word(12, originals);
    word(16, translations);
    // The last two header words describe the optional hash table; zero means there is none, so a
    // lookup has only the sorted originals to go by.
    word(20, 0);
    word(24, 0);
    std::size_t at = translations + 8 * count;
    // Both tables must be reserved before any string is appended, or the first string would land
    // where the entries belong.
    bytes.resize(at);
    for (int table = 0; table < 2; ++table) {
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string& text = table == 0 ? messages[i].first : messages[i].second;
            // The length leaves out the closing zero, though the zero is stored: "Back" has length
            // 4 and takes 5 bytes.
            word((table == 0 ? originals : translations) + 8 * i, static_cast<std::uint32_t>(text.size()));
            word((table == 0 ? originals : translations) + 8 * i + 4, static_cast<std::uint32_t>(at));
            bytes.insert(bytes.end(), text.begin(), text.end());
            bytes.push_back(0);
            at = bytes.size();
        }
    }
    return bytes;
}

// Keep these sorted by the bytes of their originals: Catalog writes them in the order given, and a
// catalog out of order is refused. The damage cases also count on "Back" being entry 1 and
// "OPTIONS" entry 2.
const std::vector<std::pair<std::string, std::string>> kMessages = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Back", "戻る"},
    {"OPTIONS", "オプション"},
    {"Untranslated", ""},
};

// Overwrites a word in place, little-endian only, so it suits catalogs built with the default byte
// order. It never grows the buffer: at + 4 must not exceed its size.
void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(MessageCatalog, FindsTranslationsInEitherByteOrder) {
    for (const bool bigEndian : {false, true}) {
        const std::vector<std::uint8_t> bytes = Catalog(kMessages, bigEndian);
        MessageCatalog catalog;
        ASSERT_TRUE(catalog.Open(bytes.data(), bytes.size())) << bigEndian;
        // The count takes in the header and the untranslated message, though Find returns null for
        // both.
        EXPECT_EQ(catalog.MessageCount(), 4u);
        EXPECT_STREQ(catalog.Find("Back"), "戻る");
        EXPECT_STREQ(catalog.Find("OPTIONS"), "オプション");
        EXPECT_EQ(catalog.Find("Untranslated"), nullptr) << "an empty translation is no translation";
        EXPECT_EQ(catalog.Find(""), nullptr) << "the header is never a translation";
        // A key one letter short and one letter long show that whole strings are compared; "ZZZ"
        // sorts after the last original.
        EXPECT_EQ(catalog.Find("Bac"), nullptr);
        EXPECT_EQ(catalog.Find("Backs"), nullptr);
        EXPECT_EQ(catalog.Find("ZZZ"), nullptr);
        EXPECT_EQ(catalog.Find(nullptr), nullptr);
    }
}

TEST(MessageCatalog, RefusesDamagedCatalogsWhole) {
    const std::vector<std::uint8_t> good = Catalog(kMessages);
    struct Case {
        const char* what;
        void (*damage)(std::vector<std::uint8_t>&);
    };
    // Offsets 8, 12 and 16 hold the message count and the places of the two tables. Entry 1 of the
    // originals, "Back", has its length at 28 + 8 = 36 and its offset at 40. A count of 0xFFFFFFFF
    // times 8 does not fit 32 bits, so a size check done in that width would wrap.
    const Case cases[] = {
        {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }},
        {"shorter than its header", [](std::vector<std::uint8_t>& b) { b.resize(27); }},
        {"another magic", [](std::vector<std::uint8_t>& b) { b[0] ^= 1; }},
        {"an unknown major revision", [](std::vector<std::uint8_t>& b) { Put(b, 4, 0x00010000); }},
        {"more messages than its tables hold", [](std::vector<std::uint8_t>& b) { Put(b, 8, 1000); }},
        {"a huge message count", [](std::vector<std::uint8_t>& b) { Put(b, 8, 0xFFFFFFFF); }},
        {"originals' table past the end", [](std::vector<std::uint8_t>& b) { Put(b, 12, 0xFFFFFFF0); }},
        {"translations' table past the end",
         [](std::vector<std::uint8_t>& b) { Put(b, 16, static_cast<std::uint32_t>(b.size() - 8)); }},
        {"a string past the end", [](std::vector<std::uint8_t>& b) { Put(b, 28 + 8 + 4, 0xFFFFFF00); }},
        {"a length reaching past the end", [](std::vector<std::uint8_t>& b) { Put(b, 28 + 8, 0xFFFFFFFF); }},
        {"a string without its zero",
         [](std::vector<std::uint8_t>& b) {
             Put(b, 28 + 8, 3);  // "Back" said to be 3 long: its 4th byte is no zero
         }},
        {"cut in its last string", [](std::vector<std::uint8_t>& b) { b.pop_back(); }},
        {"originals out of order",
         [](std::vector<std::uint8_t>& b) {
             // Swap the entries of "Back" and "OPTIONS".
             for (std::size_t i = 0; i < 8; ++i) std::swap(b[28 + 8 + i], b[28 + 16 + i]);
         }},
        {"a repeated original",
         [](std::vector<std::uint8_t>& b) {
             // Copying both words of entry 1 over entry 2 makes "Back" stand twice: the order must
             // rise strictly, equal neighbours are refused too.
             for (std::size_t i = 0; i < 8; ++i) b[28 + 16 + i] = b[28 + 8 + i];
         }},
        {"larger than the cap", [](std::vector<std::uint8_t>& b) { b.resize(MessageCatalog::kMaxBytes + 1); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one damage cannot hide behind another.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        MessageCatalog catalog;
        EXPECT_FALSE(catalog.Open(bytes.data(), bytes.size())) << c.what;
        EXPECT_EQ(catalog.MessageCount(), 0u) << c.what;
        EXPECT_EQ(catalog.Find("Back"), nullptr) << c.what;
    }
    MessageCatalog catalog;
    EXPECT_FALSE(catalog.Open(nullptr, 100));
}

TEST(MessageCatalog, AFailedOpenForgetsTheCatalogBefore) {
    const std::vector<std::uint8_t> good = Catalog(kMessages);
    std::vector<std::uint8_t> bad = good;
    // Clears the first byte of the magic, 0xDE in this byte order, and leaves the rest as it was.
    bad[0] = 0;
    MessageCatalog catalog;
    ASSERT_TRUE(catalog.Open(good.data(), good.size()));
    EXPECT_FALSE(catalog.Open(bad.data(), bad.size()));
    EXPECT_EQ(catalog.Find("Back"), nullptr);
}

// The catalog the build compiled from po/ja.po opens, and every message in it has a translation.
TEST(MessageCatalog, TheBuiltInJapaneseCatalogIsWhole) {
    const MessageCatalog* catalog = Platform::CatalogFor(Platform::Language::Japanese);
    ASSERT_NE(catalog, nullptr);
    ASSERT_GT(catalog->MessageCount(), 100u);
    // Starts at 1 because entry 0 is the header, whose empty original Find does not look up.
    for (std::uint32_t i = 1; i < catalog->MessageCount(); ++i) {
        EXPECT_STRNE(catalog->TranslationAt(i), "") << catalog->OriginalAt(i);
        // Looking up each original must lead back to its own entry, which checks the search over
        // the whole real catalog.
        EXPECT_STREQ(catalog->Find(catalog->OriginalAt(i)), catalog->TranslationAt(i));
    }
    // Null is a normal answer for a language, so callers must check before using the catalog.
    EXPECT_EQ(Platform::CatalogFor(Platform::Language::English), nullptr);
}

}  // namespace
