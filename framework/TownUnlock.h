#pragma once
// Towns open by progress: town 1 always; town N once town N - 1 is open and a game there has
// reached the score that opens town N. The town of the day is played open or not.
namespace Framework {

class PlayerRecords;

// The score a game in town `town` - 1 must reach to open `town` (2 and up); 0 for town 1.
int OpensAtScore(int town);

// Whether `town` is open with these records (null: nothing kept, only town 1 is open).
bool TownIsOpen(int town, const PlayerRecords* records);

// The first town that is not open yet; 0 when every town is open.
int FirstClosedTown(const PlayerRecords* records);

}  // namespace Framework
