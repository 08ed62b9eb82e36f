/*
 * Renders the rows of the settings table as two texts, an INI example and a Markdown table, so
 * both follow the rows they are given. The example groups rows by section between a fixed head and
 * tail, wrapping each row's description into comment lines above its key; the table writes one
 * line a row and adds the accepted values, worded by ValuesOf. Defaults in both come from
 * SettingValueText, so they read alike.
 */
#include "framework/SettingsDocs.h"

#include <cstring>

namespace Framework {
namespace {

constexpr std::size_t ExampleWidth = 96;

constexpr const char* ExampleHead =
    "; Tinselwick settings, written from the game's own table of them.\n"
    ";\n"
    "; Copy this file to ~/.config/tinselwick/Game.ini (or $XDG_CONFIG_HOME/tinselwick/Game.ini)\n"
    "; and change what you like. Without that file the game reads the machine's\n"
    "; /etc/xdg/tinselwick/Game.ini ($XDG_CONFIG_DIRS), then \"Game.ini\" in its data folder (for a\n"
    "; build the build folder); \"tinselwick --config FILE\" names another. The game reads it once\n"
    "; when it starts; only the options screen writes, and only into your own Game.ini. Every value\n"
    "; below is the default: a missing file, section or key means the same. Values are whole\n"
    "; numbers (a few keys take words instead, as their lines say); for a switch 0 (or false, no,\n"
    "; off) is off and any other number (or true, yes, on) is on. Lines starting with ';' are\n"
    "; comments, and so is what follows \" ;\" after a value.\n";

// The section headers here are commented out too, so a copied example adds no [Keys] or [Pad]
// section and the reader skips these lines.
constexpr const char* ExampleTail =
    "\n"
    "; Your own keys and controller buttons (the options' \"Keys and controller\" writes these): one\n"
    "; line an action, by name, up to two keys; a line the game cannot read keeps the default.\n"
    "; See docs/settings.md for the names.\n"
    ";[Keys]\n"
    ";Drop gift=Z\n"
    ";Pause=Space, P\n"
    ";[Pad]\n"
    ";Drop gift=Pad A\n"
    ";Pause=Pad Start\n";

// "; " lines of at most ExampleWidth characters, broken at spaces.
std::string CommentLines(const std::string& text) {
    std::string lines;
    std::string line = ";";
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        // A line of more than one character already holds a word; without that test a word longer
        // than the width would leave a bare ";" line before it.
        if (line.size() > 1 && line.size() + 1 + word.size() > ExampleWidth) {
            lines += line + "\n";
            line = ";";
        }
        line += " " + word;
        pos = end + 1;
    }
    return lines + line + "\n";
}

std::string ValuesOf(const SettingRow& row) {
    switch (row.kind) {
    case SettingKind::Switch: return "0 or 1";
    case SettingKind::Ignored: return "any (not used)";
    case SettingKind::Choice: {
        std::string words;
        const int count = ChoiceCount(row);
        for (int i = 0; i < count; ++i) {
            // Three words a, b and c give "a (0), b (1) or c (2)". The number is the position in
            // the list, which ReadSettingValue accepts in place of the word, not the word's own
            // value.
            words += std::string(i == 0 ? "" : i + 1 == count ? " or " : ", ") + row.words[i].word + " (" +
                     std::to_string(i) + ")";
        }
        return words;
    }
    case SettingKind::Number: break;
    }
    // InRange leaves the values of such a row alone, so its lowest and highest are not shown.
    if (row.outside == OutOfRange::None) return "any whole number";
    return std::to_string(row.lowest) + " to " + std::to_string(row.highest);
}

}  // namespace

std::string SettingsExampleText(std::span<const SettingRow> rows) {
    // A section once, holding all its rows (the reader takes only the first of a name), in the
    // order the sections first appear.
    std::string text = ExampleHead;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bool seen = false;
        for (std::size_t j = 0; j < i; ++j) seen = seen || std::strcmp(rows[j].section, rows[i].section) == 0;
        if (seen) continue;
        text += std::string("\n[") + rows[i].section + "]\n";
        for (std::size_t j = i; j < rows.size(); ++j) {
            if (std::strcmp(rows[j].section, rows[i].section) != 0) continue;
            text += CommentLines(rows[j].doc);
            text += std::string(rows[j].key) + "=" + SettingValueText(rows[j], rows[j].defaultValue) + "\n";
        }
    }
    return text + ExampleTail;
}

std::string SettingsDocTable(std::span<const SettingRow> rows) {
    std::string table = "| Section | Key | Default | Values | Meaning |\n|---|---|---|---|---|\n";
    for (const SettingRow& row : rows) {
        // The description goes in as it stands, so it must hold no '|' or newline, which would
        // break the row.
        table += std::string("| ") + row.section + " | " + row.key + " | " + SettingValueText(row, row.defaultValue) + " | " +
                 ValuesOf(row) + " | " + row.doc + " |\n";
    }
    return table;
}

}  // namespace Framework
