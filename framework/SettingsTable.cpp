/*
 * Describes the game's settings as constant rows, finds the row for a name or a field, and writes
 * a value as text. Lookups walk the rows from the top and hand out pointers into them, so nothing
 * is copied and no state changes. The fields are named through Application, but the pointers are
 * to GameSettings members, so a row works on whichever GameSettings object is passed in. For text,
 * SettingText takes the value out of the object, SettingValueText makes it a word or digits, and
 * ChoiceWord searches the row's words.
 */
#include "framework/SettingsTable.h"

#include "framework/Application.h"
#include "framework/GameSettings.h"
#include "framework/KeyNames.h"

namespace Framework {
namespace {

using A = Application;
constexpr SettingKind S = SettingKind::Switch;
constexpr SettingKind N = SettingKind::Number;
// Rows of this kind leave both field pointers null, so there is no field for their value to go to.
constexpr SettingKind I = SettingKind::Ignored;
// View and Camera, the rows of this kind, both fill a bool through `flag`, so their words must
// give 0 or 1.
constexpr SettingKind C = SettingKind::Choice;
// The lowest and highest columns set no limit in rows with this: WindowSize has 0 and 0 there and
// a default of 2.
constexpr OutOfRange Any = OutOfRange::None;
// A SeVolume of 300 becomes 255 and one of -5 becomes 0.
constexpr OutOfRange Clamp = OutOfRange::Clamp;
// An FpsControl of 7 becomes its default 1, not the nearest end 3.
constexpr OutOfRange Default = OutOfRange::Default;

// View: how much of the town a game shows; the field is true for classic.
constexpr SettingWord ViewWords[] = {{"screen", 0}, {"classic", 1}, {nullptr, 0}};
// Camera: where the view keeps the sleigh; the field is true for lead.
constexpr SettingWord CameraWords[] = {{"lead", 1}, {"centred", 0}, {nullptr, 0}};
// The pieces join into one line, so each needs its own space at the break. The scale rule worked
// through: 1440 rows are more than 1280 at s = 1, so s = 2 gives 1280 × 720; 1200 rows already fit
// at s = 1.
constexpr const char* ViewDoc =
    "how much of the town a game shows. screen: as much as the window or screen holds, at a whole-number "
    "scale: the smallest scale s (1, 2, ...) at which the output divided by s is at most 1280 rows (the "
    "town's 1024 and a quarter) and 4096 columns; 1366 × 768 shows 1366 × 768 pixels of the town at 1:1, "
    "1920 × 1080 and 1920 × 1200 all of theirs at 1:1, 2560 × 1440 shows 1280 × 720 at 2:1, 3840 × 2160 "
    "1920 × 1080 at 2:1. An output smaller than 1024 × 768, or a view that would come out smaller than "
    "1024 × 720, shows the classic picture. The score lines, time bar, messages, start and results "
    "panels, pause and town map keep their size at the view's edges; the title and the menus stay the "
    "classic picture. classic (or 1): always the 1024 × 768 picture, scaled as Scaling says. Only drawing "
    "changes: the game plays the same";
// The "(or 1)" is the word's place in CameraWords, counted from 0, not the value it gives: centred
// stands at place 1 but sets the field to 0, while the row's default of 1 is a field value and
// means lead. Reordering the words would change what a number in a settings file means.
constexpr const char* CameraDoc =
    "lead: the sleigh sits a quarter of the view's width towards the front of the view in its flying "
    "direction, so the stretch behind it, where its drops fall and bombs explode, is in view; when it "
    "turns the view glides to the other side over a second; the view stops at the map's edges, and a town "
    "lower than the view sits on its bottom edge. centred (or 1): the sleigh in the middle, as it always "
    "was";

// section, key, kind, default, lowest, highest, outside the range, field, what it does
constexpr SettingRow Rows[] = {
    {"Game", "HighScore", I, 0, 0, 0, Any, nullptr, nullptr, "kept for older files; not used"},
    {"Window", "FullScreen", S, 0, 0, 1, Any, &A::fullScreen, nullptr,
     "1: full screen (the picture is scaled as Scaling says, black bars keep its shape); 0: a window. "
     "Alt+Enter switches between the two while playing"},
    {"Window", "Scaling", N, 0, 0, 2, Default, nullptr, &A::pictureScaling,
     "how the picture fills the window or screen: 0 whole-number scales when they fill it well (1:1 in "
     "1280 × 1024), else the largest fit; 1 always whole-number scales (wider bars); 2 the largest fit. "
     "Shrunk below 1:1 it is smoothed. Other numbers act as 0"},
    {"Window", "View", C, 0, 0, 0, Any, &A::classicView, nullptr, ViewDoc, ViewWords},
    {"Window", "Camera", C, 1, 0, 0, Any, &A::leadCamera, nullptr, CameraDoc, CameraWords},
    {"Window", "WindowSize", N, 2, 0, 0, Any, nullptr, &A::windowSize,
     "kept for older files; the picture is 1024 × 768 or the view's size (View), scaled with the window"},
    {"Window", "GraphicDevice", N, 0, 0, 0, Any, nullptr, &A::graphicDevice,
     "which display to open on, 0 the first (an unknown one means 0)"},
    {"Window", "DefaultPosition", S, 1, 0, 1, Any, &A::defaultPosition, nullptr,
     "1: the window is centred; 0: it opens at PositionX, PositionY"},
    {"Window", "PositionX", N, 0, 0, 0, Any, nullptr, &A::positionX,
     "left edge of the window in desktop pixels, when DefaultPosition=0"},
    {"Window", "PositionY", N, 0, 0, 0, Any, nullptr, &A::positionY,
     "top edge of the window in desktop pixels, when DefaultPosition=0"},
    {"Draw", "Hardware", S, 1, 0, 1, Any, &A::hardwareDraw, nullptr,
     "the game always draws its picture itself; 1: the graphics card scales it into the window where "
     "that is faster, 0: always the processor"},
    {"Draw", "FpsControl", N, 1, 0, 3, Default, nullptr, &A::fpsControl,
     "frame pacing: 0 by the clock (at least 16 ms a frame), 1 clock and vertical sync, 2 none (as fast "
     "as possible), 3 vertical sync only; other numbers act as 1"},
    {"Draw", "HalfDraw", S, 0, 0, 1, Any, &A::halfDraw, nullptr,
     "1: show only every second frame (the game still runs 60 steps a second), for slow computers"},
    {"Draw", "Scanner", S, 1, 0, 1, Any, &A::showScanner, nullptr,
     "1: the town map (the whole town, its people, drops and blasts) in the top right corner while "
     "playing; 0: hidden"},
    {"Sound", "Bgm", S, 1, 0, 1, Any, &A::bgmEnabled, nullptr, "music on (1) or off (0)"},
    {"Sound", "Se", S, 1, 0, 1, Any, &A::seEnabled, nullptr, "sound effects on (1) or off (0)"},
    {"Sound", "SeVolume", N, 255, 0, 255, Clamp, nullptr, &A::seVolume,
     "sound-effect volume, 0 (silent) to 255 (full); numbers outside are taken as 0 or 255"},
    {"Sound", "BgmVolume", N, 255, 0, 255, Clamp, nullptr, &A::bgmVolume,
     "music volume, 0 (silent) to 255 (full); numbers outside are taken as 0 or 255"},
    {"Input", "Device", I, 0, 0, 0, Any, nullptr, nullptr,
     "kept for older files; player 1 is always the keyboard and the first controller"},
    {"Debug", "Log", S, 0, 0, 1, Any, &A::logOutput, nullptr,
     "1: the game reports on the terminal (standard error) which devices it chose and which files it "
     "could not load"},
    {"Debug", "Info", S, 0, 0, 1, Any, &A::showInfo, nullptr, "1: the frame rate in red at the top right"},
    {"Debug", "Cheat", I, 0, 0, 0, Any, nullptr, nullptr, "kept for older files; changes nothing"},
};

}  // namespace

// The span views a constant array that lives as long as the program, so rows and pointers taken
// from it stay valid.
std::span<const SettingRow> Settings() { return Rows; }

// The result points into the caller's `rows` and lives only as long as they do. Section and key
// must both match, and the first such row wins.
const SettingRow* FindSetting(std::span<const SettingRow> rows, const char* section, const char* key) {
    for (const SettingRow& row : rows) {
        if (NameMatches(section, row.section) && NameMatches(key, row.key)) return &row;
    }
    return nullptr;
}

// Needs a real field: rows without a flag hold null, so a null pointer would match the first of
// them, HighScore. A field stands in one row at most, so the first match is the only one.
const SettingRow* SettingOf(bool GameSettings::*flag) {
    for (const SettingRow& row : Rows) {
        if (row.flag == flag) return &row;
    }
    return nullptr;
}

// As with flags, a null pointer would match HighScore, the first row without a number.
const SettingRow* SettingOf(int GameSettings::*number) {
    for (const SettingRow& row : Rows) {
        if (row.number == number) return &row;
    }
    return nullptr;
}

// Counts up to the entry whose word is null, so ViewWords gives 2; a list without that end entry
// would be read past its end.
int ChoiceCount(const SettingRow& row) {
    int count = 0;
    if (row.kind == SettingKind::Choice && row.words != nullptr) {
        while (row.words[count].word != nullptr) ++count;
    }
    return count;
}

// Compares the value each word gives, not its place in the list: for Camera, 0 finds "centred" in
// the second place. Other kinds count 0 words, so their null `words` is never read.
const char* ChoiceWord(const SettingRow& row, int value) {
    for (int i = 0; i < ChoiceCount(row); ++i) {
        if (row.words[i].value == value) return row.words[i].word;
    }
    return nullptr;
}

std::string SettingValueText(const SettingRow& row, int value) {
    const char* word = ChoiceWord(row, value);
    // The null test must come first, since a std::string cannot be made from a null pointer. A
    // Choice value that no word gives is written as digits too.
    return word != nullptr ? word : std::to_string(value);
}

std::string SettingText(const SettingRow& row, const GameSettings& values) {
    // Stands for rows without a field: HighScore is written as its default, "0".
    int value = row.defaultValue;
    // The 1 or 0 is also what a Choice's words are matched by, so a true leadCamera comes out as
    // "lead" and a true fullScreen as "1".
    if (row.flag != nullptr) value = (values.*row.flag) ? 1 : 0;
    if (row.number != nullptr) value = values.*row.number;
    return SettingValueText(row, value);
}

}  // namespace Framework
