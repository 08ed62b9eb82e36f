#include "app/BestRun.h"

#include <cinttypes>
#include <cstdio>

namespace App {
namespace {

constexpr int PlayBit = 0x10;     // Z: PLAY is the title's first item
constexpr int EscapeBit = 0x1000;

void Line(std::string& text, int frame, int mask) {
    char line[48];
    std::snprintf(line, sizeof line, "%d 0x%x\n", frame, static_cast<unsigned>(mask));
    text += line;
}

}  // namespace

std::string FormatBestRun(const RecordedGame& game, int firstTitleFrame, int score, const std::string& date) {
    const int press = firstTitleFrame + BestRunPressAfterTitle;
    const int built = press + TitleFadeOutFrames;
    std::string text = "# Tinselwick: the best game of this profile, " + std::to_string(score) + " points, " + date +
                       ".\n# Replay it with: tinselwick --input best-run.txt\n";
    Line(text, press, PlayBit);
    Line(text, press + 1, 0);
    char random[96];
    std::snprintf(random, sizeof random, "random %d 0x%016" PRIx64 " 0x%016" PRIx64 "\n", built, game.start.state,
                  game.start.increment);
    text += random;
    int previous = 0;
    for (const MaskChange& change : game.changes) {
        if (change.mask == previous) continue;
        Line(text, built + change.frame, change.mask);
        previous = change.mask;
    }
    const int end = built + game.lastFrame + BestRunResultsFrames;
    if (previous != 0) Line(text, end - 1, 0);
    Line(text, end, EscapeBit);
    return text;
}

bool DemoFromScript(const InputScript& script, Framework::DemoRun& run) {
    if (script.randomAt.empty() || script.changes.empty()) return false;
    const RandomAt& at = script.randomAt.front();
    const int last = script.changes.back().frame;
    if (last < at.frame) return false;
    run.start = {at.state, at.increment};
    run.masks.clear();
    run.masks.reserve(static_cast<std::size_t>(last - at.frame + 1));
    for (int frame = at.frame; frame <= last; ++frame) run.masks.push_back(script.MaskAt(frame) & ~EscapeBit);
    return true;
}

}  // namespace App
