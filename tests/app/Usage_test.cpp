// --help flowed to the terminal: lines of at most 79 columns in English and Japanese, broken
// between words or wide characters, never before a closing mark, and every option of the table
// listed.
#include "app/UsageTable.cpp"

#include <cstring>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "platform/Translate.h"

namespace {

// Terminal columns of a line: two for each wide character (all of the Japanese ones here).
std::size_t Columns(const std::string& line) {
    std::size_t columns = 0;
    for (std::size_t at = 0, length = 0; at < line.size(); at += length) {
        columns += App::Wide(App::Decode(line, at, length)) ? 2 : 1;
    }
    return columns;
}

TEST(FlowText, BreaksBetweenWordsAndWideCharacters) {
    struct Case {
        const char* text;
        std::size_t first, indent, width;
        const char* flowed;
    };
    const Case cases[] = {
        {"one two three", 0, 0, 79, "one two three"},
        {"one two three", 0, 0, 8, "one two\nthree"},
        {"one\ntwo", 0, 0, 79, "one two"},                      // a line break between words is a space
        {"one two three four", 5, 2, 12, "one two\n  three four"},  // from column 5, then indented
        {"longword x", 0, 0, 4, "longword\nx"},                  // a word longer than a line stays whole
        {"あいうえお", 0, 0, 6, "あいう\nえお"},                // wide characters: two columns each
        {"あい\nうえ", 0, 0, 79, "あいうえ"},                    // no space between wide characters
        {"あいう。えお", 0, 0, 6, "あい\nう。え\nお"},          // "。" never begins a line
        {"FILE を読む", 0, 0, 79, "FILE を読む"},
        {"いつも\nPLAY", 0, 0, 79, "いつもPLAY"},
        {"", 0, 0, 79, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(App::FlowText(c.text, c.first, c.indent, c.width), c.flowed) << c.text;
    }
}

TEST(UsageText, EveryLineFitsAndEveryOptionIsListedInBothLanguages) {
    for (const Platform::Language language : {Platform::Language::English, Platform::Language::Japanese}) {
        Platform::UseLanguage(language);
        const std::string help = App::UsageText();
        std::istringstream lines(help);
        std::string line;
        int count = 0;
        while (std::getline(lines, line)) {
            ++count;
            // A long file name alone on its line is the one thing wider than the text column allows.
            if (line.rfind("  $", 0) == 0 || line.find(' ') == std::string::npos) continue;
            EXPECT_LE(Columns(line), 79u) << line;
        }
        EXPECT_GT(count, 60);
        for (std::size_t i = 0; i < App::UsageRowCount; ++i) {
            const App::UsageRow& row = App::UsageRows[i];
            if (row.kind != App::UsageKind::Entry || (row.shown & App::InHelp) == 0) continue;
            EXPECT_NE(help.find(std::string("  ") + row.term), std::string::npos) << row.term;
        }
        EXPECT_EQ(help.rfind(Tr("Usage: tinselwick [options]"), 0), 0u);
    }
    EXPECT_NE(std::string(App::UsageText()).find("使い方"), std::string::npos);
    Platform::ChooseLanguageFromEnvironment();
    EXPECT_NE(std::string(App::UsageText()).find("Usage"), std::string::npos) << "made again for the language";
}

}  // namespace
