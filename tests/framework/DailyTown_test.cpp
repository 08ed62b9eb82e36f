// The town of the day: dates and day numbers, the rule's results (worked out apart from the
// code, so that the rule can never drift), and today's date whatever the local time zone.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <ctime>
#include <set>
#include <string>

#include "framework/DailyTown.h"

namespace {

using Framework::DayDate;

TEST(DailyTown, DayNumbersCountFromTheFirstOfJanuary1970) {
    struct Case {
        DayDate date;
        std::int64_t number;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0},       {{1969, 12, 31}, -1},    {{1970, 1, 2}, 1},        {{2000, 3, 1}, 11017},
        {{2027, 1, 4}, 20822},   {{2028, 2, 29}, 21243},  {{1, 1, 1}, -719162},     {{9999, 12, 31}, 2932896},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Framework::DayNumber(c.date), c.number) << Framework::FormatDayDate(c.date);
        EXPECT_EQ(Framework::DateOfDayNumber(c.number), c.date) << c.number;
    }
}

// Every day from 1899 to 2101 follows the one before by one: month ends, year ends and leap
// days (2000 is one, 1900 and 2100 are not) included.
TEST(DailyTown, ConsecutiveDatesHaveConsecutiveNumbers) {
    DayDate date{1899, 1, 1};
    std::int64_t number = Framework::DayNumber(date);
    int leapDays = 0;
    while (date.year < 2102) {
        ASSERT_TRUE(Framework::IsValidDate(date)) << Framework::FormatDayDate(date);
        EXPECT_EQ(Framework::DateOfDayNumber(number), date);
        leapDays += date.month == 2 && date.day == 29 ? 1 : 0;
        // The next date by the calendar.
        DayDate next{date.year, date.month, date.day + 1};
        if (!Framework::IsValidDate(next)) next = {date.year, date.month + 1, 1};
        if (!Framework::IsValidDate(next)) next = {date.year + 1, 1, 1};
        ASSERT_EQ(Framework::DayNumber(next), number + 1) << Framework::FormatDayDate(next);
        date = next;
        number += 1;
    }
    EXPECT_EQ(leapDays, 49);  // 1904 .. 2096 every fourth year, without 1900 and 2100
}

TEST(DailyTown, ValidDatesAndTheirWriting) {
    struct Case {
        const char* text;
        bool valid;
        DayDate date;
    };
    const Case cases[] = {
        {"2027-01-04", true, {2027, 1, 4}},   {"2028-02-29", true, {2028, 2, 29}},
        {"2000-02-29", true, {2000, 2, 29}},  {"2026-12-31", true, {2026, 12, 31}},
        {"0001-01-01", true, {1, 1, 1}},      {"9999-12-31", true, {9999, 12, 31}},
        {"2027-02-29", false, {}},            {"1900-02-29", false, {}},
        {"2027-04-31", false, {}},            {"2027-13-01", false, {}},
        {"2027-00-10", false, {}},            {"2027-01-00", false, {}},
        {"0000-01-01", false, {}},            {"2027-1-4", false, {}},
        {"2027/01/04", false, {}},            {"27-01-04", false, {}},
        {"2027-01-04 ", false, {}},           {"+027-01-04", false, {}},
        {"", false, {}},                      {"today", false, {}},
    };
    for (const Case& c : cases) {
        DayDate read{7, 7, 7};
        EXPECT_EQ(Framework::ParseDayDate(c.text, read), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(read, c.date) << c.text;
            EXPECT_EQ(Framework::FormatDayDate(read), c.text);
        } else {
            EXPECT_EQ(read, (DayDate{7, 7, 7})) << c.text << ": a refused date changes nothing";
        }
    }
}

// The rule's results, worked out by hand from its definition (splitmix64 over the day number
// with the day's salt: the town's draw, then the state, then the increment made odd).
TEST(DailyTown, TheRuleGivesTheseGamesForTheseDays) {
    struct Case {
        DayDate date;
        int townOf4;
        int townOf3;
        std::uint64_t state;
        std::uint64_t increment;
    };
    const Case cases[] = {
        {{2027, 1, 4}, 4, 3, 0x4d39e85510edbd79ull, 0x61c70095a73fc9b1ull},
        {{1970, 1, 1}, 3, 2, 0xf29fb6b374565979ull, 0xa4cf435821f72463ull},
        {{2028, 2, 29}, 1, 2, 0xf1d21d129776fc7dull, 0x74ace857176748c5ull},
        {{1969, 12, 31}, 4, 2, 0x8567bfbbeba6a3dfull, 0x0154c806d232bf03ull},
    };
    for (const Case& c : cases) {
        const std::string date = Framework::FormatDayDate(c.date);
        const Framework::DailyGame four = Framework::DailyGameOf(c.date, 4);
        EXPECT_EQ(four.town, c.townOf4) << date;
        EXPECT_EQ(four.start.state, c.state) << date;
        EXPECT_EQ(four.start.increment, c.increment) << date;
        EXPECT_EQ(Framework::DailyGameOf(c.date, 3).town, c.townOf3) << date;
        EXPECT_EQ(Framework::DailyGameOf(c.date, 1).town, 1) << date;
        // The generator's start does not depend on how many towns there are.
        EXPECT_EQ(Framework::DailyGameOf(c.date, 1).start.state, c.state) << date;
    }
}

TEST(DailyTown, EveryTownComesUpAndNeighbouringDaysDiffer) {
    std::set<int> towns;
    std::set<std::uint64_t> states;
    for (std::int64_t day = 20800; day < 20800 + 366; ++day) {
        const Framework::DailyGame game = Framework::DailyGameOf(Framework::DateOfDayNumber(day), 4);
        ASSERT_GE(game.town, 1);
        ASSERT_LE(game.town, 4);
        EXPECT_EQ(game.start.increment & 1u, 1u);
        towns.insert(game.town);
        states.insert(game.start.state);
    }
    EXPECT_EQ(towns.size(), 4u);
    EXPECT_EQ(states.size(), 366u);  // a new game every day of the year
}

TEST(DailyTown, TheUtcDateOfAMoment) {
    struct Case {
        std::int64_t seconds;
        DayDate date;
    };
    const Case cases[] = {
        {0, {1970, 1, 1}},          {86399, {1970, 1, 1}},        {86400, {1970, 1, 2}},
        {-1, {1969, 12, 31}},       {-86400, {1969, 12, 31}},     {-86401, {1969, 12, 30}},
        {1798761599, {2026, 12, 31}}, {1798761600, {2027, 1, 1}}, {1835395200, {2028, 2, 29}},
    };
    for (const Case& c : cases) EXPECT_EQ(Framework::UtcDateOf(c.seconds), c.date) << c.seconds;
}

// Today is the UTC date whatever zone the machine is set to, from far east to far west.
TEST(DailyTown, TodayIsTheSameInEveryTimeZone) {
    const char* saved = getenv("TZ");
    const std::string savedZone = saved != nullptr ? saved : "";
    for (const char* zone : {"UTC", "Pacific/Kiritimati", "Etc/GMT+12", "Asia/Tokyo", "America/New_York", "LST+11"}) {
        setenv("TZ", zone, 1);
        tzset();
        const std::time_t before = std::time(nullptr);
        const DayDate today = Framework::TodayUtc();
        const std::time_t after = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&before, &utc);
        if (before / 86400 != after / 86400) continue;  // midnight UTC passed between the readings
        EXPECT_EQ(today, (DayDate{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday})) << zone;
        EXPECT_EQ(Framework::DailyGameOf(today, 4).start.state,
                  Framework::DailyGameOf(Framework::UtcDateOf(before), 4).start.state)
            << zone;
    }
    if (saved != nullptr) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
