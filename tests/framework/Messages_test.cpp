// The failure texts in the player's language: the locale variables in the C library's order,
// the original Japanese texts, and English texts that say what failed and name real paths.
#include "framework/Messages.h"

#include <string>

#include <gtest/gtest.h>

#include "support/LocaleScope.h"

namespace {

using TestSupport::LocaleScope;

// Walks through combinations of LC_ALL, LC_MESSAGES and LANG. The first one that is set and not
// empty decides alone, even when a later one names Japanese.
TEST(PlayerLanguage, TheFirstLocaleVariableSetDecides) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool japanese;
    };
    // A null entry stands for a variable that is not set. Territory, encoding and modifier do not
    // matter, so "ja", "ja_JP.eucJP" and "ja@latin" all count. "jam_XX" does not, so comparing
    // just the first two letters would not be enough.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},            // nothing set: English
        {"ja_JP.UTF-8", nullptr, nullptr, true},
        {"ja", nullptr, nullptr, true},
        {"ja_JP.eucJP", "en_GB.UTF-8", "en_GB.UTF-8", true},  // LC_ALL wins
        {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", false},     // ... also when it says English
        {"", "ja_JP.UTF-8", "en_US.UTF-8", true},       // an empty LC_ALL counts as unset
        {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", false},  // LC_MESSAGES before LANG
        {nullptr, nullptr, "ja_JP.UTF-8", true},
        {nullptr, "", "ja_JP", true},
        {nullptr, nullptr, "de_DE.UTF-8", false},
        {nullptr, nullptr, "jam_XX", false},  // another language whose code begins with "ja"
        {nullptr, nullptr, "ja@latin", true},
    };
    for (const Case& c : cases) {
        // Made anew in each pass, with all three values given, so that no case depends on the one
        // before.
        LocaleScope locale(c.lcAll, c.lcMessages, c.lang);
        // Unset variables are printed as "-", because a null char pointer must not be streamed.
        EXPECT_EQ(Framework::PlayerReadsJapanese(), c.japanese)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
    }
}

// Compares the whole strings, so any change to the Japanese wording shows up here.
TEST(InitErrorText, JapaneseIsTheOriginalText) {
    LocaleScope locale("ja_JP.UTF-8");
    EXPECT_EQ(Framework::InitErrorText(Framework::InitFailure::Prepare),
              "フレームワークの初期化に失敗しました(PreInitLibrary)");
    EXPECT_EQ(Framework::InitErrorText(Framework::InitFailure::Platform), "DirectXの初期化に失敗しました");
}

// Looks for key phrases only, which leaves the rest of the English wording free to change.
TEST(InitErrorText, EnglishSaysWhatFailedAndWhatToDoWithoutProductNames) {
    LocaleScope locale("en_GB.UTF-8");
    const std::string platform = Framework::InitErrorText(Framework::InitFailure::Platform);
    EXPECT_NE(platform.find("could not start"), std::string::npos) << platform;
    EXPECT_NE(platform.find("window"), std::string::npos) << platform;
    EXPECT_NE(platform.find("graphical desktop"), std::string::npos) << platform;
    const std::string prepare = Framework::InitErrorText(Framework::InitFailure::Prepare);
    EXPECT_NE(prepare.find("could not prepare"), std::string::npos) << prepare;
    for (const std::string& text : {platform, prepare}) {
        // Both texts are searched for all four names, so a technical name cannot slip into either
        // message.
        for (const char* name : {"DirectX", "SDL", "Windows", "PreInitLibrary"}) {
            EXPECT_EQ(text.find(name), std::string::npos) << name << " in: " << text;
        }
    }
}

// The Japanese text uses only the first argument; the paths in the second are left out.
TEST(MissingFileText, JapaneseShowsTheRecordedName) {
    LocaleScope locale(nullptr, nullptr, "ja_JP.UTF-8");
    EXPECT_EQ(Framework::MissingFileText("snow.img", "/d/Resource/image/snow.bmp\n/d/Resource/image/snow.img"),
              "以下のファイルを開けませんでした。\r\n-> snow.img");
}

// The second argument is a list separated by "\n". Each path becomes its own line after "-> ",
// ended by "\r\n", and the advice follows the last one. "C.UTF-8" counts as a locale that is not
// Japanese.
TEST(MissingFileText, EnglishNamesEveryPathThatWasLookedFor) {
    LocaleScope locale("C.UTF-8");
    const std::string text =
        Framework::MissingFileText("snow.img", "/d/Resource/image/snow.bmp\n/d/Resource/image/snow.img");
    EXPECT_EQ(text,
              "A game data file is missing or damaged; the game looked for:\r\n"
              "-> /d/Resource/image/snow.bmp\r\n"
              "-> /d/Resource/image/snow.img\r\n"
              "Reinstall the game, or start it with --data-dir naming the folder that holds its Resource data.");
    // Without recorded paths the text still says what happened.
    EXPECT_NE(Framework::MissingFileText("x", "").find("missing or damaged"), std::string::npos);
}

}  // namespace
