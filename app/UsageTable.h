#pragma once
// What `tinselwick --help` prints and what the manual page (tinselwick.6) says, in one table:
// --help is made from it by UsageText (translated), the manual page by tools/manpage when the
// game is built (in English). A row says where it shows.
#include <cstddef>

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
    const char* text;   // English, marked for translation; '\n' breaks --help's lines (the page joins them)
};

extern const UsageRow UsageRows[];
extern const std::size_t UsageRowCount;

// The manual page's title line values.
inline constexpr const char* ManPageDate = "2027-01-04";

}  // namespace App
