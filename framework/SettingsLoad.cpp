/*
 * Turns the text of a settings file into GameSettings, driven by the table of rows. For each row
 * SettingFromFile fetches the text, ReadSettingValue converts it and says whether it was well
 * formed, malformed text is reported with the value it reads as, and InRange applies the row's
 * limits; ReadSettings then stores the result through the row's member pointers. Malformed text
 * does not stop the loading: the row still gets a value and the next one follows.
 */
#include "framework/SettingsLoad.h"

#include <string_view>

#include "framework/Application.h"
#include "framework/KeyNames.h"
#include "framework/Settings.h"
#include "platform/Platform.h"
#include "platform/Translate.h"

namespace Framework {
namespace {

struct SwitchWord {
    const char* word;
    int value;
};
constexpr SwitchWord SwitchWords[] = {{"true", 1}, {"yes", 1}, {"on", 1}, {"false", 0}, {"no", 0}, {"off", 0}};

// A whole number and nothing else: an optional sign and digits.
bool IsWholeNumber(std::string_view text) {
    // A lone sign or an empty text leaves i at the end and is refused, though ParseInt reads it as
    // 0.
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

int InRange(const SettingRow& row, int value) {
    if (row.outside == OutOfRange::None || (value >= row.lowest && value <= row.highest)) return value;
    if (row.outside == OutOfRange::Default) return row.defaultValue;
    // With limits 1 to 9, 12 becomes 9 and -3 becomes 1.
    return value < row.lowest ? row.lowest : row.highest;
}

}  // namespace

SettingValue ReadSettingValue(const SettingRow& row, const std::string& text) {
    if (row.kind == SettingKind::Choice) {
        const int count = ChoiceCount(row);
        for (int i = 0; i < count; ++i) {
            if (NameMatches(text, row.words[i].word)) return {row.words[i].value, true};
        }
        const int number = SettingsFile::ParseInt(text);
        // The number is a position in the list, checked against count before it indexes words; "2"
        // picks the third word's value.
        if (IsWholeNumber(text) && number >= 0 && number < count) return {row.words[number].value, true};
        return {row.defaultValue, false};  // a word the game does not know: the default
    }
    if (row.kind == SettingKind::Switch) {
        for (const SwitchWord& word : SwitchWords) {
            if (NameMatches(text, word.word)) return {word.value, true};
        }
    }
    // Unlike a choice, unreadable text here still yields its leading digits: "12abc" gives 12 and
    // false, "abc" gives 0 and false.
    return {SettingsFile::ParseInt(text), IsWholeNumber(text)};
}

int SettingFromFile(const SettingRow& row, const SettingsFile& file, const char* source) {
    std::string text;
    // A missing or empty value takes the default unreported and without the range check.
    if (!file.GetText(row.section, row.key, text)) return row.defaultValue;
    const SettingValue read = ReadSettingValue(row, text);
    if (!read.readable) {
        if (row.kind == SettingKind::Choice) {
            std::string words;
            for (int i = 0; i < ChoiceCount(row); ++i) words += std::string(i == 0 ? "" : ", ") + row.words[i].word;
            Platform::ReportProblem(Tr("%s: %s/%s=%s is none of %s; it reads as %s"), source, row.section, row.key,
                                    text.c_str(), words.c_str(), SettingValueText(row, read.value).c_str());
        } else if (row.kind == SettingKind::Switch) {
            Platform::ReportProblem(Tr("%s: %s/%s=%s is not on or off (1/0, true/false, yes/no, on/off); it reads as %s"),
                                    source, row.section, row.key, text.c_str(), read.value != 0 ? Tr("on") : Tr("off"));
        } else {
            Platform::ReportProblem(Tr("%s: %s/%s=%s is not a whole number; it reads as %d"), source, row.section,
                                    row.key, text.c_str(), read.value);
        }
    }
    return InRange(row, read.value);
}

void ReadSettings(std::span<const SettingRow> rows, const SettingsFile& file, const char* source, GameSettings& into) {
    for (const SettingRow& row : rows) {
        if (row.kind == SettingKind::Ignored) continue;
        const int value = SettingFromFile(row, file, source);
        // A flag is set by any nonzero number, so 2 stores true.
        if (row.flag != nullptr) into.*row.flag = value != 0;
        if (row.number != nullptr) into.*row.number = value;
    }
}

}  // namespace Framework
