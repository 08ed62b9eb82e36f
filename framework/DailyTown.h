#pragma once
// The town of the day: every UTC date has one town (open on this machine or not, so everyone
// plays the same) and one start of the game's generator, both from the date alone by a fixed
// integer rule. The page runs the same code, so it agrees with every desktop.
#include <cstdint>
#include <string>

#include "framework/GameChoice.h"
#include "platform/Platform.h"

namespace Framework {

// A date of the proleptic Gregorian calendar from year 1 to 9999.
bool IsValidDate(const DayDate& date);
// Days since 1970-01-01 (negative before it); the date must be valid.
std::int64_t DayNumber(const DayDate& date);
DayDate DateOfDayNumber(std::int64_t dayNumber);

// "YYYY-MM-DD", exactly so: four digits, two, two, a valid date. False for anything else.
bool ParseDayDate(const std::string& text, DayDate& date);
std::string FormatDayDate(const DayDate& date);  // "2027-01-04"

// Today's date in UTC from the system clock (never the local time zone).
DayDate TodayUtc();
// The UTC date of a moment in seconds since 1970-01-01 00:00 UTC.
DayDate UtcDateOf(std::int64_t secondsSinceEpoch);

struct DailyGame {
    int town = 1;
    Platform::RandomState start;
};

// The day's town among `townCount` towns (1..townCount) and its generator start.
DailyGame DailyGameOf(const DayDate& date, int townCount);

// A game choice for the day's game with the towns there are (framework/Towns.h).
GameChoice DailyChoice(const DayDate& date);

}  // namespace Framework
