#pragma once
// Each town's medals and goals, in one table: the bronze, silver and gold scores and three goals
// a game can meet. A finished game is judged from its frozen tally and from what the game scene
// noted beside the rules (GameFeats); nothing here reads or changes the world.
#include <cstdint>

#include "framework/PlayerRecords.h"

namespace Framework {

enum Medal : int { NoMedal = 0, BronzeMedal = 1, SilverMedal = 2, GoldMedal = 3 };

constexpr int GoalsPerTown = 3;
// Towns a saved table may name: more than the game has today, so a table written by a later
// version with more towns is still read and written back whole.
constexpr int MaxTownNumber = 64;

enum class GoalKind {
    CouplesInOneBlast,  // one explosion blows up at least `target` couples
    GiftsToSingles,     // at least `target` gifts reach singles
    NoOwnBlast,         // at least `target` points, the sleigh never inside an explosion in play
                        // (a game that drops nothing is no feat)
    BrokenHeartsMended, // at least `target` gifts reach broken hearts
    CouplesBlownUp,     // at least `target` couples blown up in the game
};

struct TownGoal {
    GoalKind kind;
    int target;
    const char* text;  // marked with TrLater; looked up with Tr where shown
};

struct TownTargets {
    int town;
    int bronze;
    int silver;
    int gold;
    TownGoal goals[GoalsPerTown];
};

// The targets of `town` (1..); a town without a row of its own has the last row's.
const TownTargets& TargetsOf(int town);
// The medal a score earns in `town`.
int MedalFor(int town, int score);
// The goals a game met, bit i for goal i.
unsigned GoalsMetBy(int town, const GameResult& result, const GameFeats& feats);
// The score of the next medal above `held`; 0 when gold is held.
int NextMedalScore(int town, int held);
// The first goal not in `held`, -1 when all are met.
int NextUnmetGoal(unsigned held);
// "Bronze", "Silver", "Gold" (English, for Tr), null for no medal.
const char* MedalName(int medal);
int GoalCount(unsigned goals);

}  // namespace Framework
