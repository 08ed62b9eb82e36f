// The unlock rule of the towns.
#include "framework/TownUnlock.h"

#include <iterator>

#include "framework/PlayerRecords.h"
#include "framework/Towns.h"

namespace Framework {

namespace {
// By the town opened. The demonstration's simple strategy of steady bombing (its buttons timed
// for town 1) scores 7,600 in town 1, 6,400 in town 2 and 4,900 in town 3, so each score here is
// well under what plain steady play reaches in the town before: a few games' work for a player
// still learning, and each later town asks a little more. Towns beyond the table ask what its
// last row asks.
constexpr int OpeningScores[] = {0, 0, 3000, 3500, 4000};
}  // namespace

int OpensAtScore(int town) {
    if (town <= 1) return 0;
    const int last = static_cast<int>(std::size(OpeningScores)) - 1;
    return OpeningScores[town < last ? town : last];
}

bool TownIsOpen(int town, const PlayerRecords* records) {
    if (!IsTown(town)) return false;
    for (int opened = 2; opened <= town; ++opened) {
        const int before = opened - 1;
        if (records == nullptr || !records->HasBestScore(before) || records->BestScore(before) < OpensAtScore(opened)) {
            return false;
        }
    }
    return true;
}

int FirstClosedTown(const PlayerRecords* records) {
    for (int town = 2; town <= TownCount(); ++town) {
        if (!TownIsOpen(town, records)) return town;
    }
    return 0;
}

}  // namespace Framework
