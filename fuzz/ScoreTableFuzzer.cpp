// libFuzzer harness for the score table (scores.json): any bytes are read as a table or refused
// with a reason, never half read; a table read back (with any keys of its own) writes out as text
// that reads again to the same text; and a table holding any bytes as a date still writes valid
// UTF-8 that reads back.
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "app/ScoreTable.cpp"

namespace {

bool ValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using FuzzSupport::Check;
    const std::string text(reinterpret_cast<const char*>(data), size);

    App::ScoreTable table;
    table.Enter(App::ScoreEntry{});
    std::string reason;
    if (App::ParseScoreTable(text, table, reason)) {
        Check(table.games.size() <= static_cast<std::size_t>(App::ScoreTable::Kept), "at most ten games");
        for (const App::TownRecord& town : table.towns) {
            Check(town.games.size() <= static_cast<std::size_t>(App::ScoreTable::Kept), "at most ten games a town");
        }
        Check(table.daily.size() <= static_cast<std::size_t>(App::ScoreTable::DaysKept), "at most a year of days");
        const std::string written = App::FormatScoreTable(table);
        Check(ValidUtf8(written), "a table read back is written as UTF-8");
        Check(written.size() < 256 * 1024, "a table written back is small enough to be read again");
        App::ScoreTable again;
        Check(App::ParseScoreTable(written, again, reason), "a written table reads back");
        Check(App::FormatScoreTable(again) == written, "and writes the same text");
    } else {
        Check(!reason.empty(), "a refused table says why");
        Check(table.lastScore == 0 && table.games.size() == 1, "a refused text leaves the table as it was");
    }

    // The bytes as a date that came from anywhere.
    App::ScoreTable odd;
    App::ScoreEntry entry;
    entry.date = text;
    odd.Enter(entry);
    const std::string written = App::FormatScoreTable(odd);
    Check(ValidUtf8(written), "any date is written as UTF-8");
    App::ScoreTable back;
    Check(App::ParseScoreTable(written, back, reason), "a table with any date reads back");
    return 0;
}
