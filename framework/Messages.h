#pragma once
// The texts of the failure boxes ("Init Error", "Error"), in the player's language
// (platform/Translate.h): the original Japanese texts when it is Japanese, English otherwise.
// The box and stderr show the same text.
#include <string>

namespace Framework {

// The player's language is Japanese (Platform::CurrentLanguage).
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
