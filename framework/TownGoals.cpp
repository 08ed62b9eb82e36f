/*
 * Judges a finished game against constant per-town targets and answers what a player can aim for
 * next. The judging functions first pick a row with TargetsOf, then compare scores or goals with
 * it. Met goals travel as a bit mask in which bit i is the town's goal i, so reordering a town's
 * goals changes what its bits mean. The number in a goal's text is written by hand and must change
 * with its target.
 */
#include "framework/TownGoals.h"

#include <iterator>

#include "platform/Translate.h"

namespace Framework {
namespace {

// Town 1's medals follow what its players reach: the shipped demonstration makes 7,600. The
// scripted players score alike in towns 2 to 4 (a bomb every half second: 6,600 to 8,700 against
// town 1's 7,600), so they start with town 1's medals until players' games say otherwise;
// change them here and only here.
constexpr TownTargets Targets[] = {
    {1, 2000, 5000, 9000,
     {{GoalKind::CouplesInOneBlast, 3, TrLater("3 couples in one blast")},
      {GoalKind::GiftsToSingles, 20, TrLater("20 gifts to singles")},
      {GoalKind::NoOwnBlast, 2000, TrLater("2,000 points without your own blast")}}},
    {2, 2000, 5000, 9000,
     {{GoalKind::CouplesInOneBlast, 3, TrLater("3 couples in one blast")},
      {GoalKind::BrokenHeartsMended, 10, TrLater("10 gifts to broken hearts")},
      {GoalKind::NoOwnBlast, 2000, TrLater("2,000 points without your own blast")}}},
    {3, 2000, 5000, 9000,
     {{GoalKind::CouplesInOneBlast, 4, TrLater("4 couples in one blast")},
      {GoalKind::GiftsToSingles, 25, TrLater("25 gifts to singles")},
      {GoalKind::CouplesBlownUp, 30, TrLater("30 couples blown up")}}},
    {4, 2000, 5000, 9000,
     {{GoalKind::CouplesInOneBlast, 3, TrLater("3 couples in one blast")},
      {GoalKind::GiftsToSingles, 30, TrLater("30 gifts to singles")},
      {GoalKind::NoOwnBlast, 2000, TrLater("2,000 points without your own blast")}}},
};

// Targets are inclusive: exactly 20 gifts meet a target of 20.
bool Met(const TownGoal& goal, const GameResult& result, const GameFeats& feats) {
    switch (goal.kind) {
    case GoalKind::CouplesInOneBlast: return feats.mostCouplesInOneBlast >= goal.target;
    case GoalKind::GiftsToSingles: return result.giftCount[0] >= goal.target;
    // Both parts must hold, so a high score does not make up for one blast that caught the sleigh.
    case GoalKind::NoOwnBlast: return !feats.sleighInOwnBlast && result.score >= goal.target;
    case GoalKind::BrokenHeartsMended: return result.giftCount[2] >= goal.target;
    case GoalKind::CouplesBlownUp: return result.explodeCount[1] >= goal.target;
    }
    return false;
}

}  // namespace

const TownTargets& TargetsOf(int town) {
    for (const TownTargets& row : Targets) {
        if (row.town == town) return row;
    }
    // Town 0 gets town 1's row and town 7 gets town 4's; this relies on the rows standing in town
    // order.
    return town < 1 ? Targets[0] : Targets[std::size(Targets) - 1];
}

int MedalFor(int town, int score) {
    const TownTargets& row = TargetsOf(town);
    // Tested from gold down, so the best medal wins: 7,600 in town 1 misses 9,000, reaches 5,000
    // and earns silver.
    return score >= row.gold ? GoldMedal : score >= row.silver ? SilverMedal : score >= row.bronze ? BronzeMedal : NoMedal;
}

unsigned GoalsMetBy(int town, const GameResult& result, const GameFeats& feats) {
    const TownTargets& row = TargetsOf(town);
    unsigned met = 0;
    for (int i = 0; i < GoalsPerTown; ++i) {
        // Meeting goals 0 and 2 gives 1 | 4 = 5.
        if (Met(row.goals[i], result, feats)) met |= 1u << i;
    }
    return met;
}

int NextMedalScore(int town, int held) {
    const TownTargets& row = TargetsOf(town);
    return held <= NoMedal ? row.bronze : held == BronzeMedal ? row.silver : held == SilverMedal ? row.gold : 0;
}

int NextUnmetGoal(unsigned held) {
    for (int i = 0; i < GoalsPerTown; ++i) {
        // With 5 held, bit 0 is set and bit 1 is not, so the answer is 1.
        if ((held & (1u << i)) == 0) return i;
    }
    return -1;
}

const char* MedalName(int medal) {
    switch (medal) {
    case BronzeMedal: return TrLater("Bronze");
    case SilverMedal: return TrLater("Silver");
    case GoldMedal: return TrLater("Gold");
    default: return nullptr;
    }
}

int GoalCount(unsigned goals) {
    int count = 0;
    // Looks at the lowest GoalsPerTown bits only, so higher bits add nothing: 5 counts 2, and so
    // does 13.
    for (int i = 0; i < GoalsPerTown; ++i) count += (goals >> i) & 1u;
    return count;
}

}  // namespace Framework
