/*
 * Turns a finished game into the text of an input script, and turns such a script back into a run
 * the title can play as a demonstration. FormatTownBestRun does the writing. DemoFromScript goes
 * the other way: it picks one of two readers by whether the script has a `game` line, and each
 * reader checks the script before KeepGame copies the masks. Masks are kept as changes, each
 * holding until the next, and the readers count on them being in frame order.
 */
#include "app/BestRun.h"

#include <cinttypes>
#include <cstdio>

#include "framework/InputControl.h"
#include "platform/Translate.h"

namespace App {
namespace {

constexpr int PlayBit = Framework::MaskOf(Framework::Button1);  // Z: PLAY on the title, the launch in a game

void Line(std::string& text, int frame, int mask) {
    char line[48];
    std::snprintf(line, sizeof line, "%d 0x%x\n", frame, static_cast<unsigned>(mask));
    text += line;
}

// A fresh Z press after `from`: what launches a built game.
bool PressesPlayAfter(const std::vector<MaskChange>& changes, int previous, int from) {
    // Presses up to `from` do not count but still update `previous`, so a Z held across that frame
    // has to be let go first. With `from` 10, Z down at 5, up at 12 and down at 20 gives true at
    // 20.
    for (const MaskChange& change : changes) {
        const bool pressed = (change.mask & PlayBit) != 0 && (previous & PlayBit) == 0;
        if (pressed && change.frame > from) return true;
        previous = change.mask;
    }
    return false;
}

// The demonstration's run: the masks from `from` on (without Escape), frames shifted by it.
void KeepGame(const InputScript& script, int from, Framework::DemoRun& run) {
    run.changes.clear();
    // The mask in force at `from` becomes frame 0, which also gives back() below an entry to read.
    // With `from` 100, a change at 130 is stored as frame 30.
    run.changes.push_back({0, script.MaskAt(from) & ~Framework::EscapeMask});
    for (const MaskChange& change : script.changes) {
        const int mask = change.mask & ~Framework::EscapeMask;
        // Without Escape two neighbouring masks can be equal; the repeat is skipped.
        if (change.frame <= from || mask == run.changes.back().mask) continue;
        run.changes.push_back({change.frame - from, mask});
    }
    run.lastFrame = script.LastFrame() - from;
}

// A run of the game's frames alone (a `game` line).
bool GameFromGameScript(const InputScript& script, Framework::DemoRun& run, std::string& why) {
    if (script.changes.empty()) {
        why = Tr("it holds no game");
        return false;
    }
    if (script.LastFrame() > LongestRunInGame) {
        why = Tr("it is longer than a game");
        return false;
    }
    if (!PressesPlayAfter(script.changes, 0, 0)) {
        why = Tr("its game is never launched");
        return false;
    }
    run.start = script.gameStart;
    run.town = script.Choice().town;
    KeepGame(script, 0, run);
    return true;
}

// A run from program start (a `random` line where the title built the game).
bool GameFromProgramScript(const InputScript& script, Framework::DemoRun& run, std::string& why) {
    if (script.randomAt.empty() || script.changes.empty()) {
        why = Tr("it holds no game");
        return false;
    }
    const RandomAt& at = script.randomAt.front();
    const int last = script.LastFrame();
    // The subtraction is widened so that two int frames cannot overflow it.
    if (at.frame > LongestRunBeforeGame || last < at.frame ||
        static_cast<long long>(last) - at.frame > LongestRunInGame) {
        why = Tr("it is longer than a game");
        return false;
    }
    // PLAY on the title before the game is built, then a fresh Z in the game that launches it.
    int previous = 0;
    bool played = false;
    for (const MaskChange& change : script.changes) {
        if (change.frame >= at.frame) break;
        played = played || ((change.mask & PlayBit) != 0 && (previous & PlayBit) == 0);
        previous = change.mask;
    }
    if (!played) {
        why = Tr("it never presses PLAY");
        return false;
    }
    // Scans from the first change again, so that a Z still held from the title is not taken for
    // the launch.
    if (!PressesPlayAfter(script.changes, 0, at.frame)) {
        why = Tr("its game is never launched");
        return false;
    }
    run.start = {at.state, at.increment};
    KeepGame(script, at.frame, run);
    return true;
}

}  // namespace

std::string FormatBestRun(const RecordedGame& game, int score, const std::string& date, bool best) {
    return FormatTownBestRun(game, Framework::GameChoice{}, score, date, best);
}

std::string FormatTownBestRun(const RecordedGame& game, const Framework::GameChoice& choice, int score,
                              const std::string& date, bool best) {
    const int town = choice.town;
    const std::string file = BestRunFileName(town);
    const std::string where = town == 1 ? std::string() : " in town " + std::to_string(town);
    std::string text = best ? "# Tinselwick: the best game of this profile" + where + ", " + std::to_string(score) +
                                  " points, " + date + ".\n# Replay it with: tinselwick --input " + file + "\n"
                            : "# Tinselwick: a game" + where + " of " + std::to_string(score) + " points, " + date +
                                  ".\n";
    text += "version " + std::to_string(CurrentScriptVersion) + "\n";
    text += GameChoiceLines(choice);
    char start[96];
    std::snprintf(start, sizeof start, "game 0x%016" PRIx64 " 0x%016" PRIx64 "\n", game.start.state,
                  game.start.increment);
    text += start;
    // Starts from no buttons, so a game whose first mask is 0 gets no line for it.
    int previous = 0;
    for (const MaskChange& change : game.changes) {
        if (change.mask == previous) continue;
        Line(text, change.frame, change.mask);
        previous = change.mask;
    }
    const int end = game.lastFrame + BestRunResultsFrames;
    // A button still held is released one frame before the end: a last frame of 3000 gives an end
    // of 3180 and a release at 3179.
    if (previous != 0) Line(text, end - 1, 0);
    text += "end " + std::to_string(end) + "\n";
    return text;
}

std::string BestRunFileName(int town) {
    return town == 1 ? "best-run.txt" : "best-run-town-" + std::to_string(town) + ".txt";
}

bool DemoFromScript(const InputScript& script, Framework::DemoRun& run, std::string& why) {
    // Set here because the reader of runs from program start leaves the town alone. It is written
    // even when the result is false, unlike the rest of `run`.
    run.town = script.Choice().town;
    return script.hasGame ? GameFromGameScript(script, run, why) : GameFromProgramScript(script, run, why);
}

}  // namespace App
