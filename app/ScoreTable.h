#pragma once
// The player's table of best games as kept in scores.json: the ten best finished games (score,
// bonus, the six counts, date) and the last game's score. Any JSON of this shape is read, in any
// key order, with any escapes and with keys of its own beside the table's, which are written
// back; anything else is reported as damaged, never half read.
#include <string>
#include <vector>

#include "framework/PlayerRecords.h"

namespace App {

// A key of the file that is not the table's and its value, both as JSON text, kept to be written
// back as they were read (another program's notes, a newer version's fields).
struct KeptMember {
    std::string name;
    std::string value;
};

// A finished game's tally (counts by single, couple, broken heart) and when it was played.
struct ScoreEntry : Framework::GameResult {
    std::string date;  // UTC, "2026-12-24T18:30:00Z"
    std::vector<KeptMember> kept;  // the game's own keys the table does not know
};

struct ScoreTable {
    static constexpr int Kept = 10;

    std::vector<ScoreEntry> games;  // best first; equal scores keep the order they came in
    bool hasLast = false;
    int lastScore = 0;
    std::vector<KeptMember> kept;  // the file's keys beside the table's

    // Enters a finished game: it becomes the last game and, if good enough, takes its place
    // after every game with the same or a higher score. Its rank (1 = best), 0 when it is not
    // among the ten best.
    int Enter(const ScoreEntry& entry);
};

std::string FormatScoreTable(const ScoreTable& table);
// False with a short reason when the text is not a score table.
bool ParseScoreTable(const std::string& text, ScoreTable& table, std::string& reason);

}  // namespace App
