/*
 * Reads the program's arguments into an Options, and builds the --help text. ParseCommandLine
 * walks the arguments once, splits off a value written after `=`, lets TakeValue fetch the others
 * from the next argument, and stops at the first bad one with a message in `error`. Rules that
 * need the finished Options are checked after the walk, so the order on the command line does not
 * matter to them. The two number readers leave their output untouched on failure. UsageText works
 * apart from all this, from the usage table and the current language.
 */
#include "app/CommandLine.h"

#include <climits>

#include "app/UsageTable.h"
#include "framework/DailyTown.h"
#include "framework/Towns.h"
#include "platform/Translate.h"
#include "platform/ViewRule.h"

namespace App {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "--name value" or "--name=value": the value, consuming the next argument when needed.
bool TakeValue(const std::string& name, const std::string& inlineValue, bool hasInline, int argc,
               const char* const* argv, int& index, std::string& value, std::string& error) {
    // `--name=` counts as having a value, an empty one; the caller decides whether that will do.
    if (hasInline) {
        value = inlineValue;
        return true;
    }
    if (index + 1 >= argc) {
        error = Printed(Tr("option %s needs a value"), name.c_str());
        return false;
    }
    // `index` is the caller's loop counter, so moving it on keeps the value from being read as the
    // next option. The value is taken even when it begins with dashes: `--config --mute` names a
    // file called --mute.
    value = argv[++index];
    return true;
}

bool ParseScreenshot(const std::string& text, ScreenshotRequest& request) {
    // The first colon splits, so the path may hold more of them: `60:a:b.png` is frame 60 and the
    // path a:b.png.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    std::uint64_t frame = 0;
    // The INT_MAX limit is what makes the cast below fit. A text that starts with the colon fails
    // here, as its number is empty.
    if (!ParseDecimal(text.substr(0, colon), INT_MAX, frame)) return false;
    request.frame = static_cast<int>(frame);
    request.path = text.substr(colon + 1);
    return !request.path.empty();
}

}  // namespace

bool ParseDecimal(const std::string& text, std::uint64_t maxValue, std::uint64_t& value) {
    // UINT64_MAX has 20 digits, so a longer text is refused at once; leading zeros count towards
    // that length.
    if (text.empty() || text.size() > 20) return false;
    std::uint64_t total = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so `total` cannot pass maxValue or wrap. With a maxValue of
        // 255, the 6 of "256" compares 25 with (255 - 6) / 10 = 24 and is refused, while the last
        // 5 of "255" compares 25 with 25 and passes.
        if (total > (maxValue - digit) / 10) return false;
        total = total * 10 + digit;
    }
    value = total;
    return true;
}

bool ParseHexMask(const std::string& text, std::uint32_t& value) {
    // A length of at most 10 leaves up to 8 hex digits after the prefix, which is what 32 bits
    // hold, so the sum below needs no overflow test.
    if (text.size() < 3 || text.size() > 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
    std::uint32_t total = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return false;
        total = total * 16 + static_cast<std::uint32_t>(digit);
    }
    value = total;
    return true;
}

bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        // The first `=` splits, so a value may contain others: `--config=a=b` gives the value a=b.
        // A plain `a=b`, without the two dashes, is left whole and ends as an unknown option.
        const bool hasInline = argument.rfind("--", 0) == 0 && equals != std::string::npos;
        const std::string name = hasInline ? argument.substr(0, equals) : argument;
        const std::string inlineValue = hasInline ? argument.substr(equals + 1) : std::string();
        std::string value;
        std::uint64_t number = 0;

        if (name == "--help" || name == "-h") {
            options.showHelp = true;
        } else if (name == "--version") {
            options.showVersion = true;
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--no-draw") {
            options.noDraw = true;
        } else if (name == "--fullscreen" || name == "--window") {
            const int wanted = name == "--fullscreen" ? 1 : 0;
            // fullScreen is -1 until one of the two is given, so repeating the same option passes
            // and the opposite one is an error.
            if (options.fullScreen >= 0 && options.fullScreen != wanted) {
                error = Tr("--fullscreen and --window cannot be used together");
                return false;
            }
            options.fullScreen = wanted;
        } else if (name == "--mute") {
            options.mute = true;
        } else if (name == "--touch") {
            options.touch = true;
        } else if (name == "--view") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (!Platform::ParseViewSize(value.c_str(), options.viewWidth, options.viewHeight)) {
                error = Printed(Tr("--view needs WIDTHxHEIGHT in pixels (for example 1920x1080), not '%s'"), value.c_str());
                return false;
            }
        } else if (name == "--camera") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (value != "lead" && value != "centred") {
                error = Printed(Tr("--camera needs lead or centred, not '%s'"), value.c_str());
                return false;
            }
            options.camera = value == "lead" ? 0 : 1;
        } else if (name == "--config" || name == "--data-dir") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (value.empty()) {
                error = name == "--config" ? Printed(Tr("option %s needs a file name"), name.c_str())
                                           : Printed(Tr("option %s needs a folder"), name.c_str());
                return false;
            }
            (name == "--config" ? options.configPath : options.dataDir) = value;
        } else if (name == "--report-startup") {
            options.reportStartup = true;
        } else if (name == "--frames") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            // 0 is refused because frameLimit uses it for no limit.
            if (!ParseDecimal(value, INT_MAX, number) || number == 0) {
                error = Printed(Tr("--frames needs a whole number of frames from 1 up, not '%s'"), value.c_str());
                return false;
            }
            options.frameLimit = static_cast<int>(number);
        } else if (name == "--seed") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (!ParseDecimal(value, UINT64_MAX, number)) {
                error = Printed(Tr("--seed needs a non-negative whole number, not '%s'"), value.c_str());
                return false;
            }
            // A separate flag is needed since 0 is a valid seed too and cannot stand for "not
            // given".
            options.hasSeed = true;
            options.seed = number;
        } else if (name == "--monkey") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (!ParseDecimal(value, UINT64_MAX, number)) {
                error = Printed(Tr("--monkey needs a non-negative whole number as its seed, not '%s'"), value.c_str());
                return false;
            }
            options.hasMonkey = true;
            options.monkeySeed = number;
        } else if (name == "--town") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            // The number is read first, with INT_MAX as its limit, so the cast handed to IsTown
            // keeps its value.
            if (!ParseDecimal(value, INT_MAX, number) || !Framework::IsTown(static_cast<int>(number))) {
                error = Printed(Tr("--town needs a town from 1 to %d, not '%s'"), Framework::TownCount(), value.c_str());
                return false;
            }
            options.town = static_cast<int>(number);
        } else if (name == "--day") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (!Framework::ParseDayDate(value, options.day)) {
                error = Printed(Tr("--day needs a date as YYYY-MM-DD (for example 2027-01-04), not '%s'"), value.c_str());
                return false;
            }
            options.hasDay = true;
        } else if (name == "--profile") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (value.empty()) {
                error = Printed(Tr("option %s needs a folder"), "--profile");
                return false;
            }
            options.profilePath = value;
        } else if (name == "--run-link" || name == "--race") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (value.empty()) {
                error = Printed(Tr("option %s needs a file name"), name.c_str());
                return false;
            }
            (name == "--race" ? options.racePath : options.runLinkPath) = value;
        } else if (name == "--input" || name == "--record" || name == "--report") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (value.empty()) {
                error = Printed(Tr("option %s needs a file name"), name.c_str());
                return false;
            }
            // The chain ends in --report as its fallback, so a name added to the condition above
            // needs a case of its own here.
            std::string& target = name == "--input"    ? options.inputPath
                                  : name == "--record" ? options.recordPath
                                                       : options.reportPath;
            target = value;
        } else if (name == "--screenshot") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            ScreenshotRequest request;
            if (!ParseScreenshot(value, request)) {
                error = Printed(Tr("--screenshot needs FRAME:FILE (for example 60:shot.png), not '%s'"), value.c_str());
                return false;
            }
            // Adds to the list, so the option may be given several times; an option that stores a
            // single value keeps the last one given.
            options.screenshots.push_back(request);
        } else {
            error = Printed(Tr("unknown option '%s'"), argument.c_str());
            return false;
        }
    }
    // From here on the whole Options is known; the first broken rule is the one reported.
    if (options.noDraw && !options.headless) {
        error = Tr("--no-draw only works together with --headless");
        return false;
    }
    if (options.viewWidth > 0 && !options.headless) {
        error = Tr("--view only works together with --headless (a window shows what it holds)");
        return false;
    }
    if (options.reportStartup && options.reportPath.empty()) {
        error = Tr("--report-startup only works together with --report");
        return false;
    }
    if (options.hasMonkey && !options.inputPath.empty()) {
        error = Tr("--monkey and --input cannot be used together (both give player 1's buttons)");
        return false;
    }
    if (options.town > 0 && options.hasDay) {
        error = Tr("--town and --day cannot be used together (the day chooses its own town)");
        return false;
    }
    if (options.noDraw && !options.screenshots.empty()) {
        error = Tr("--screenshot cannot be used with --no-draw (nothing is drawn)");
        return false;
    }
    for (const ScreenshotRequest& request : options.screenshots) {
        // Frames count from 0, so a limit of 60 runs frames 0 to 59: a screenshot of frame 59
        // passes and one of frame 60 is refused. Without a limit this check refuses nothing.
        if (options.frameLimit > 0 && request.frame >= options.frameLimit) {
            error = Printed(Tr("--screenshot %d is never reached: --frames %d runs frames 0 to %d"), request.frame,
                            options.frameLimit, options.frameLimit - 1);
            return false;
        }
    }
    return true;
}

const char* UsageText() {
    // Made once for the language in use; --help is printed once a run.
    static std::string text;
    // The first value does not matter: while `text` is empty, the test below goes on to build it.
    static Platform::Language madeFor = Platform::Language::English;
    // The pointer returned belongs to the static string. A later call in another language rebuilds
    // that string, and a pointer kept from before must not be used after it.
    if (!text.empty() && madeFor == Platform::CurrentLanguage()) return text.c_str();
    madeFor = Platform::CurrentLanguage();
    constexpr std::size_t TextColumn = 25;  // where an entry's text starts
    constexpr std::size_t Width = 79;       // the columns of a terminal, less one
    text = std::string(Tr("Usage: tinselwick [options]")) + "\n";
    for (std::size_t i = 0; i < UsageRowCount; ++i) {
        const UsageRow& row = UsageRows[i];
        // `shown` is a set of bits; a row without the InHelp bit is left out of this text.
        if ((row.shown & InHelp) == 0) continue;
        const std::string words = Tr(row.text);
        if (row.kind == UsageKind::Section) {
            text += "\n" + words + ":\n";
        } else if (row.kind == UsageKind::Paragraph) {
            text += "\n" + FlowText(words, 0, 0, Width) + "\n";
        } else {
            std::string line = std::string("  ") + row.term;
            // At least two spaces must fit between the term and its text. A line of 8 characters
            // gets 17 spaces to reach column 25; one of 24 is too long, so its text starts on the
            // next line at the same column.
            line += line.size() + 2 <= TextColumn ? std::string(TextColumn - line.size(), ' ')
                                                   : "\n" + std::string(TextColumn, ' ');
            text += line + FlowText(words, TextColumn, TextColumn, Width) + "\n";
        }
    }
    return text.c_str();
}

}  // namespace App
