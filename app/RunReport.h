#pragma once
// The JSON summary written by --report when the program ends.
#include <string>

#include "app/StartupStamp.h"
#include "scenes/SceneReport.h"

namespace App {

// Whole games of a run, counted from the current scene once per frame: a game is started when its
// clock starts (launched) and finished when its time has run out and the results are shown.
class GameTally {
public:
    void Observe(const Scene::SceneReport& scene);

    int started = 0;
    int finished = 0;

private:
    // What the gameplay scene being watched has already been counted for; any other scene in
    // between (the title always comes between two games) clears them.
    bool launchCounted_ = false;
    bool finishCounted_ = false;
};

// The best score kept for the player when the run ended (null in the report when none is).
struct BestScoreLine {
    bool hasBest = false;
    int best = 0;
};

// One JSON object: frames, scene, exitCode and, for a gameplay scene, the game's figures; with a
// tally, the numbers of games started and finished; with a start-up stamp that was taken, the
// first title frame shown and when (firstTitleFrame, firstTitleClockMs, firstTitleSinceMainMs);
// with a best-score line, bestScore. A title scene adds "demo" (a demonstration was playing), a
// gameplay scene "paused"; a game of a town other than 1 "town", and a game of the town of the
// day "town" and "day"; one that raced a ghost "ghost" with the ghost's score.
std::string FormatRunReport(int frames, const Scene::SceneReport& scene, int exitCode,
                            const GameTally* games = nullptr, const StartupStamp* startup = nullptr,
                            const BestScoreLine* records = nullptr);

}  // namespace App
