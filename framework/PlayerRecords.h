#pragma once
// What the scenes ask of the player's saved data: the best and last scores for the title, the
// rank of a finished game for the results, and the run the title shows as a demonstration.
// The program provides it (app/); without one (tests, the benchmark) nothing is kept.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "framework/GameChoice.h"
#include "platform/Platform.h"

namespace Framework {

// A game's tally, written once: the game scene scores into it, and the results, the score
// table (ScoreEntry) and the run report (SceneReport) are this with their own fields beside it.
struct GameResult {
    std::int32_t score = 0;
    std::int32_t bonus = 0;                // added to the HitPoints of a scoring hit; never below 0
    std::int32_t explodeCount[3] = {};     // by PersonRelation
    std::int32_t giftCount[3] = {};        // by PersonRelation
};

// A saved game of a town's table: its tally, when it was played (UTC, "2026-12-24T18:30:00Z")
// and, for a game of the town of the day, that day ("2027-01-04"; empty otherwise).
struct SavedGame : GameResult {
    std::string date;
    std::string day;
};

// What the game scene counted beside the rules while the game ran, read from the world without
// changing it: what goals are judged from besides the tally.
struct GameFeats {
    std::int32_t mostCouplesInOneBlast = 0;  // the most couples one explosion blew up
    bool sleighInOwnBlast = false;           // the sleigh was inside an explosion in play
};

// A finished game as the records take it: its tally frozen at time-up, its feats, and the game
// it was (its town, and its day when it was the town of the day).
struct FinishedGame {
    GameResult result;
    GameFeats feats;
    GameChoice choice;
};

// What the profile holds of one town: the best medal earned there, the goals met (bit i for
// goal i) and its best score.
struct TownStanding {
    int medal = 0;
    unsigned goals = 0;
    bool hasBest = false;
    int best = 0;
};

// The best score of one day's town of the day.
struct DailyBest {
    std::string day;  // "2027-01-04"
    int town = 1;
    int score = 0;
};

// A whole game as its buttons: the random generator's state when the game scene was built, and
// the changes of player 1's mask from that frame on (frame 0 is the building frame, its mask the
// first change), up to the run's last frame. Its size follows its changes, not its frame numbers.
struct DemoRun {
    struct Change {
        int frame = 0;
        int mask = 0;
    };
    Platform::RandomState start;
    int town = 1;                 // the town it was played in
    std::vector<Change> changes;  // frames strictly increasing
    int lastFrame = 0;

    bool Empty() const { return changes.empty(); }
    // The mask in force at `frame`: the last change at or before it (0 before the first).
    int MaskAt(int frame) const {
        const auto after = std::upper_bound(changes.begin(), changes.end(), frame,
                                            [](int f, const Change& change) { return f < change.frame; });
        return after == changes.begin() ? 0 : std::prev(after)->mask;
    }
};

// GameFinished's answer while the game is still being saved (in a page, the browser's storage
// takes its lock between frames): FinishedGameRank gives the rank once it is known.
inline constexpr int RankNotKnownYet = -1;

class PlayerRecords {
public:
    virtual ~PlayerRecords() = default;
    // A game scene (not a demonstration) is being built: the generator's state now is its start.
    virtual void GameCreated() = 0;
    // The same, with the game it is (its town, or the town of the day): what the game scene
    // calls. Records that keep one table for every game just take it as GameCreated.
    virtual void GameCreatedAs(const GameChoice& choice) {
        (void)choice;
        GameCreated();
    }
    // That game's time ran out: it enters the table. Its rank there, 1 for the best, 0 when it
    // is not among the ten best (or nothing is kept); RankNotKnownYet while it is being saved.
    virtual int GameFinished(const GameResult& result) = 0;
    // The same with where it was played and what it met: records that keep towns apart
    // override it; others take it as a game of their one table.
    virtual int GameFinishedIn(const FinishedGame& game) { return GameFinished(game.result); }
    // What the profile holds of `town` (nothing kept: no medal, no goal, no best).
    virtual TownStanding Standing(int town) const {
        (void)town;
        return {};
    }
    // The ten best games of `town`, best first: how many, and each (null past the end).
    virtual int TownGamesKept(int town) const {
        (void)town;
        return 0;
    }
    virtual const SavedGame* TownGame(int town, int index) const {
        (void)town;
        (void)index;
        return nullptr;
    }
    // The best of each day's town of the day, the latest day first.
    virtual int DailyBestsKept() const { return 0; }
    virtual const DailyBest* DailyBestAt(int index) const {
        (void)index;
        return nullptr;
    }
    // The rank of the game finished last, as GameFinished gives it, once its saving is done;
    // RankNotKnownYet until then.
    virtual int FinishedGameRank() const { return RankNotKnownYet; }
    virtual bool Keeps() const = 0;  // games are entered in a table (saving is on)
    virtual bool HasBestScore() const = 0;
    virtual int BestScore() const = 0;
    // The best score of one town's games (the title's unlock reads it). Records that keep one
    // table for every game have town 1's alone.
    virtual bool HasBestScore(int town) const { return town == 1 && HasBestScore(); }
    virtual int BestScore(int town) const { return town == 1 ? BestScore() : 0; }
    virtual bool HasLastScore() const = 0;
    virtual int LastScore() const = 0;
    // Games the table holds (up to its ten): how new the player is. Records that keep no
    // table say 0.
    virtual int GamesKept() const { return 0; }
    // The run to show after the title has been idle; null when there is none.
    virtual const DemoRun* Demo() = 0;
    // The player's own best run of a town (1 the first), raced as a ghost; null when there is
    // none. Records that keep no run have none.
    virtual const DemoRun* BestRun(int town) const {
        (void)town;
        return nullptr;
    }
};

}  // namespace Framework
