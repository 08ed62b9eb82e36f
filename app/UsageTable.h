#pragma once
// What `tinselwick --help` prints and what the manual page (tinselwick.6) says, in one table:
// --help is made from it by UsageText (translated), the manual page by tools/manpage when the
// game is built (in English). A row says where it shows.
#include <cstddef>
#include <cstdint>
#include <string>

namespace App {

enum class UsageKind {
    Section,    // a heading: "Options for players" in --help, .SH or .SS in the page
    Entry,      // a term (an option with its value, a file, a variable, an exit status) and its text
    Paragraph,  // running text
};

enum UsageShown : unsigned {
    InHelp = 1,
    InPage = 2,
    InBoth = InHelp | InPage,
};

// A section's level in the page: 1 a .SH section, 2 a .SS subsection.
struct UsageRow {
    UsageKind kind;
    unsigned shown;
    int level;          // sections only
    const char* term;   // entries: "--config FILE", "$XDG_DATA_HOME/tinselwick/scores.json", "0"
    const char* text;   // English, marked for translation; a line break reads as a space (--help flows the text)
};

extern const UsageRow UsageRows[];
extern const std::size_t UsageRowCount;

// `text` flowed into lines of at most `width` terminal columns: the first line goes on from
// `firstColumn`, the next ones start with `indent` spaces. Breaks fall between words and
// between wide (East Asian) characters, never before a closing mark or after an opening one;
// the text's own line breaks read as spaces between words and as nothing between wide
// characters.
std::string FlowText(const std::string& text, std::size_t firstColumn, std::size_t indent, std::size_t width);
// The character at `at` of UTF-8 text, and its length in bytes (a stray byte counts as one).
std::uint32_t Decode(const std::string& text, std::size_t at, std::size_t& length);
// Characters a terminal shows two columns wide: the East Asian scripts and full-width forms.
bool Wide(std::uint32_t c);
bool ClosesLine(std::uint32_t c);  // never begins a line (a closing bracket, a full stop, a comma)
bool OpensLine(std::uint32_t c);   // never ends one (an opening bracket)

// The manual page's title line values.
inline constexpr const char* ManPageDate = "2027-01-04";

}  // namespace App
