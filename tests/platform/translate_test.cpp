// The player's language from the environment, as gettext reads it, and the texts it gives.
#include "platform/Translate.h"

#include <cstring>

#include <gtest/gtest.h>

#include "support/LocaleScope.h"

namespace {

using Platform::Language;

TEST(Language, LanguageListFirstThenTheFirstLocaleVariableSet) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    constexpr Language En = Language::English;
    constexpr Language Ja = Language::Japanese;
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, En},               // nothing set
        {"ja", nullptr, nullptr, nullptr, Ja},
        {"ja_JP.UTF-8", "C", nullptr, nullptr, Ja},              // LANGUAGE before LC_ALL
        {"de:fr:ja:en", nullptr, nullptr, "en_US.UTF-8", Ja},    // the first entry the game has
        {"en_GB:ja", nullptr, nullptr, "ja_JP.UTF-8", En},       // English is an entry it has
        {"de:fr", nullptr, nullptr, "ja_JP.UTF-8", En},          // none it has: the texts as written
        {"", nullptr, nullptr, "ja_JP.UTF-8", Ja},               // an empty LANGUAGE counts as unset
        {"::ja", nullptr, nullptr, nullptr, Ja},                 // empty entries are skipped
        {"jam:ja", nullptr, nullptr, nullptr, Ja},               // "jam" is another language
        {nullptr, "ja_JP.eucJP", "en_GB.UTF-8", "en_GB.UTF-8", Ja},
        {nullptr, "C", "ja_JP.UTF-8", "ja_JP.UTF-8", En},        // C is English
        {nullptr, "POSIX", nullptr, "ja_JP.UTF-8", En},
        {nullptr, "", "ja_JP.UTF-8", nullptr, Ja},
        {nullptr, nullptr, "en_US.UTF-8", "ja_JP.UTF-8", En},    // LC_MESSAGES before LANG
        {nullptr, nullptr, nullptr, "ja@latin", Ja},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", En},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::LanguageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.language ? c.language : "-") << " / " << (c.lcAll ? c.lcAll : "-") << " / "
            << (c.lcMessages ? c.lcMessages : "-") << " / " << (c.lang ? c.lang : "-");
    }
}

TEST(Language, TheProcessEnvironmentChoosesIt) {
    {
        TestSupport::LocaleScope locale("C.UTF-8", nullptr, nullptr, "ja:en");
        EXPECT_EQ(Platform::CurrentLanguage(), Language::Japanese);
        EXPECT_TRUE(Platform::NeedsJapaneseFont());
    }
    TestSupport::LocaleScope locale(nullptr, nullptr, "en_GB.UTF-8");
    EXPECT_EQ(Platform::CurrentLanguage(), Language::English);
    EXPECT_FALSE(Platform::NeedsJapaneseFont());
}

TEST(Tr, EnglishIsTheTextItselfJapaneseComesFromTheCatalog) {
    struct Case {
        const char* english;
        const char* japanese;
    };
    const Case cases[] = {
        {"OPTIONS", "オプション"},
        {"Back", "戻る"},
        {"Best score: %d", "最高スコア: %d"},
        {"not a text the game marks", "not a text the game marks"},  // no translation: as written
    };
    for (const Case& c : cases) {
        Platform::UseLanguage(Language::English);
        EXPECT_EQ(Tr(c.english), c.english) << "English returns the very text";
        Platform::UseLanguage(Language::Japanese);
        EXPECT_STREQ(Tr(c.english), c.japanese);
    }
    // The texts the game's rules fix are not in the catalog.
    for (const char* fixed : {"PLAY", "EXIT", "Dedur Oreruz!", "Finished!", "Init Error", "Error"}) {
        EXPECT_STREQ(Tr(fixed), fixed);
    }
    Platform::ChooseLanguageFromEnvironment();
}

TEST(Printed, FormatsShortAndLongTexts) {
    EXPECT_EQ(Printed("%s has %d", "town", 3), "town has 3");
    const std::string longWord(3000, 'x');
    EXPECT_EQ(Printed("<%s>", longWord.c_str()), "<" + longWord + ">");
}

}  // namespace
