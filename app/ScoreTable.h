#pragma once
// The player's table of best games as kept in scores.json: per town the ten best finished games
// (score, bonus, the six counts, date, and the day of a town-of-the-day game), the medal and the
// goals earned there; the best score of each day's town of the day; the last game's score.
// Version 2. A version-1 file (one list of ten, from before towns) is read as town 1's games.
// Town 1's games stay the file's own "games" list, as in every table so far; the other towns'
// are in "towns". Any JSON of this shape is read, in any key order, with any escapes and with
// keys of its own beside the table's, which are written back; anything else is reported as
// damaged, never half read.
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

// A finished game's tally (counts by single, couple, broken heart), when it was played
// (`date`, UTC, "2026-12-24T18:30:00Z") and its day when it was the town of the day.
struct ScoreEntry : Framework::SavedGame {
    std::vector<KeptMember> kept;  // the game's own keys the table does not know
};

// One town's part of the table: its medal and goals, and (for towns after the first) its games.
struct TownRecord {
    int town = 1;
    int medal = 0;        // Framework::Medal
    unsigned goals = 0;   // bit i: goal i of the town met
    std::vector<ScoreEntry> games;  // towns 2..: best first (town 1's are the table's `games`)
    std::vector<KeptMember> kept;
};

struct DailyRecord : Framework::DailyBest {
    std::string date;  // when the best was played
    std::vector<KeptMember> kept;
};

struct ScoreTable {
    static constexpr int Kept = 10;
    static constexpr int DaysKept = 366;  // a year of days; the oldest day goes first

    std::vector<ScoreEntry> games;  // town 1: best first; equal scores keep the order they came in
    std::vector<TownRecord> towns;  // by town number, each at most once
    std::vector<DailyRecord> daily; // the latest day first, each day at most once
    bool hasLast = false;
    int lastScore = 0;
    std::vector<KeptMember> kept;  // the file's keys beside the table's

    // Enters a finished game of town 1: it becomes the last game and, if good enough, takes
    // its place after every game with the same or a higher score. Its rank (1 = best), 0 when
    // it is not among the ten best.
    int Enter(const ScoreEntry& entry) { return EnterIn(1, entry); }
    // The same for any town; a game with a day also stands for its day's best.
    int EnterIn(int town, const ScoreEntry& entry);
    // Adds a medal and goals earned in `town` to those kept (never lowers them).
    void Earn(int town, int medal, unsigned goals);

    const std::vector<ScoreEntry>& GamesOf(int town) const;
    const TownRecord* FindTown(int town) const;
    const DailyRecord* FindDay(const std::string& day) const;
    TownRecord& Town(int town);  // made when missing
};

// A day as the table keeps it: "YYYY-MM-DD", digits where digits go.
bool IsDayText(const std::string& text);

std::string FormatScoreTable(const ScoreTable& table);
// False with a short reason when the text is not a score table.
bool ParseScoreTable(const std::string& text, ScoreTable& table, std::string& reason);

}  // namespace App
