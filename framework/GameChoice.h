#pragma once
// What a game is built with beyond its buttons: the town it is played in and, for the town of
// the day, the date it belongs to. Handed from the title (or a script, or the command line)
// to the game scene in the scene context; the default is an ordinary game of town 1, as every
// game was before there were towns.

namespace Framework {

// A civil date in UTC.
struct DayDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const DayDate&, const DayDate&) = default;
};

struct GameChoice {
    int town = 1;        // 1..TownCount() (framework/Towns.h)
    bool daily = false;  // the town of the day of `day`: its town and the generator's start are the day's
    DayDate day;         // meaningful only when daily
    friend bool operator==(const GameChoice&, const GameChoice&) = default;
};

}  // namespace Framework
