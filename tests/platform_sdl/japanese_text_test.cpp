// Japanese texts draw with a font that has their glyphs: every character of every Japanese
// translation is one the chosen font provides (no '?' and no empty boxes), and the English
// texts keep the font they always had.
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/MessageCatalog.h"
#include "platform/Translate.h"
#include "platform/sdl/SdlText.h"

namespace {

class JapaneseText : public ::testing::Test {
protected:
    void TearDown() override { Platform::ChooseLanguageFromEnvironment(); }
};

TEST_F(JapaneseText, EnglishKeepsItsFontJapaneseTakesOneWithJapaneseGlyphs) {
    Platform::UseLanguage(Platform::Language::English);
    const char* english = Platform::SdlText::FontPath();
    if (english == nullptr) GTEST_SKIP() << "no system font installed";
    EXPECT_EQ(std::strstr(english, "vlgothic"), nullptr) << english;
    Platform::UseLanguage(Platform::Language::Japanese);
    const char* japanese = Platform::SdlText::FontPath();
    ASSERT_NE(japanese, nullptr);
    EXPECT_NE(std::string(japanese), std::string(english)) << "install fonts-vlgothic";
}

TEST_F(JapaneseText, EveryCharacterOfEveryTranslationHasItsGlyph) {
    Platform::UseLanguage(Platform::Language::Japanese);
    Platform::SdlText text;
    if (text.Init() != 0) GTEST_SKIP() << "no system font installed";
    const Platform::MessageCatalog* catalog = Platform::CatalogFor(Platform::Language::Japanese);
    ASSERT_NE(catalog, nullptr);
    int checked = 0;
    for (std::uint32_t i = 1; i < catalog->MessageCount(); ++i) {
        for (const char* p = catalog->TranslationAt(i); *p != '\0';) {
            const std::uint32_t codepoint = Platform::SdlText::NextCodepoint(p);
            if (codepoint < 0x20) continue;  // line breaks
            EXPECT_TRUE(text.Provides(codepoint, 16)) << "U+" << std::hex << codepoint << " in "
                                                      << catalog->TranslationAt(i);
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
    // A character no font has reads as '?'.
    const Platform::SdlText::Glyph* missing = text.Find(0x10FFFD, 16);
    EXPECT_EQ(missing, text.Find('?', 16));
}

}  // namespace
