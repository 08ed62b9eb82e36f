#pragma once
// The texts of the failure boxes ("Init Error", "Error"), in the player's language: the
// original Japanese when the locale says Japanese, English otherwise. The box and stderr show
// the same text.
#include <string>

namespace Framework {

// The locale that decides the language: the first of LC_ALL, LC_MESSAGES and LANG that is set
// and not empty (as the C library picks the messages locale); Japanese when it begins "ja".
bool PlayerReadsJapanese();

// Which start-up step failed.
enum class InitFailure {
    Prepare,   // PreInitLibrary: settings and the platform's configuration
    Platform,  // InitLibrary: the window, drawing, sound and input could not be started
};
std::string InitErrorText(InitFailure failure);

// A data file the loading screen could not use. `shownName` is the name the loader records
// (the Japanese text shows it as it always has); `triedPaths` are the files that were looked
// for, one per line, as the English text names them.
std::string MissingFileText(const char* shownName, const char* triedPaths);

}  // namespace Framework
