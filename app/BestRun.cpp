#include "app/BestRun.h"

#include <cinttypes>
#include <cstdio>

#include "framework/InputControl.h"

namespace App {
namespace {

constexpr int PlayBit = Framework::MaskOf(Framework::Button1);  // Z: PLAY is the title's first item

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
    Line(text, end, Framework::EscapeMask);
    return text;
}

bool DemoFromScript(const InputScript& script, Framework::DemoRun& run, std::string& why) {
    if (script.randomAt.empty() || script.changes.empty()) {
        why = "it holds no game";
        return false;
    }
    const RandomAt& at = script.randomAt.front();
    const int last = script.changes.back().frame;
    if (at.frame > LongestRunBeforeGame || last < at.frame ||
        static_cast<long long>(last) - at.frame > LongestRunInGame) {
        why = "it is longer than a game";
        return false;
    }
    // PLAY on the title before the game is built, then a fresh Z in the game that launches it.
    bool played = false;
    bool launched = false;
    int previous = 0;
    for (const MaskChange& change : script.changes) {
        const bool pressed = (change.mask & PlayBit) != 0 && (previous & PlayBit) == 0;
        played = played || (pressed && change.frame < at.frame);
        launched = launched || (played && pressed && change.frame > at.frame);
        previous = change.mask;
    }
    if (!launched) {
        why = played ? "its game is never launched" : "it never presses PLAY";
        return false;
    }
    run.start = {at.state, at.increment};
    run.changes.clear();
    run.changes.push_back({0, script.MaskAt(at.frame) & ~Framework::EscapeMask});
    for (const MaskChange& change : script.changes) {
        const int mask = change.mask & ~Framework::EscapeMask;
        if (change.frame <= at.frame || mask == run.changes.back().mask) continue;
        run.changes.push_back({change.frame - at.frame, mask});
    }
    run.lastFrame = last - at.frame;
    return true;
}

}  // namespace App
