// The rule of the town of the day: splitmix64 over the date's day number, integers only.
#include "framework/DailyTown.h"

#include <cstdio>
#include <ctime>

#include "framework/Towns.h"
#include "platform/Random.h"

namespace Framework {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1..12, since it indexes the table directly; IsValidDate checks the range
// before it calls this.
int DaysInMonth(int year, int month) {
    constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// Sets the day's stream apart from every other use of splitmix64 over small numbers.
constexpr std::uint64_t DailySalt = 0x54696E73656C7764ull;

}  // namespace

bool IsValidDate(const DayDate& date) {
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12) return false;
    return date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

// Days from civil (the well-known era arithmetic over 400-year cycles), exact for all valid dates.
std::int64_t DayNumber(const DayDate& date) {
    // The year is counted from March, so a leap day falls at its very end; January and February
    // belong to the year before.
    const std::int64_t y = static_cast<std::int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = (date.month + 9) % 12;
    // Month lengths from March repeat every five months with 153 days, which the integer division
    // spreads correctly: April (1) gives 155 / 5 = 31 days before it.
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1970-01-01 is era 4 (584388 days) plus day 135080 of it, so subtracting 719468 makes it day
    // 0.
    return era * 146097 + dayOfEra - 719468;
}

DayDate DateOfDayNumber(std::int64_t dayNumber) {
    const std::int64_t z = dayNumber + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters only on an era's final
    // day: 146096 - 100 + 4 - 1 = 145999 gives year 399, not 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    DayDate date;
    date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

// Digits are checked one by one, so signs and spaces fail; `date` is written only on success.
bool ParseDayDate(const std::string& text, DayDate& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int fields[3] = {};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (int i = 0; i < lengths[f]; ++i) {
            const char c = text[static_cast<std::size_t>(starts[f] + i)];
            if (c < '0' || c > '9') return false;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    }
    const DayDate read{fields[0], fields[1], fields[2]};
    if (!IsValidDate(read)) return false;
    date = read;
    return true;
}

std::string FormatDayDate(const DayDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

DayDate UtcDateOf(std::int64_t secondsSinceEpoch) {
    // Division truncates toward zero, so a moment before 1970 with a remainder steps back one day:
    // -1 second gives day -1, 1969-12-31.
    const std::int64_t days = secondsSinceEpoch / 86400 - (secondsSinceEpoch % 86400 < 0 ? 1 : 0);
    return DateOfDayNumber(days);
}

DayDate TodayUtc() { return UtcDateOf(static_cast<std::int64_t>(std::time(nullptr))); }

DailyGame DailyGameOf(const DayDate& date, int townCount) {
    std::uint64_t mix = static_cast<std::uint64_t>(DayNumber(date)) ^ DailySalt;
    DailyGame game;
    // Drawn even when townCount is not positive, so the generator's start never depends on the
    // number of towns.
    const std::uint64_t townDraw = Platform::SplitMix64(mix);
    game.town = townCount > 0 ? static_cast<int>(townDraw % static_cast<std::uint64_t>(townCount)) + 1 : 1;
    game.start.state = Platform::SplitMix64(mix);
    // Setting the low bit keeps the increment odd.
    game.start.increment = Platform::SplitMix64(mix) | 1u;
    return game;
}

// Carries the town but not the generator's start; the town can change for a date when TownCount()
// does.
GameChoice DailyChoice(const DayDate& date) {
    GameChoice choice;
    choice.daily = true;
    choice.day = date;
    choice.town = DailyGameOf(date, TownCount()).town;
    return choice;
}

}  // namespace Framework
