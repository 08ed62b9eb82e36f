#pragma once
// The command-line options of the tinselwick program (automation and testing aids).
#include <cstdint>
#include <string>
#include <vector>

#include "framework/GameChoice.h"

namespace App {

struct ScreenshotRequest {
    int frame = 0;     // saved once this frame has been drawn
    std::string path;  // PNG file
};

struct Options {
    bool headless = false;
    bool noDraw = false;
    int frameLimit = 0;  // 0: no limit
    bool hasSeed = false;
    std::uint64_t seed = 0;
    std::string inputPath;
    std::string recordPath;
    std::string reportPath;
    bool reportStartup = false;  // the report also tells when the first title frame was shown
    bool hasMonkey = false;
    std::uint64_t monkeySeed = 0;  // seed of the random player's own generator
    std::vector<ScreenshotRequest> screenshots;
    std::string configPath;  // --config: the settings file to read
    std::string dataDir;     // --data-dir: the folder that holds Resource/
    int fullScreen = -1;     // --fullscreen 1, --window 0, -1 as the settings say
    bool mute = false;       // --mute: no music, no sound effects
    bool touch = false;      // --touch: the prompts name the on-screen touch controls
    int viewWidth = 0;       // --view WxH with --headless: draw what a window of that size shows
    int viewHeight = 0;
    int camera = -1;         // --camera: 0 lead, 1 centred, -1 as the settings say
    std::string profilePath;  // --profile: the folder of the saved scores and best run
    std::string runLinkPath;  // --run-link: print this input script as a link to the page, and exit
    std::string racePath;     // --race: every game races this run (an input script of one game) as its ghost
    int town = 0;             // --town N: the title's town to start with (0: not given)
    bool hasDay = false;      // --day YYYY-MM-DD: the title starts that date's town of the day
    Framework::DayDate day;
    bool showHelp = false;
    bool showVersion = false;
};

// Fills `options` from the arguments; false with a one-line `error` for an unknown option,
// a missing or bad value, or options that cannot go together.
bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error);

// The text printed by --help.
const char* UsageText();

// Strict number readers used for option values and input scripts: the whole text must be
// the number. False on junk, a sign where none is allowed, or overflow.
bool ParseDecimal(const std::string& text, std::uint64_t maxValue, std::uint64_t& value);
bool ParseHexMask(const std::string& text, std::uint32_t& value);  // "0x" then 1..8 hex digits

}  // namespace App
