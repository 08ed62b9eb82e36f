/*
 * Turns script text into frame-ordered lists of button masks and random states, plays them back
 * frame by frame, and writes a run out in the same format. Parse fills an InputScript, which
 * ScriptInput then reads through a reference, so the script must outlive it. With a 'game' line,
 * StartsGame fixes the frame the script counts from, and FrameMask gives no buttons until then.
 * InputRecorder expects Open, then StartLike for a replay, then Record with increasing frames,
 * then Close for the verdict on the file. Its methods do nothing while no file is open.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sstream>

#include "app/CommandLine.h"
#include "framework/Application.h"
#include "framework/DailyTown.h"
#include "framework/Towns.h"
#include "platform/FileBytes.h"
#include "platform/OutputFile.h"
#include "platform/Platform.h"
#include "platform/PlatformLog.h"
#include "platform/Translate.h"

namespace App {
namespace {

// Longer lines are refused before they are copied: a valid line has a few dozen characters.
constexpr std::size_t MaxLineBytes = 4096;

// Both the 'random' and the 'game' branch of Parse use this text, since either line may come
// first. It is translated where it is used, through Tr.
constexpr const char* GameWithRandom =
    TrLater("a script with a 'game' line counts its frames from its game: no 'random' line");

// The words of a line without its '#' comment.
std::vector<std::string> Words(const std::string& line) {
    // Without a '#', find gives npos and substr takes the whole line. Splitting on whitespace also
    // drops the carriage return of a CRLF line, so such files read the same.
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

// "0x" and 1 to 16 hexadecimal digits.
bool ParseHex64(const std::string& text, std::uint64_t& value) {
    // The length limit keeps the value within 64 bits: 18 characters are the prefix and 16 digits
    // of 4 bits. A bare "0x" is refused here too.
    if (text.size() < 3 || text.size() > 18 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
    value = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        // Each digit moves the earlier ones up by four bits: "0x1f" gives 1, then 1 * 16 + 15 =
        // 31.
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return true;
}

// A word of the file for a message: bytes outside printable ASCII are shown as \xNN, so that
// what a file holds never reaches the terminal as control sequences.
std::string Printable(const std::string& word) {
    std::string shown;
    for (const char c : word) {
        // Where char is signed, a byte such as 0xE9 would be negative and print as FFFFFFE9; the
        // cast keeps it at two digits.
        const unsigned char byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well (as \x5C), so a word that spells out an escape in the
        // file can't be mistaken for a byte escaped here.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

// Lets Parse tell a number that is too large from a word that is no number, as ParseDecimal
// returns false for both.
bool AllDigits(const std::string& word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool InputScript::Parse(const std::string& text, std::string& error) {
    // Everything is put back to its default first, so one object can parse several texts. When
    // Parse returns false, the members keep what the lines before the bad one set, so the script
    // should not be played.
    hasSeed = false;
    seed = 0;
    changes.clear();
    randomAt.clear();
    hasGame = false;
    gameStart = Platform::RandomState{};
    hasTown = false;
    town = 1;
    hasDay = false;
    day = Framework::DayDate{};
    version = 1;
    hasEnd = false;
    endFrame = 0;
    bool anyLine = false;  // a line other than comments came before
    std::size_t start = 0;
    for (int lineNumber = 1; start < text.size(); ++lineNumber) {
        // A last line without a newline gives npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string where = Printed(Tr("line %d: "), lineNumber);
        if (end - start > MaxLineBytes) {
            error = where + Printed(Tr("longer than %d characters"), static_cast<int>(MaxLineBytes));
            return false;
        }
        const std::vector<std::string> words = Words(text.substr(start, end - start));
        // Moved on before any branch runs, so each can simply continue. After a last line without
        // a newline, start is one past the size and the loop ends.
        start = end + 1;
        if (words.empty()) continue;
        // Blank and comment lines have already been skipped, so they may stand before 'version'.
        const bool first = !anyLine;
        anyLine = true;

        // What a mask means depends on it, so it comes before them all.
        if (words[0] == "version") {
            std::uint64_t value = 0;
            if (words.size() != 2 || !ParseDecimal(words[1], INT_MAX, value) || value < 1 ||
                value > static_cast<std::uint64_t>(CurrentScriptVersion)) {
                error = where + "expected 'version N' with N from 1 to " + std::to_string(CurrentScriptVersion) +
                        " (a newer game's script?)";
                return false;
            }
            // This also refuses a second 'version' line, which can't be the first.
            if (!first) {
                error = where + "'version' comes before every other line";
                return false;
            }
            version = static_cast<int>(value);
            continue;
        }

        if (words[0] == "end") {
            std::uint64_t frame = 0;
            if (words.size() != 2 || !ParseDecimal(words[1], INT_MAX, frame)) {
                error = where + "expected 'end FRAME' with a frame from 0 to " + std::to_string(INT_MAX);
                return false;
            }
            if (hasEnd) {
                error = where + "a run ends once: a second 'end' line";
                return false;
            }
            // An end before the last change is accepted; LastFrame then gives the later of the
            // two.
            hasEnd = true;
            endFrame = static_cast<int>(frame);
            continue;
        }

        if (words[0] == "seed") {
            std::uint64_t value = 0;
            if (words.size() != 2 || !ParseDecimal(words[1], UINT64_MAX, value)) {
                error = where + Tr("expected 'seed N' with a non-negative whole number");
                return false;
            }
            // Unlike 'end', 'town', 'day' and 'game', a repeated 'seed' is no error: the last one
            // counts.
            hasSeed = true;
            seed = value;
            continue;
        }

        if (words[0] == "random") {
            std::uint64_t frame = 0;
            RandomAt at;
            // Checked before the general form so that a frame such as 3000000000, above INT_MAX,
            // gets its own message instead of the syntax reminder.
            if (words.size() == 4 && AllDigits(words[1]) && !ParseDecimal(words[1], INT_MAX, frame)) {
                error = where + Printed(Tr("frame %s is too large (at most %d)"), Printable(words[1]).c_str(), INT_MAX);
                return false;
            }
            if (words.size() != 4 || !ParseDecimal(words[1], INT_MAX, frame) || !ParseHex64(words[2], at.state) ||
                !ParseHex64(words[3], at.increment)) {
                error = where + Tr("expected 'random FRAME STATE INCREMENT' with two 0x numbers of up to 16 digits");
                return false;
            }
            // An equal frame is refused too: RandomAtFrame returns the first match, so a second
            // state for the same frame would never be used.
            if (!randomAt.empty() && static_cast<int>(frame) <= randomAt.back().frame) {
                error = where + Printed(Tr("random frame %s does not come after frame %d"), Printable(words[1]).c_str(),
                                        randomAt.back().frame);
                return false;
            }
            if (hasGame) {
                error = where + Tr(GameWithRandom);
                return false;
            }
            at.frame = static_cast<int>(frame);
            randomAt.push_back(at);
            continue;
        }

        if (words[0] == "town") {
            std::uint64_t value = 0;
            // IsTown is reached only after ParseDecimal has kept the value within INT_MAX, so the
            // cast can't change it.
            if (words.size() != 2 || !ParseDecimal(words[1], INT_MAX, value) ||
                !Framework::IsTown(static_cast<int>(value))) {
                error = where + Printed(Tr("expected 'town N' with a town from 1 to %d"), Framework::TownCount());
                return false;
            }
            if (hasTown) {
                error = where + Tr("a script is played in one town: a second 'town' line");
                return false;
            }
            hasTown = true;
            town = static_cast<int>(value);
            continue;
        }

        if (words[0] == "day") {
            Framework::DayDate date;
            if (words.size() != 2 || !Framework::ParseDayDate(words[1], date)) {
                error = where + Tr("expected 'day YYYY-MM-DD' with a date such as 2027-01-04");
                return false;
            }
            if (hasDay) {
                error = where + Tr("a script holds one day: a second 'day' line");
                return false;
            }
            hasDay = true;
            day = date;
            continue;
        }

        if (words[0] == "game") {
            Platform::RandomState built;
            if (words.size() != 3 || !ParseHex64(words[1], built.state) || !ParseHex64(words[2], built.increment)) {
                error = where + Tr("expected 'game STATE INCREMENT' with two 0x numbers of up to 16 digits");
                return false;
            }
            if (hasGame) {
                error = where + Tr("a script holds one game: a second 'game' line");
                return false;
            }
            // The counterpart of the check under 'random': together they keep the two kinds of
            // line apart in either order.
            if (!randomAt.empty()) {
                error = where + Tr(GameWithRandom);
                return false;
            }
            hasGame = true;
            gameStart = built;
            continue;
        }

        // Whatever matched no keyword is taken as 'FRAME MASK', so a misspelt keyword ends in the
        // syntax message below.
        std::uint64_t frame = 0;
        std::uint32_t mask = 0;
        if (words.size() == 2 && AllDigits(words[0]) && !ParseDecimal(words[0], INT_MAX, frame)) {
            error = where + Printed(Tr("frame %s is too large (at most %d)"), Printable(words[0]).c_str(), INT_MAX);
            return false;
        }
        if (words.size() != 2 || !ParseDecimal(words[0], INT_MAX, frame)) {
            error = where + Tr("expected 'FRAME MASK' (for example '120 0x10') or 'seed N'");
            return false;
        }
        if (!ParseHexMask(words[1], mask)) {
            error = where + Printed(Tr("mask '%s' is not hexadecimal like 0x10"), Printable(words[1]).c_str());
            return false;
        }
        // MaskAt searches this list by halves and needs it sorted; the strict order also leaves
        // one mask per frame.
        if (!changes.empty() && static_cast<int>(frame) <= changes.back().frame) {
            error = where + Printed(Tr("frame %s does not come after frame %d"), Printable(words[0]).c_str(),
                                    changes.back().frame);
            return false;
        }
        changes.push_back({static_cast<int>(frame), static_cast<int>(mask)});
    }
    // A text with no lines at all is valid: no buttons are ever pressed and LastFrame is 0.
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
    std::string text;
    const Platform::FileRead result = Platform::ReadRegularFile(path.c_str(), text, Platform::kMaxInputScriptBytes);
    if (result != Platform::FileRead::Ok) {
        error = Printed(Tr("cannot read input script '%s': it %s"), path.c_str(), Platform::DescribeFileRead(result));
        if (result == Platform::FileRead::TooLarge) {
            error += Printed(Tr(" (an input script holds at most %zu MB)"), Platform::kMaxInputScriptBytes >> 20);
        }
        return false;
    }
    if (!Parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

Framework::GameChoice InputScript::Choice() const {
    Framework::GameChoice choice;
    // The day comes first because it replaces the whole choice; a town set before it would be
    // lost.
    if (hasDay) choice = Framework::DailyChoice(day);
    if (hasTown) choice.town = town;
    return choice;
}

std::string GameChoiceLines(const Framework::GameChoice& choice) {
    // A daily game in town 1 still gets both lines. Naming the town keeps a replay in the town
    // that was played, whatever town the date gives later.
    if (!choice.daily && choice.town == 1) return "";
    std::string lines = "town " + std::to_string(choice.town) + "\n";
    if (choice.daily) lines += "day " + Framework::FormatDayDate(choice.day) + "\n";
    return lines;
}

// Matches the exact frame, unlike MaskAt, because a state is set once and not held. The pointer
// goes into randomAt and is valid only while that list is unchanged.
const RandomAt* InputScript::RandomAtFrame(int frame) const {
    for (const RandomAt& at : randomAt) {
        if (at.frame == frame) return &at;
    }
    return nullptr;
}

// With changes at frames 0 and 120, frame 119 finds the entry for 120 and steps back to the mask
// of 0, while frame 120 finds the end and steps back to the mask of 120.
int InputScript::MaskAt(int frame) const {
    // The last change at or before `frame`.
    auto after = std::upper_bound(changes.begin(), changes.end(), frame,
                                  [](int f, const MaskChange& change) { return f < change.frame; });
    // No change is at or before the frame, so there is no entry to step back to.
    if (after == changes.begin()) return 0;
    return std::prev(after)->mask;
}

int InputScript::LastFrame() const {
    const int lastChange = changes.empty() ? 0 : changes.back().frame;
    return hasEnd ? std::max(lastChange, endFrame) : lastChange;
}

// Call it once the frame's StartsGame has had its chance, and ask EndsRun afterwards: atEnd_ is
// worked out anew for the frame given here.
int ScriptInput::FrameMask(const Framework::Application& app) {
    if (script_.hasGame) {
        if (gameFrame0_ < 0) return 0;
        // A game built in application frame 68 plays the script's frame 120 in application frame
        // 188.
        const int frame = app.frameCounter - gameFrame0_;
        atEnd_ = script_.hasEnd && frame == script_.endFrame;
        return script_.MaskAt(frame);
    }
    if (const RandomAt* at = script_.RandomAtFrame(app.frameCounter)) Platform::SetRandomState({at->state, at->increment});
    atEnd_ = script_.hasEnd && app.frameCounter == script_.endFrame;
    return script_.MaskAt(app.frameCounter);
}

// In a version 2 script Escape's bit is a button (a pad's button 9 sets it too); only the
// keyboard's own Escape key is left.
bool ScriptInput::EscapePressed(int frameMask) const {
    // A mask of 0 hides the bit from the base class, which then has no Escape in the mask to act
    // on.
    return InputSource::EscapePressed(script_.EscapeBitEnds() ? frameMask : 0);
}

// The script's game is built in the first frame the title could build one: its chance is set
// here, right before, as it was when the game was played.
bool ScriptInput::StartsGame(const Framework::Application& app) {
    // True at most once: after the first game is built, gameFrame0_ is no longer negative, so
    // later games are not started from the script.
    if (!script_.hasGame || gameFrame0_ >= 0) return false;
    gameFrame0_ = app.frameCounter;
    Platform::SetRandomState(script_.gameStart);
    return true;
}

// The result of Close is dropped here, so a caller that must know whether the file is complete
// calls Close itself first. The second call then finds no file.
InputRecorder::~InputRecorder() { Close(); }

bool InputRecorder::Open(const std::string& path, std::uint64_t seed, std::string& error, int version) {
    file_ = Platform::OpenOutputStream(path, error);
    if (file_ == nullptr) {
        // The old text of error is the reason inside the new one; Printed builds the whole message
        // before the assignment replaces it.
        error = Printed(Tr("cannot write recording '%s': %s"), path.c_str(), error.c_str());
        return false;
    }
    std::fprintf(file_, "# Tinselwick input recording: FRAME MASK, each mask held until the next line\n");
    // Written ahead of the seed because Parse accepts 'version' only as the first line; the
    // comment above it doesn't count as one.
    std::fprintf(file_, "version %d\n", version);
    std::fprintf(file_, "seed %llu\n", static_cast<unsigned long long>(seed));
    return true;
}

// Parse never lets both kinds into one script, so at most one of the two parts writes anything.
void InputRecorder::StartLike(const InputScript& replayed) {
    if (file_ == nullptr) return;
    if (replayed.hasGame) {
        std::fprintf(file_, "game 0x%016" PRIx64 " 0x%016" PRIx64 "\n", replayed.gameStart.state,
                     replayed.gameStart.increment);
    }
    // All of them go out before the first mask. Parse compares 'random' frames only with each
    // other, so 'random 68' may stand above a mask for frame 0.
    for (const RandomAt& at : replayed.randomAt) {
        std::fprintf(file_, "random %d 0x%016" PRIx64 " 0x%016" PRIx64 "\n", at.frame, at.state, at.increment);
    }
}

void InputRecorder::RecordChoice(const Framework::GameChoice& choice) {
    if (file_ == nullptr) return;
    if (choiceRecorded_) {
        if (!(choice == recordedChoice_) && !choiceChangeTold_) {
            choiceChangeTold_ = true;
            Platform::Log::Always("%s", Tr("the recording keeps the town of its first game: a later game in another "
                                           "town or of another day replays in the first game's"));
        }
        return;
    }
    // Set even when GameChoiceLines is empty, as for an ordinary game in town 1. A later game in
    // town 2 therefore gets the notice and no 'town' line, which would move the first game too.
    choiceRecorded_ = true;
    recordedChoice_ = choice;
    std::fputs(GameChoiceLines(choice).c_str(), file_);
}

void InputRecorder::RecordEnd(int frame) {
    if (file_ != nullptr) std::fprintf(file_, "end %d\n", frame);
}

void InputRecorder::Record(int frame, int mask) {
    if (file_ == nullptr) return;
    // The first mask is written even when it is 0, the starting value of lastMask_. Masks 0, 0,
    // 0x10, 0x10, 0 on frames 0 to 4 become the lines for frames 0, 2 and 4.
    if (anyRecorded_ && mask == lastMask_) return;
    std::fprintf(file_, "%d 0x%x\n", frame, static_cast<unsigned>(mask));
    anyRecorded_ = true;
    lastMask_ = mask;
}

bool InputRecorder::Close() {
    if (file_ == nullptr) return true;
    // Read before fclose, after which the stream may not be used. It covers the earlier writes,
    // whose own results are not checked, while fclose reports a failure to write out what was
    // still buffered.
    const bool ok = std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    // Cleared even when closing failed, since a stream must not be closed twice; later calls to
    // Record or Close then find no file.
    file_ = nullptr;
    return ok && closed;
}

}  // namespace App
