#pragma once
// Every setting of Game.ini, one row each: where it sits, what it holds, its default and range,
// and one line saying what it does. Loading walks this table, the options screen and the saving
// look their keys up in it, Game.ini.example and the table of docs/settings.md are written from it
// (and held to it by tests), the settings fuzzer reads every row. A new setting is one row here
// plus the GameSettings field it goes to. (The page keeps no settings of its own; were it to, this
// table is what it reads.)
#include <span>
#include <string>

namespace Framework {

struct GameSettings;

enum class SettingKind {
    Switch,   // on or off: 0 / nonzero, or the words true/false, yes/no, on/off
    Number,   // a whole number
    Choice,   // one of a few words (either case), or the word's number in the list: 0, 1, ...
    Ignored,  // kept in older files, read by nothing; listed so players know
};

// What a number outside its range becomes.
enum class OutOfRange { None, Clamp, Default };

// A word a Choice takes and the value it gives its field.
struct SettingWord {
    const char* word;
    int value;
};

struct SettingRow {
    const char* section;
    const char* key;
    SettingKind kind;
    int defaultValue;
    int lowest;               // the range, when `outside` is not None
    int highest;
    OutOfRange outside;
    bool GameSettings::*flag;  // where a Switch goes
    int GameSettings::*number; // where a Number goes
    const char* doc;          // one line: what the setting does
    const SettingWord* words = nullptr;  // a Choice's words, in the order of their numbers, ended by {nullptr}
};

// How many words a Choice has (0 for other kinds); the word giving `value`, null when none does.
int ChoiceCount(const SettingRow& row);
const char* ChoiceWord(const SettingRow& row, int value);

// The game's settings, in the order they are read.
std::span<const SettingRow> Settings();

// The row of Section/Key (names without regard to case), or of a field; null when none.
const SettingRow* FindSetting(std::span<const SettingRow> rows, const char* section, const char* key);
const SettingRow* SettingOf(bool GameSettings::*flag);
const SettingRow* SettingOf(int GameSettings::*number);

// A value of the row as the settings file writes it: a Choice's word, else the number.
std::string SettingValueText(const SettingRow& row, int value);
// The row's value in `values`, as the settings file writes it ("1", "255", a Choice's word).
std::string SettingText(const SettingRow& row, const GameSettings& values);

}  // namespace Framework
