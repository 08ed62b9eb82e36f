#pragma once
// The results' records panel, under the results band: the medal and goals a game earned, what
// is next in its town, and the "again" box. Drawing only.
#include "framework/PlayerRecords.h"

namespace Scene {

struct ResultsRecords {
    int town = 1;
    int score = 0;
    int earnedMedal = 0;
    unsigned goalsMet = 0;
    Framework::TownStanding before;  // what the town held before this game
};

// Drawn with the panel's origin already at its left (1024 wide).
void DrawResultsRecordsPanel(int screenWidth, int screenHeight, int panelLeft, const ResultsRecords& shown);
// Whether (x, y), in the panel's pixels, is on the "again" box.
bool ResultsAgainAt(int screenHeight, int x, int y);
// A score with thousands marked: "6,000".
void FormatGrouped(int value, char* out, int size);

}  // namespace Scene
