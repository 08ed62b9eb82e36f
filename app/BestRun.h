#pragma once
// The best game of a profile as an input script (best-run.txt): from program start, PLAY on the
// title, the random generator's state set in the frame the game is built, then the game's own
// buttons frame by frame; after its end a few seconds of results and Escape. `--input` replays it
// to the same score; the title plays it as a demonstration.
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "framework/PlayerRecords.h"
#include "platform/Platform.h"
#include "world/Tuning.h"

namespace App {

// A game's buttons as the program saw them: changes of player 1's mask, frames counted from the
// frame the game scene was built in (0), whose own mask is the first change.
struct RecordedGame {
    Platform::RandomState start;
    std::vector<MaskChange> changes;
    int lastFrame = 0;  // the frame its time ran out, counted the same way
};

// Frames between the title's first frame and PLAY (the title has faded in and stands still),
// and from PLAY to the frame the game is built (the title's fade-out from fully visible).
constexpr int BestRunPressAfterTitle = 40;
constexpr int TitleFadeOutFrames = 32;
constexpr int BestRunResultsFrames = 180;

std::string FormatBestRun(const RecordedGame& game, int firstTitleFrame, int score, const std::string& date);

// A saved run is shown only when it is a game as the program saves one: PLAY pressed on the
// title before the game is built, the game launched, and no longer than a whole game with its
// results and an hour of waits and pauses.
constexpr int LongestRunBeforeGame = 60 * 60;               // frames from program start to the game
// A game's own time, its results, and up to an hour of pauses: players pause, and their best
// game stays their demonstration (its pauses are skipped when shown).
constexpr int LongestPauses = 60 * 60 * 60;
constexpr int LongestRunInGame = Game::Sleigh.timeLeft + BestRunResultsFrames + LongestPauses;  // frames

// The game of a saved run (its first `random` line and the mask changes from that frame on);
// false with `why` when the script holds no game the title could show.
bool DemoFromScript(const InputScript& script, Framework::DemoRun& run, std::string& why);

}  // namespace App
