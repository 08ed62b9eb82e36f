#pragma once
// The best game of a profile as an input script (best-run.txt): a `game` line with the random
// generator's state when the game was built, then the game's own buttons frame by frame from
// that frame (0); after its end a few seconds of results and the run's `end`. `--input` replays it
// to the same score whenever the title comes up; the title plays it as a demonstration. Runs
// saved before `version 2` ended with Escape's bit instead (a pad's button 9 during the game
// ended their replay there): they are read as they always were.
// Runs saved before `game` lines played the title too: PLAY at a fixed frame, a `random` line in
// the frame the game was built, the game's frames counted from program start. They are still
// read, replayed and shown exactly as before.
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "framework/FrameClock.h"
#include "framework/GameChoice.h"
#include "framework/PlayerRecords.h"
#include "platform/Platform.h"
#include "world/Tuning.h"

namespace App {

// A game's buttons as the program saw them: changes of player 1's mask, frames counted from the
// frame the game scene was built in (0), whose own mask is the first change.
struct RecordedGame {
    Platform::RandomState start;
    Framework::GameChoice choice;  // its town (and day): the saved run's `town` and `day` lines
    std::vector<MaskChange> changes;
    int lastFrame = 0;  // the frame its time ran out, counted the same way
};

constexpr int BestRunResultsFrames = 180;

// `best` false: the script says it is a game of the profile rather than its best (a run shared
// from the results); the buttons are the same either way.
std::string FormatBestRun(const RecordedGame& game, int score, const std::string& date, bool best = true);
// Where a town's best run is kept in the profile: town 1's where it always was (best-run.txt),
// the others' beside it (best-run-town-N.txt).
std::string BestRunFileName(int town);
// The same for a game of any town: a run of a town after the first, or of a town of the day, is
// headed by its `town N` (and `day YYYY-MM-DD`) line so that it replays where it was played;
// town 1's ordinary runs are written exactly as they always were.
std::string FormatTownBestRun(const RecordedGame& game, const Framework::GameChoice& choice, int score,
                              const std::string& date, bool best = true);

// A saved run is shown only when it is a game as the program saves one: the game launched, and
// no longer than a whole game with its results and an hour of waits and pauses; in a run with
// the title's frames, PLAY pressed on the title before the game is built.
constexpr int LongestRunBeforeGame = Framework::FramesInGameSeconds(60);              // frames from program start to the game
// A game's own time, its results, and up to an hour of pauses: players pause, and their best
// game stays their demonstration (its pauses are skipped when shown).
constexpr int LongestPauses = Framework::FramesInGameSeconds(60 * 60);
constexpr int LongestRunInGame = Game::Sleigh.timeLeft + BestRunResultsFrames + LongestPauses;  // frames

// The game of a saved run (its `game` line and every mask change, or its first `random` line
// and the mask changes from that frame on); false with `why` when the script holds no game the
// title could show.
bool DemoFromScript(const InputScript& script, Framework::DemoRun& run, std::string& why);

}  // namespace App
