#include "app/CommandLine.h"

#include <climits>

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
    if (hasInline) {
        value = inlineValue;
        return true;
    }
    if (index + 1 >= argc) {
        error = "option " + name + " needs a value";
        return false;
    }
    value = argv[++index];
    return true;
}

bool ParseScreenshot(const std::string& text, ScreenshotRequest& request) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    std::uint64_t frame = 0;
    if (!ParseDecimal(text.substr(0, colon), INT_MAX, frame)) return false;
    request.frame = static_cast<int>(frame);
    request.path = text.substr(colon + 1);
    return !request.path.empty();
}

}  // namespace

bool ParseDecimal(const std::string& text, std::uint64_t maxValue, std::uint64_t& value) {
    if (text.empty() || text.size() > 20) return false;
    std::uint64_t total = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (total > (maxValue - digit) / 10) return false;
        total = total * 10 + digit;
    }
    value = total;
    return true;
}

bool ParseHexMask(const std::string& text, std::uint32_t& value) {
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
            if (options.fullScreen >= 0 && options.fullScreen != wanted) {
                error = "--fullscreen and --window cannot be used together";
                return false;
            }
            options.fullScreen = wanted;
        } else if (name == "--mute") {
            options.mute = true;
        } else if (name == "--view") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (!Platform::ParseViewSize(value.c_str(), options.viewWidth, options.viewHeight)) {
                error = "--view needs WIDTHxHEIGHT in pixels (for example 1920x1080), not '" + value + "'";
                return false;
            }
        } else if (name == "--camera") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (value != "lead" && value != "centred") {
                error = "--camera needs lead or centred, not '" + value + "'";
                return false;
            }
            options.camera = value == "lead" ? 0 : 1;
        } else if (name == "--config" || name == "--data-dir") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (value.empty()) {
                error = "option " + name + (name == "--config" ? " needs a file name" : " needs a folder");
                return false;
            }
            (name == "--config" ? options.configPath : options.dataDir) = value;
        } else if (name == "--report-startup") {
            options.reportStartup = true;
        } else if (name == "--frames") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (!ParseDecimal(value, INT_MAX, number) || number == 0) {
                error = "--frames needs a whole number of frames from 1 up, not '" + value + "'";
                return false;
            }
            options.frameLimit = static_cast<int>(number);
        } else if (name == "--seed") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (!ParseDecimal(value, UINT64_MAX, number)) {
                error = "--seed needs a non-negative whole number, not '" + value + "'";
                return false;
            }
            options.hasSeed = true;
            options.seed = number;
        } else if (name == "--monkey") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (!ParseDecimal(value, UINT64_MAX, number)) {
                error = "--monkey needs a non-negative whole number as its seed, not '" + value + "'";
                return false;
            }
            options.hasMonkey = true;
            options.monkeySeed = number;
        } else if (name == "--profile") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (value.empty()) {
                error = "option --profile needs a folder";
                return false;
            }
            options.profilePath = value;
        } else if (name == "--run-link") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (value.empty()) {
                error = "option --run-link needs a file name";
                return false;
            }
            options.runLinkPath = value;
        } else if (name == "--input" || name == "--record" || name == "--report") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            if (value.empty()) {
                error = "option " + name + " needs a file name";
                return false;
            }
            std::string& target = name == "--input"    ? options.inputPath
                                  : name == "--record" ? options.recordPath
                                                       : options.reportPath;
            target = value;
        } else if (name == "--screenshot") {
            if (!TakeValue(name, inlineValue, hasInline, argc, argv, i, value, error)) return false;
            ScreenshotRequest request;
            if (!ParseScreenshot(value, request)) {
                error = "--screenshot needs FRAME:FILE (for example 60:shot.png), not '" + value + "'";
                return false;
            }
            options.screenshots.push_back(request);
        } else {
            error = "unknown option '" + argument + "'";
            return false;
        }
    }
    if (options.noDraw && !options.headless) {
        error = "--no-draw only works together with --headless";
        return false;
    }
    if (options.viewWidth > 0 && !options.headless) {
        error = "--view only works together with --headless (a window shows what it holds)";
        return false;
    }
    if (options.reportStartup && options.reportPath.empty()) {
        error = "--report-startup only works together with --report";
        return false;
    }
    if (options.hasMonkey && !options.inputPath.empty()) {
        error = "--monkey and --input cannot be used together (both give player 1's buttons)";
        return false;
    }
    if (options.noDraw && !options.screenshots.empty()) {
        error = "--screenshot cannot be used with --no-draw (nothing is drawn)";
        return false;
    }
    for (const ScreenshotRequest& request : options.screenshots) {
        if (options.frameLimit > 0 && request.frame >= options.frameLimit) {
            error = "--screenshot " + std::to_string(request.frame) + " is never reached: --frames " +
                    std::to_string(options.frameLimit) + " runs frames 0 to " +
                    std::to_string(options.frameLimit - 1);
            return false;
        }
    }
    return true;
}

const char* UsageText() {
    return "Usage: tinselwick [options]\n"
           "\n"
           "Tinselwick, a Christmas action game. Without options the game opens its window\n"
           "and plays as usual.\n"
           "\n"
           "Options for players:\n"
           "  --fullscreen           start in full screen (wins over Game.ini)\n"
           "  --window               start in a window (wins over Game.ini)\n"
           "  --mute                 no music and no sound effects\n"
           "  --camera WHICH         lead: the sleigh sits towards the front of the view, so\n"
           "                         where its drops land shows; centred: the sleigh in the\n"
           "                         middle (wins over Game.ini)\n"
           "  --config FILE          read the settings from FILE instead of Game.ini\n"
           "  --data-dir DIR         the game's data is in DIR (the folder holding Resource/)\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and licence and exit\n"
           "\n"
           "Options for testing and automation:\n"
           "  --headless             no window, no sound device; frames run as fast as possible\n"
           "  --no-draw              with --headless: run input and updates only, draw nothing\n"
           "  --view SIZE            with --headless: draw the picture a window of SIZE (such\n"
           "                         as 1920x1080) shows (default: the classic 1024 x 768 one)\n"
           "  --frames N             end normally after N frames (frames 0 to N-1)\n"
           "  --seed N               seed of the random numbers (default: from the clock)\n"
           "  --input FILE           player 1's buttons come from an input script\n"
           "  --record FILE          write player 1's buttons as an input script\n"
           "  --run-link FILE        print the input script FILE (a best-run.txt, a recording)\n"
           "                         as the web page's address that plays it back\n"
           "                         (index.html?run=...), and exit\n"
           "  --screenshot N:FILE    save frame N as a PNG picture once it is drawn (may be\n"
           "                         repeated; exit status 1 if frame N is never drawn)\n"
           "  --report FILE          write a JSON summary of the run at exit\n"
           "  --report-startup       the summary also gives the first title frame shown and\n"
           "                         when it was presented: firstTitleClockMs (CLOCK_MONOTONIC)\n"
           "                         and firstTitleSinceMainMs (since the program's main began)\n"
           "  --monkey SEED          a random player with its own seed presses player 1's\n"
           "                         buttons, game after game (never Escape; on the title\n"
           "                         it always chooses PLAY); not with --input\n"
           "  --profile DIR          keep scores.json and best-run.txt in DIR instead of\n"
           "                         $XDG_DATA_HOME/tinselwick (~/.local/share/tinselwick);\n"
           "                         runs with --headless, --input or --monkey keep nothing\n"
           "                         without it\n"
           "\n"
           "Frames are numbered from 0, the first frame the game runs, in every option and\n"
           "script: frame N is the (N+1)-th frame. The loading screen runs frames 0 to 27;\n"
           "the title's first frame is 28. With HalfDraw=1 only even frames are drawn.\n"
           "\n"
           "Input scripts are text: 'FRAME MASK' lines (MASK is hexadecimal such as 0x10,\n"
           "held from that frame until the next line), 'seed N' lines, 'random FRAME STATE\n"
           "INCREMENT' lines (the generator's state from that frame on), a 'game STATE\n"
           "INCREMENT' line (the script holds one game, as best-run.txt does: it starts\n"
           "with that state as soon as the title is up, and frames count from the frame it\n"
           "is built in), an 'end FRAME' line (the run ends after that frame) and '#'\n"
           "comments.\n"
           "Mask bits: 0x1 down, 0x2 left, 0x4 right, 0x8 up, 0x10 Z, 0x20 X, ...\n"
           "0x1000 Escape or a pad's button 9, 0x2000 Space, P or a pad's Start (pause).\n"
           "Recordings start with 'version 2'; a run ended by Escape or by closing the\n"
           "window ends with 'end', so its replay ends after the same frame. In a script\n"
           "without that first line, 0x1000 also ends the run after its frame.\n"
           "\n"
           "Files:\n"
           "  $XDG_CONFIG_HOME/tinselwick/Game.ini (default ~/.config/tinselwick/Game.ini)\n"
           "                         the player's settings, read once and never written;\n"
           "                         when missing, $XDG_CONFIG_DIRS/tinselwick/Game.ini\n"
           "                         (default /etc/xdg), then DATA/Game.ini is read\n"
           "  $XDG_CONFIG_HOME/tinselwick/gamecontrollerdb.txt\n"
           "                         extra game-controller mappings; when missing, the file\n"
           "                         of that name in $XDG_CONFIG_DIRS/tinselwick, then in\n"
           "                         DATA is read\n"
           "  DATA/Resource/         pictures, sounds, music and the level; DATA is the first\n"
           "                         of the working directory, the program's folder, the\n"
           "                         installed data folder that holds Resource/level/01.fmf\n"
           "  $XDG_DATA_HOME/tinselwick/scores.json, best-run.txt (default ~/.local/share)\n"
           "                         the ten best games and the recording of the best one;\n"
           "                         --profile DIR keeps them in DIR instead\n"
           "\n"
           "Environment:\n"
           "  TINSELWICK_DATA_DIR    the data folder, as --data-dir (the option wins)\n"
           "  XDG_CONFIG_HOME, HOME  where the player's settings are looked for\n"
           "  XDG_DATA_HOME          where the saved scores and the best run are kept\n"
           "  LC_ALL, LC_MESSAGES, LANG\n"
           "                         error messages in Japanese when the first one set\n"
           "                         begins with 'ja', otherwise in English\n"
           "  SDL_VIDEODRIVER        a video driver chosen by the user; without it a missing\n"
           "                         display is an error instead of an invisible run\n"
           "  SDL_GAMECONTROLLERCONFIG\n"
           "                         extra game-controller mappings\n"
           "\n"
           "Exit status: 0 when the game was ended by the player (or --frames), 1 after a\n"
           "missing or damaged data file, a level that cannot be set up, a screenshot that\n"
           "was not saved or output that could not be written, 2 for a bad option or input\n"
           "script, 255 when the game could not start (\"Init Error\").\n";
}

}  // namespace App
