#pragma once
// What the scenes ask of the player's saved data: the best and last scores for the title, the
// rank of a finished game for the results, and the run the title shows as a demonstration.
// The program provides it (app/); without one (tests, the benchmark) nothing is kept.
#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace Framework {

struct GameResult {
    int score = 0;
    int bonus = 0;
    int explodeCount[3] = {};  // by PersonRelation
    int giftCount[3] = {};
};

// A whole game as its buttons: the random generator's state when the game scene was built, and
// player 1's mask for each frame from that one on (index 0 is the building frame); the last
// mask holds after the end.
struct DemoRun {
    Platform::RandomState start;
    std::vector<int> masks;
    int MaskAt(int frame) const {
        if (masks.empty() || frame < 0) return 0;
        return frame < static_cast<int>(masks.size()) ? masks[static_cast<std::size_t>(frame)] : masks.back();
    }
};

class PlayerRecords {
public:
    virtual ~PlayerRecords() = default;
    // A game scene (not a demonstration) is being built: the generator's state now is its start.
    virtual void GameCreated() = 0;
    // That game's time ran out: it enters the table. Its rank there, 1 for the best, 0 when it
    // is not among the ten best (or nothing is kept).
    virtual int GameFinished(const GameResult& result) = 0;
    virtual bool Keeps() const = 0;  // games are entered in a table (saving is on)
    virtual bool HasBestScore() const = 0;
    virtual int BestScore() const = 0;
    virtual bool HasLastScore() const = 0;
    virtual int LastScore() const = 0;
    // The run to show after the title has been idle; null when there is none.
    virtual const DemoRun* Demo() = 0;
};

}  // namespace Framework
