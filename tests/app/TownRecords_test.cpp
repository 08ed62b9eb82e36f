// The score table of towns (version 2): version-1 files read as town 1's table with nothing
// lost, written tables read back whole, hostile files refused, the daily bests; the medals and
// goals of the towns' table. (The profile's towns are tested in Profile_test.cpp, which also
// compiles the app's sources into this binary.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BestRun.h"
#include "app/ProfileStore.h"
#include "app/ScoreTable.h"
#include "framework/Application.h"
#include "framework/TownGoals.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as stored, which matters because lines of the file are later
// compared character for character. A file that cannot be opened reads as an empty string, so
// callers have to check for that.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

fs::path Fixture(const char* name) { return fs::path(TW_SOURCE_DIR) / "tests/fixtures/scores-v1" / name; }

// The counts follow from the score so that games differ in more than one field: 1500 gives a bonus
// of 15, 7 in explodeCount[1] and 3 in giftCount[0]. An empty day marks a game that does not count
// towards the daily bests.
App::ScoreEntry Game(int score, const char* date = "2027-01-04T10:00:00Z", const char* day = "") {
    App::ScoreEntry entry;
    entry.score = score;
    entry.bonus = score / 100;
    entry.explodeCount[1] = score / 200;
    entry.giftCount[0] = 3;
    entry.date = date;
    entry.day = day;
    return entry;
}

// Every version-1 table the game wrote (full with equal scores, ties, empty) becomes town 1's:
// each game with its score, bonus, counts and date in its place, the last score kept; written
// as version 2, each game's line is the line version 1 wrote, and the text reads back the same.
TEST(ScoreTableTowns, VersionOneTablesBecomeTownOnesWithNothingLost) {
    for (const char* name : {"full.json", "ties.json", "empty.json"}) {
        SCOPED_TRACE(name);
        const std::string text = ReadText(Fixture(name));
        ASSERT_FALSE(text.empty());
        // A separate parse of the same text supplies the expected values, so the table's reader is
        // not checked against itself.
        const nlohmann::json original = nlohmann::json::parse(text);
        App::ScoreTable table;
        std::string reason;
        ASSERT_TRUE(App::ParseScoreTable(text, table, reason)) << reason;
        // This has to stop the test on a mismatch, since the loop below uses the table's index on
        // the original's array.
        ASSERT_EQ(table.games.size(), original["games"].size());
        for (std::size_t i = 0; i < table.games.size(); ++i) {
            const nlohmann::json& game = original["games"][i];
            EXPECT_EQ(table.games[i].score, game["score"].get<int>()) << i;
            EXPECT_EQ(table.games[i].bonus, game["bonus"].get<int>()) << i;
            EXPECT_EQ(table.games[i].date, game["date"].get<std::string>()) << i;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(table.games[i].explodeCount[k], game["explodeCount"][k].get<int>()) << i;
                EXPECT_EQ(table.games[i].giftCount[k], game["giftCount"][k].get<int>()) << i;
            }
        }
        // A null lastScore in the file means no game has been played yet, which the table holds as
        // hasLast being false rather than as a score of 0.
        EXPECT_EQ(table.hasLast, !original["lastScore"].is_null());
        if (table.hasLast) {
            EXPECT_EQ(table.lastScore, original["lastScore"].get<int>());
        }
        EXPECT_TRUE(table.towns.empty());
        EXPECT_TRUE(table.daily.empty());
        const std::string written = App::FormatScoreTable(table);
        EXPECT_NE(written.find("\"version\": 2"), std::string::npos);
        std::size_t from = text.find("\"games\": [");
        // A game's line is recognised by four spaces and an opening brace after the "games" key.
        // It can be cut at the first closing brace because a game holds arrays but no nested
        // objects. Starting the next search one character on keeps the loop moving.
        for (std::size_t line = text.find("    {", from); line != std::string::npos; line = text.find("    {", line + 1)) {
            const std::string game = text.substr(line, text.find('}', line) + 1 - line);
            EXPECT_NE(written.find(game), std::string::npos) << game;
        }
        App::ScoreTable again;
        ASSERT_TRUE(App::ParseScoreTable(written, again, reason)) << reason;
        // Formatting what was just read must give the identical text, so repeated loading and
        // saving cannot slowly change a table.
        EXPECT_EQ(App::FormatScoreTable(again), written);
    }
}

// The table's towns, medals, goals and days are written and read back whole, in their order.
TEST(ScoreTableTowns, TownsMedalsGoalsAndDaysReadBackWhole) {
    App::ScoreTable table;
    table.Enter(Game(4000));
    // EnterIn returns the place the game took, counted from 1. Town 2 sees 1500 enter first, then
    // 2500 go ahead of it, so the second 1500 lands third, behind the equal score that came
    // earlier.
    EXPECT_EQ(table.EnterIn(3, Game(900)), 1);
    EXPECT_EQ(table.EnterIn(2, Game(1500, "2027-01-04T11:00:00Z", "2027-01-04")), 1);
    EXPECT_EQ(table.EnterIn(2, Game(2500)), 1);
    EXPECT_EQ(table.EnterIn(2, Game(1500)), 3) << "after the equal score already there";
    // Earned goals add up as bits, 0b101 and 0b010 making 0b111, and a later NoMedal does not take
    // the bronze away.
    table.Earn(2, Framework::BronzeMedal, 0b101);
    table.Earn(2, Framework::NoMedal, 0b010);
    // Town 1 gets a record here for its medal alone. It is entered last but is expected first when
    // read back, so the order does not follow the order of entry.
    table.Earn(1, Framework::SilverMedal, 0);
    // Both halves are raw JSON text, quotes included, standing for a key the table does not itself
    // use but has to carry through a save.
    table.kept.push_back({"\"app\"", "\"other\""});
    // The last score is that of the latest game entered in any town, not the best one: 1500 came
    // after 2500.
    EXPECT_EQ(table.lastScore, 1500);

    const std::string text = App::FormatScoreTable(table);
    App::ScoreTable read;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable(text, read, reason)) << reason << "\n" << text;
    EXPECT_EQ(App::FormatScoreTable(read), text);
    ASSERT_EQ(read.games.size(), 1u);
    ASSERT_EQ(read.towns.size(), 3u);
    EXPECT_EQ(read.towns[0].town, 1);
    EXPECT_EQ(read.towns[0].medal, Framework::SilverMedal);
    EXPECT_TRUE(read.towns[0].games.empty()) << "town 1's games are the table's own";
    const App::TownRecord* two = read.FindTown(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->medal, Framework::BronzeMedal);
    EXPECT_EQ(two->goals, 0b111u);
    ASSERT_EQ(two->games.size(), 3u);
    EXPECT_EQ(two->games[0].score, 2500);
    // The dated 1500 stands before the undated one, which shows that the order of equal scores
    // survives the round trip.
    EXPECT_EQ(two->games[1].day, "2027-01-04");
    EXPECT_EQ(two->games[2].day, "");
    EXPECT_EQ(read.GamesOf(3).size(), 1u);
    // A town without a record gives an empty list, so callers can ask for any town's games without
    // looking it up first.
    EXPECT_TRUE(read.GamesOf(4).empty());
    // Four of the five games entered have no day, so only the dated one in town 2 leaves a daily
    // best.
    ASSERT_EQ(read.daily.size(), 1u);
    EXPECT_EQ(read.daily[0].day, "2027-01-04");
    EXPECT_EQ(read.daily[0].town, 2);
    EXPECT_EQ(read.daily[0].score, 1500);
    ASSERT_EQ(read.kept.size(), 1u);
}

// Each day keeps its best, the latest day first, a year of days at most (the oldest goes).
TEST(ScoreTableTowns, DailyBestsKeepTheBestOfEachDay) {
    // A day has one best across all towns. For 2027-01-04 the 500 does not displace the 700, then
    // the 900 from town 3 replaces score, town and date together. The 2nd is entered before the
    // 3rd to show that days are sorted and not just put in front.
    App::ScoreTable table;
    table.EnterIn(2, Game(700, "d", "2027-01-04"));
    table.EnterIn(2, Game(500, "d", "2027-01-04"));
    table.EnterIn(3, Game(900, "d2", "2027-01-04"));
    table.EnterIn(1, Game(100, "d", "2027-01-02"));
    table.EnterIn(1, Game(100, "d", "2027-01-03"));
    ASSERT_EQ(table.daily.size(), 3u);
    EXPECT_EQ(table.daily[0].day, "2027-01-04");
    EXPECT_EQ(table.daily[0].score, 900);
    EXPECT_EQ(table.daily[0].town, 3);
    EXPECT_EQ(table.daily[0].date, "d2");
    EXPECT_EQ(table.daily[1].day, "2027-01-03");
    EXPECT_EQ(table.daily[2].day, "2027-01-02");

    App::ScoreTable year;
    // The year serves as a counter, giving distinct, well-formed days. DaysKept is 366 by the
    // expectations below, so 371 days from 2000 to 2370 go in and the five oldest, 2000 to 2004,
    // drop out, leaving 2005 last.
    for (int d = 0; d < App::ScoreTable::DaysKept + 5; ++d) {
        char day[16];
        std::snprintf(day, sizeof day, "%04d-01-01", 2000 + d);
        year.EnterIn(1, Game(d, "d", day));
    }
    ASSERT_EQ(year.daily.size(), static_cast<std::size_t>(App::ScoreTable::DaysKept));
    EXPECT_EQ(year.daily.front().day, "2370-01-01");
    EXPECT_EQ(year.daily.back().day, "2005-01-01");
    std::string reason;
    App::ScoreTable read;
    const std::string text = App::FormatScoreTable(year);
    ASSERT_TRUE(App::ParseScoreTable(text, read, reason)) << reason;
    EXPECT_LT(text.size(), 256u * 1024u) << "a full year stays within what the profile reads";
}

// With both arguments well formed this is a complete version 2 table, so a case can damage the
// towns or the days while the rest stays valid.
std::string Table(const std::string& towns, const std::string& daily = "[]") {
    return "{\"version\": 2, \"lastScore\": null, \"games\": [], \"towns\": " + towns + ", \"daily\": " + daily + "}";
}

// The extra text goes in just before the closing brace, so it has to bring its own leading comma,
// as in ", \"day\": 20270104".
std::string TownGame(int score, const std::string& extra = "") {
    return "{\"score\": " + std::to_string(score) +
           ", \"bonus\": 0, \"explodeCount\": [0, 0, 0], \"giftCount\": [0, 0, 0], \"date\": \"d\"" + extra + "}";
}

// Version 2's parts refused as the reader refuses any damage: with a reason, the table as it was.
TEST(ScoreTableTowns, HostileVersionTwoTablesAreRefused) {
    std::string elevenGames = "[";
    // All eleven scores are equal, which keeps the list in a valid order and leaves the number of
    // games as the reason for refusal.
    for (int i = 0; i < 11; ++i) elevenGames += (i == 0 ? "" : ", ") + TownGame(5);
    elevenGames += "]";
    std::string manyDays = "[";
    // The inclusive bound makes one day more than the table keeps. The days all differ, so a
    // repeated day is not what gets this refused.
    for (int i = 0; i <= App::ScoreTable::DaysKept; ++i) {
        char day[16];
        std::snprintf(day, sizeof day, "%04d-01-01", 1000 + i);
        manyDays += std::string(i == 0 ? "" : ", ") + "{\"day\": \"" + day + "\", \"town\": 1, \"score\": 1, \"date\": \"d\"}";
    }
    manyDays += "]";
    std::string manyTowns = "[";
    // Numbers run from 1 to one past MaxTownNumber, so the list is too long and its last town is
    // out of range as well.
    for (int i = 1; i <= Framework::MaxTownNumber + 1; ++i) {
        manyTowns += std::string(i == 1 ? "" : ", ") + "{\"town\": " + std::to_string(i) +
                     ", \"medal\": 0, \"goals\": [false, false, false]}";
    }
    manyTowns += "]";
    const std::string goals = ", \"goals\": [false, false, false]";
    // The first three texts lack one or both of version 2's arrays, and the fourth claims a later
    // version. Among the rest, medals outside 0 to 3 are refused, as are goals that are not
    // exactly three booleans, repeated towns or days, games whose scores rise, and days not
    // written with two-digit months and days. Town 1 may not have games of its own, even an empty
    // list, because its games are the table's top-level ones.
    const std::string cases[] = {
        "{\"version\": 2, \"lastScore\": null, \"games\": []}",
        "{\"version\": 2, \"lastScore\": null, \"games\": [], \"towns\": []}",
        "{\"version\": 2, \"lastScore\": null, \"games\": [], \"daily\": []}",
        "{\"version\": 3, \"lastScore\": null, \"games\": [], \"towns\": [], \"daily\": []}",
        Table("{}"),
        Table("[]", "{}"),
        Table("[7]"),
        Table("[{\"medal\": 0" + goals + "}]"),
        Table("[{\"town\": 0, \"medal\": 0" + goals + "}]"),
        Table("[{\"town\": 65, \"medal\": 0" + goals + "}]"),
        Table("[{\"town\": \"2\", \"medal\": 0" + goals + "}]"),
        Table("[{\"town\": 2, \"medal\": 4" + goals + "}]"),
        Table("[{\"town\": 2, \"medal\": -1" + goals + "}]"),
        Table("[{\"town\": 2" + goals + "}]"),
        Table("[{\"town\": 2, \"medal\": 0}]"),
        Table("[{\"town\": 2, \"medal\": 0, \"goals\": [false, false]}]"),
        Table("[{\"town\": 2, \"medal\": 0, \"goals\": [false, false, false, false]}]"),
        Table("[{\"town\": 2, \"medal\": 0, \"goals\": [0, 1, 0]}]"),
        Table("[{\"town\": 2, \"medal\": 0" + goals + "}, {\"town\": 2, \"medal\": 1" + goals + "}]"),
        Table("[{\"town\": 1, \"medal\": 0" + goals + ", \"games\": []}]"),
        Table("[{\"town\": 2, \"medal\": 0" + goals + ", \"games\": {}}]"),
        Table("[{\"town\": 2, \"medal\": 0" + goals + ", \"games\": [" + TownGame(1) + ", " + TownGame(2) + "]}]"),
        Table("[{\"town\": 2, \"medal\": 0" + goals + ", \"games\": " + elevenGames + "}]"),
        Table("[{\"town\": 2, \"medal\": 0" + goals + ", \"games\": [" + TownGame(1, ", \"day\": \"2027-1-4\"") + "]}]"),
        Table("[{\"town\": 2, \"medal\": 0" + goals + ", \"games\": [" + TownGame(1, ", \"day\": 20270104") + "]}]"),
        Table(manyTowns),
        Table("[]", "[7]"),
        Table("[]", "[{\"day\": \"2027-01-04\", \"town\": 1, \"score\": 1}]"),
        Table("[]", "[{\"day\": \"2027-01-4x\", \"town\": 1, \"score\": 1, \"date\": \"d\"}]"),
        Table("[]", "[{\"day\": \"2027-01-04\", \"town\": 0, \"score\": 1, \"date\": \"d\"}]"),
        Table("[]", "[{\"day\": \"2027-01-04\", \"town\": 1, \"score\": 1.5, \"date\": \"d\"}]"),
        Table("[]", "[{\"day\": \"2027-01-04\", \"town\": 1, \"score\": 1, \"date\": \"" + std::string(196, 'x') + "\"}]"),
        Table("[]", "[{\"day\": \"2027-01-04\", \"town\": 1, \"score\": 1, \"date\": \"d\"}, "
                    "{\"day\": \"2027-01-04\", \"town\": 2, \"score\": 2, \"date\": \"d\"}]"),
        Table("[]", manyDays),
        // nested deeper than any table
        Table("[{\"town\": 2, \"medal\": 0" + goals + ", \"x\": " + std::string(16, '[') + std::string(16, ']') + "}]"),
    };
    for (const std::string& text : cases) {
        App::ScoreTable read;
        // The game of 77 is a marker. Many of the texts name town 2 themselves, so a reader that
        // stored parts before finding the damage would show up as a changed last score or a
        // different number of games here.
        read.EnterIn(2, Game(77));
        std::string reason;
        EXPECT_FALSE(App::ParseScoreTable(text, read, reason)) << text.substr(0, 300);
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(read.lastScore, 77) << "a damaged text leaves the table as it was";
        EXPECT_EQ(read.GamesOf(2).size(), 1u);
    }
}

// A version-1 table's keys named like version 2's parts were never towns or days: they are
// dropped rather than written twice.
TEST(ScoreTableTowns, AVersionOneTablesOwnTownsKeyIsNotWrittenTwice) {
    App::ScoreTable read;
    std::string reason;
    ASSERT_TRUE(App::ParseScoreTable("{\"version\": 1, \"lastScore\": null, \"games\": [], \"towns\": 3, \"daily\": \"x\"}",
                                     read, reason))
        << reason;
    const std::string written = App::FormatScoreTable(read);
    App::ScoreTable again;
    // A version 2 table must have both arrays, so reading this back shows that the old values 3
    // and "x" gave way to proper ones.
    EXPECT_TRUE(App::ParseScoreTable(written, again, reason)) << reason << "\n" << written;
    // The first and last places where the key is found are the same, so it is not written a second
    // time.
    EXPECT_EQ(written.find("\"towns\""), written.rfind("\"towns\""));
}

struct MedalCase {
    int town;
    int score;
    int medal;
};

// One finished game and the goals it should meet. The gift fields fill giftCount[0] and
// giftCount[2], couplesBlownUp fills explodeCount[1], and the two blast fields go into the feats,
// which are kept apart from the result.
struct GoalCase {
    const char* what;
    int town;
    int score;
    int couplesInOneBlast;
    bool inOwnBlast;
    int giftsToSingles;
    int giftsToBrokenHearts;
    int couplesBlownUp;
    // Bit mask with the town's first goal in bit 0 and its third in bit 2, so 0b101 is the first
    // and third met.
    unsigned met;
};

// Medals from the town's one table of targets; goals from the frozen tally and the game's feats.
TEST(TownGoals, MedalsAndGoalsAreJudgedFromTheTownsTable) {
    // Pairs on either side of a target show that reaching it exactly is enough: 1999 earns
    // nothing, 2000 bronze, 5000 silver and 9000 gold. Towns 99 and -3 show that a number outside
    // the known towns is still judged by the same targets rather than failing.
    const MedalCase medals[] = {
        {1, 0, Framework::NoMedal},      {1, 1999, Framework::NoMedal},    {1, 2000, Framework::BronzeMedal},
        {1, 4999, Framework::BronzeMedal}, {1, 5000, Framework::SilverMedal}, {1, 9000, Framework::GoldMedal},
        {2, 8999, Framework::SilverMedal}, {2, 9000, Framework::GoldMedal},   {3, 1999, Framework::NoMedal},
        {99, 9000, Framework::GoldMedal}, {-3, 2000, Framework::BronzeMedal},
    };
    for (const MedalCase& c : medals) {
        EXPECT_EQ(Framework::MedalFor(c.town, c.score), c.medal) << "town " << c.town << ", " << c.score;
    }
    // What a bit asks for depends on the town. Three couples in one blast meet the first goal in
    // town 1 but not in town 3, where four do, and town 3's third goal counts 30 couples blown up
    // instead of points. The goal without a blast needs both halves: 0 points with no blast fails,
    // and so do 2,000 points in one's own blast.
    const GoalCase goals[] = {
        {"nothing done, no blast: no feat", 1, 0, 0, false, 0, 0, 0, 0b000},
        {"2,000 points without a blast", 1, 2000, 0, false, 0, 0, 0, 0b100},
        {"1,999 points without a blast", 1, 1999, 0, false, 0, 0, 0, 0b000},
        {"2,000 points, in a blast", 1, 2000, 0, true, 0, 0, 0, 0b000},
        {"3 couples in one blast", 1, 0, 3, true, 0, 0, 0, 0b001},
        {"2 couples are not 3", 1, 0, 2, true, 0, 0, 0, 0b000},
        {"20 gifts to singles", 1, 0, 0, true, 20, 0, 0, 0b010},
        {"19 gifts are not 20", 1, 0, 0, true, 19, 0, 0, 0b000},
        {"all three", 1, 6000, 5, false, 40, 0, 0, 0b111},
        {"town 2: broken hearts", 2, 0, 0, true, 0, 10, 0, 0b010},
        {"town 3: 4 in one blast, 30 couples", 3, 0, 4, false, 0, 0, 30, 0b101},
        {"town 3: 3 in one blast", 3, 0, 3, false, 0, 0, 29, 0b000},
        {"town 4: 2,000 points without a blast", 4, 2000, 0, false, 0, 0, 0, 0b100},
    };
    for (const GoalCase& c : goals) {
        // A fresh result and fresh feats for each case keep one game's counts from leaking into
        // the next.
        Framework::GameResult result;
        result.score = c.score;
        result.giftCount[0] = c.giftsToSingles;
        result.giftCount[2] = c.giftsToBrokenHearts;
        result.explodeCount[1] = c.couplesBlownUp;
        Framework::GameFeats feats;
        feats.mostCouplesInOneBlast = c.couplesInOneBlast;
        feats.sleighInOwnBlast = c.inOwnBlast;
        EXPECT_EQ(Framework::GoalsMetBy(c.town, result, feats), c.met) << c.what;
    }
    EXPECT_EQ(Framework::NextMedalScore(1, Framework::NoMedal), 2000);
    EXPECT_EQ(Framework::NextMedalScore(1, Framework::BronzeMedal), 5000);
    EXPECT_EQ(Framework::NextMedalScore(1, Framework::SilverMedal), 9000);
    // After gold there is nothing left to reach, and 0 says so; a caller showing the next target
    // has to treat it as none.
    EXPECT_EQ(Framework::NextMedalScore(1, Framework::GoldMedal), 0);
    EXPECT_EQ(Framework::NextUnmetGoal(0b000), 0);
    // The answer is the index of the lowest clear bit: 0b011 has bits 0 and 1 set, so goal 2 comes
    // next. With all three set the result is -1, which must not be used as an index.
    EXPECT_EQ(Framework::NextUnmetGoal(0b011), 2);
    EXPECT_EQ(Framework::NextUnmetGoal(0b111), -1);
}

}  // namespace
