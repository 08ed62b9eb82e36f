/*
 * Holds the help and manual texts as one table of rows, and lays out text in lines of a given
 * width. The layout runs in two passes: the text is first cut into pieces that must not be broken,
 * then the pieces are placed on lines by the columns they take. Decoding supplies the characters,
 * and three small tests on them tell how wide each is and whether it may begin or end a line. This
 * lets English, which breaks at spaces, and Japanese, which breaks between characters, share the
 * same code.
 */
#include "app/UsageTable.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Translate.h"

namespace App {

namespace {
// One-letter names keep the rows of the table below short enough to read as columns.
constexpr UsageKind S = UsageKind::Section;
constexpr UsageKind E = UsageKind::Entry;
constexpr UsageKind P = UsageKind::Paragraph;
}  // namespace

// --help prints the rows marked InHelp in order; the page those marked InPage, each level-1
// section as .SH (the page's own NAME and SYNOPSIS come first). An entry's term is written as
// given: the page sets an option in bold and its value in italics.
const UsageRow UsageRows[] = {
    {S, InPage, 1, nullptr, "DESCRIPTION"},
    {P, InBoth, 0, nullptr,
     TrLater("Tinselwick, a Christmas action game: in three minutes, drop gifts and bombs from Santa's\n"
             "sleigh on the townsfolk below. Without options the game opens its window and plays\n"
             "as usual.")},
    {P, InPage, 0, nullptr,
     "Choose PLAY on the title with the arrow keys and Z; Left and Right on the title choose the town, among the "
     "open ones and the town of the day (each UTC date has one, the same for everyone). Up and Down climb and sink, Left and Right turn the "
     "sleigh, Z drops a gift and X a bomb, P or Space pauses. O opens the options (on the title and while paused): "
     "volumes, full screen, the picture's scaling, the town map and the keys and controller buttons. Alt+Enter "
     "switches between window and full screen; Escape quits at once. A game controller works as well: the left "
     "stick or the d-pad steers, the bottom face button drops a gift and the right one a bomb."},

    {S, InPage, 1, nullptr, "OPTIONS"},
    {S, InBoth, 2, nullptr, TrLater("Options for players")},
    {E, InBoth, 0, "--fullscreen", TrLater("start in full screen (wins over Game.ini)")},
    {E, InBoth, 0, "--window", TrLater("start in a window (wins over Game.ini)")},
    {E, InBoth, 0, "--mute", TrLater("no music and no sound effects")},
    {E, InBoth, 0, "--touch", TrLater("the prompts name the on-screen touch controls (the web page\n"
                                      "gives it on a touch screen)")},
    {E, InBoth, 0, "--camera WHICH",
     TrLater("where the sleigh sits in the view: lead, towards the front, so where its\n"
             "drops land shows; centred, in the middle (wins over Game.ini)")},
    {E, InBoth, 0, "--config FILE",
     TrLater("read the settings from FILE instead of Game.ini (the file must exist;\n"
             "the options screen then saves no change)")},
    {E, InBoth, 0, "--race FILE",
     TrLater("race the run in the input script FILE (a best-run.txt, a\n"
             "recording of one game) as the ghost of every game, in place\n"
             "of your own best run")},
    {E, InBoth, 0, "--data-dir DIR", TrLater("the game's data is in DIR (the folder holding Resource/)")},
    {E, InBoth, 0, "--help", TrLater("show the options and exit (also -h)")},
    {E, InBoth, 0, "--version", TrLater("show the version and licence and exit")},

    {S, InBoth, 2, nullptr, TrLater("Options for testing and automation")},
    {E, InBoth, 0, "--headless", TrLater("no window, no sound device; frames run as fast as possible")},
    {E, InBoth, 0, "--no-draw", TrLater("with --headless: run input and updates only, draw nothing")},
    {E, InBoth, 0, "--view SIZE",
     TrLater("with --headless: draw the picture a window of SIZE (such as 1920x1080) shows\n"
             "(default: the classic 1024 x 768 one)")},
    {E, InBoth, 0, "--frames N", TrLater("end normally after N frames (frames 0 to N-1)")},
    {E, InBoth, 0, "--seed N", TrLater("seed of the random numbers (default: from the clock)")},
    {E, InBoth, 0, "--town N",
     TrLater("the title starts with town N chosen, open or not (default: town 1,\n"
             "or the input script's 'town' line)")},
    {E, InBoth, 0, "--day DATE",
     TrLater("the title starts with the town of the day of DATE (YYYY-MM-DD, a UTC\n"
             "date) chosen: that day's town and random numbers; not with --town")},
    {E, InBoth, 0, "--input FILE", TrLater("player 1's buttons come from an input script")},
    {E, InBoth, 0, "--record FILE", TrLater("write player 1's buttons as an input script, to replay the run exactly")},
    {E, InBoth, 0, "--run-link FILE",
     TrLater("print the input script FILE (a best-run.txt, a recording)\n"
             "as the web page's address that plays it back\n"
             "(index.html#run=...), and exit")},
    {E, InBoth, 0, "--screenshot N:FILE",
     TrLater("save frame N as a PNG picture once it is drawn (may be\n"
             "repeated; exit status 1 if frame N is never drawn)")},
    {E, InBoth, 0, "--report FILE", TrLater("write a JSON summary of the run at exit")},
    {E, InBoth, 0, "--report-startup",
     TrLater("the summary also gives the first title frame shown and\n"
             "when it was presented: firstTitleClockMs (CLOCK_MONOTONIC)\n"
             "and firstTitleSinceMainMs (since the program's main began)")},
    {E, InBoth, 0, "--monkey SEED",
     TrLater("a random player with its own seed presses player 1's\n"
             "buttons, game after game (never Escape; on the title\n"
             "it always chooses PLAY); not with --input")},
    {E, InBoth, 0, "--profile DIR",
     TrLater("keep scores.json and best-run.txt in DIR instead of\n"
             "$XDG_DATA_HOME/tinselwick (~/.local/share/tinselwick);\n"
             "runs with --headless, --input or --monkey keep nothing\n"
             "without it")},
    {P, InBoth, 0, nullptr,
     TrLater("Frames are numbered from 0, the first frame the game runs, in every option and\n"
             "script: frame N is the (N+1)-th frame. The loading screen runs frames 0 to 27;\n"
             "the title's first frame is 28. With HalfDraw=1 only even frames are drawn.")},
    {P, InBoth, 0, nullptr,
     TrLater("Input scripts are text: 'FRAME MASK' lines (MASK is hexadecimal such as 0x10,\n"
             "held from that frame until the next line), 'seed N' lines, 'random FRAME STATE\n"
             "INCREMENT' lines (the generator's state from that frame on), a 'game STATE\n"
             "INCREMENT' line (the script holds one game, as best-run.txt does: it starts\n"
             "with that state as soon as the title is up, and frames count from the frame it\n"
             "is built in), an 'end FRAME' line (the run ends after that frame), a 'town N'\n"
             "line (its games are played in town N), a 'day YYYY-MM-DD' line (its game is\n"
             "that date's town of the day) and '#' comments.")},
    {P, InBoth, 0, nullptr,
     TrLater("Mask bits: 0x1 down, 0x2 left, 0x4 right, 0x8 up, 0x10 Z, 0x20 X, ...\n"
             "0x1000 Escape or a pad's button 9, 0x2000 Space, P or a pad's Start (pause).\n"
             "Recordings start with 'version 2'; a run ended by Escape or by closing the\n"
             "window ends with 'end', so its replay ends after the same frame. In a script\n"
             "without that first line, 0x1000 also ends the run after its frame.")},

    {S, InBoth, 1, nullptr, TrLater("Files")},
    {E, InBoth, 0, "$XDG_CONFIG_HOME/tinselwick/Game.ini",
     TrLater("the player's settings (default ~/.config/tinselwick/Game.ini),\n"
             "read at start; the options screen writes its changes into it;\n"
             "when missing, $XDG_CONFIG_DIRS/tinselwick/Game.ini (default /etc/xdg),\n"
             "then DATA/Game.ini is read (runs with --headless, --input or --monkey\n"
             "read only DATA/Game.ini)")},
    {E, InBoth, 0, "$XDG_CONFIG_HOME/tinselwick/gamecontrollerdb.txt",
     TrLater("extra game-controller mappings; when missing, the file\n"
             "of that name in $XDG_CONFIG_DIRS/tinselwick, then in\n"
             "DATA is read")},
    {E, InBoth, 0, "DATA/Resource/",
     TrLater("pictures, sounds, music and the level; DATA is the first\n"
             "of the working directory, the program's folder, the\n"
             "installed data folder that holds Resource/level/01.fmf")},
    {E, InBoth, 0, "$XDG_DATA_HOME/tinselwick/scores.json",
     TrLater("the ten best games and the last game's score (default under\n"
             "~/.local/share/tinselwick); --profile DIR keeps it in DIR instead")},
    {E, InBoth, 0, "$XDG_DATA_HOME/tinselwick/best-run.txt",
     TrLater("the best game as an input script: --input plays that game\n"
             "again to the same score, starting it as soon as the title is up;\n"
             "the title shows it as a demonstration after 30 seconds without input")},

    {P, InPage, 0, nullptr,
     "Installed, the data is in PREFIX/share/tinselwick (/usr/share/games/tinselwick in the Debian "
     "package). Game.ini.example in the documentation folder lists every key of Game.ini. Saved files are "
     "replaced whole, through a new file and a rename; a scores.json or best-run.txt that cannot be used "
     "is renamed NAME.damaged-DATE (never deleted) and a new one is started."},

    {S, InBoth, 1, nullptr, TrLater("Environment")},
    {E, InBoth, 0, "TINSELWICK_DATA_DIR", TrLater("the data folder, as --data-dir (the option wins)")},
    {E, InBoth, 0, "XDG_CONFIG_HOME, HOME", TrLater("where the player's settings are looked for")},
    {E, InBoth, 0, "XDG_DATA_HOME", TrLater("where the saved scores and the best run are kept")},
    {E, InBoth, 0, "LANGUAGE, LC_ALL, LC_MESSAGES, LANG",
     TrLater("the language of the game's texts and messages: the first\n"
             "entry of LANGUAGE the game has, else the first of the\n"
             "others that is set; Japanese for 'ja', otherwise English")},
    {E, InBoth, 0, "SDL_VIDEODRIVER",
     TrLater("a video driver chosen by the user; without it a missing\n"
             "display is an error instead of an invisible run")},
    {E, InBoth, 0, "SDL_GAMECONTROLLERCONFIG", TrLater("extra game-controller mappings")},

    {S, InBoth, 1, nullptr, TrLater("Exit status")},
    {E, InBoth, 0, "0",
     TrLater("the player ended the game (EXIT on the title, Escape, closing\n"
             "the window) or --frames ran out; also when no sound device\n"
             "could be opened (the game runs silent)")},
    {E, InBoth, 0, "1",
     TrLater("a data file was missing or damaged, the level could not be set up,\n"
             "a screenshot was not saved or output could not be written")},
    {E, InBoth, 0, "2",
     TrLater("a bad option or input script, or a settings file named with\n"
             "--config that cannot be read")},
    {E, InBoth, 0, "255",
     TrLater("the game could not start (\"Init Error\"): no display, or the\n"
             "window, drawing or controls could not be set up")},

    {S, InPage, 1, nullptr, "COPYRIGHT"},
    {P, InPage, 0, nullptr,
     "Copyright (C) The Tinselwick developers. The program is under the MIT licence; the game's pictures, "
     "sounds, music and level are under the Creative Commons Attribution 4.0 licence (CC-BY-4.0)."},
};

// Taken from the array itself, so a row can be added or removed without a number to keep in step.
const std::size_t UsageRowCount = sizeof UsageRows / sizeof UsageRows[0];

// Gives the code point at `at` and sets `length` to the bytes it takes, which is at least 1, so a
// loop stepping by it always moves on. `at` must lie inside the text. E3 81 82 has length 3 and
// gives 0x3042. Continuation bytes are not checked, so the text is expected to be UTF-8.
std::uint32_t Decode(const std::string& text, std::size_t at, std::size_t& length) {
    // The cast matters where char is signed: a byte such as 0xE3 would otherwise be negative and
    // fail the comparisons below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    length = first < 0xC0 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    // A sequence that the end of the text cuts off is taken as a single byte, whose value is
    // returned as it is. Nothing past the end is read.
    if (at + length > text.size()) length = 1;
    if (length == 1) return first;
    // The shift leaves just the payload bits of the first byte: 0x1F for two bytes, 0x0F for
    // three, 0x07 for four. For E3 that is 3, and each further byte then adds six bits.
    std::uint32_t c = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (byte(at + i) & 0x3F);
    return c;
}

// Characters that take two columns in a terminal, mainly Chinese, Japanese and Korean ones and the
// full-width forms. Half-width katakana, from 0xFF61, fall outside the ranges and count as one
// column.
bool Wide(std::uint32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

// Characters that must not begin a line: closing brackets, commas, full stops, colons and the
// long-vowel mark 0x30FC. FlowText joins them to the piece before them.
bool ClosesLine(std::uint32_t c) {
    return c == 0x3001 || c == 0x3002 || c == 0xFF09 || c == 0x300D || c == 0x300F || c == 0xFF1A || c == 0x30FC ||
           c == ')' || c == ',' || c == '.' || c == ':' || c == ';';
}
// Opening brackets, which must not end a line; FlowText joins the next character to them.
bool OpensLine(std::uint32_t c) { return c == 0xFF08 || c == 0x300C || c == 0x300E || c == '('; }

namespace {

// A stretch of text that stays on one line. `columns` is its width on the screen, not its size: a
// Japanese character of three bytes counts 2. The space before it is only noted, because it is
// written just when the piece does not begin a line.
struct Piece {
    std::string text;
    std::size_t columns = 0;
    bool spaceBefore = false;
};

}  // namespace

// `firstColumn` is the column already reached where the text begins, and `indent` the one where
// each further line starts. The caller writes whatever fills the first line up to there; the
// result has no line break at its end.
std::string FlowText(const std::string& text, std::size_t firstColumn, std::size_t indent, std::size_t width) {
    // Pieces that a line may break between: words, and each wide character on its own (a
    // line break of the source between wide characters is no space).
    std::vector<Piece> pieces;
    // Set by a blank and cleared by the next character, so a run of blanks counts as one space and
    // blanks at the end of the text vanish.
    bool space = false;
    bool glue = false;  // the last piece opened a bracket: the next one joins it
    std::uint32_t previous = 0;
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        const std::uint32_t c = Decode(text, at, length);
        if (c == ' ' || c == '\n') {
            std::size_t nextLength = 0;
            // `previous` is still the last character that was not a blank. One wide neighbour on
            // either side is enough to drop a line break, while a break between English words
            // becomes a space: "drop\ngifts" gives "drop gifts". A real space always counts.
            const bool wideNeighbour =
                Wide(previous) || (at + 1 < text.size() && Wide(Decode(text, at + 1, nextLength)));
            space = space || c == ' ' || !wideNeighbour;
            continue;
        }
        const bool wide = Wide(c);
        // A wide character starts a piece, and so does whatever follows one; a narrow character
        // after a narrow one continues the word unless a space came between.
        const bool startsPiece = pieces.empty() || space || wide || Wide(previous);
        // Two exceptions join a character to the piece before it: one that must not begin a line,
        // and one after an opening bracket. Both give way to a space. A wide character between
        // 0x300C and 0x300D thus makes one piece of 6 columns. The first character always gets a
        // piece, so back() below has something to refer to.
        if (startsPiece && !(ClosesLine(c) && !space && !pieces.empty()) && !(glue && !space)) {
            pieces.push_back(Piece{"", 0, space});
        }
        // Set anew for every character, so the effect of an opening bracket reaches only the next
        // one.
        glue = OpensLine(c);
        // The bytes are copied as they stand, so even one that could not be decoded comes through
        // unchanged.
        pieces.back().text.append(text, at, length);
        pieces.back().columns += wide ? 2 : 1;
        space = false;
        previous = c;
    }
    std::string out;
    std::size_t column = firstColumn;
    bool lineEmpty = true;
    for (const Piece& piece : pieces) {
        // The space counts towards the width only where it will be written, which is not at the
        // beginning of a line.
        const std::size_t gap = piece.spaceBefore && !lineEmpty ? 1 : 0;
        // A piece may fill the line exactly. With a width of 10, column 6 and a word of 5 after a
        // space, 6 + 1 + 5 = 12 is too much, and the word moves down. The test for an empty line
        // keeps a piece wider than the whole width from making blank lines: it is placed uncut and
        // runs over.
        if (!lineEmpty && column + gap + piece.columns > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        // `lineEmpty` is asked again because a break may just have set it: the space before a word
        // that moved down is then dropped, so no line begins with a stray blank or ends in one.
        if (piece.spaceBefore && !lineEmpty) {
            out += ' ';
            column += 1;
        }
        out += piece.text;
        // Counted in columns, not bytes, so that lines of wide characters break at the same edge
        // as English ones.
        column += piece.columns;
        lineEmpty = false;
    }
    return out;
}

}  // namespace App
