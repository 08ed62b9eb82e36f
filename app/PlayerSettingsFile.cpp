/*
 * Picks the settings file a run may keep its options in and moves a damaged one out of the way. An
 * empty path from SettingsFileToKeep means either that the run is not a player's or that no config
 * folder is known, so one test covers both.
 */
#include "app/PlayerSettingsFile.h"

#include "framework/SettingsEdit.h"
#include "platform/FileBytes.h"
#include "platform/FileReplace.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "platform/UserConfig.h"

namespace App {

bool ReadsPlayerSettings(const Options& options) {
    return options.configPath.empty() && !options.headless && options.inputPath.empty() && !options.hasMonkey;
}

std::string SettingsFileToKeep(const Options& options) {
    if (!ReadsPlayerSettings(options)) return "";
    const std::string folder = Platform::UserConfigFolder();
    return folder.empty() ? "" : folder + "/Game.ini";
}

bool SetAsideDamagedSettings(const std::string& path) {
    std::string text;
    const Platform::FileRead read = Platform::ReadRegularFile(path.c_str(), text, Platform::kMaxSettingsFileBytes);
    // The text is judged only after an Ok read. A missing file matches none of these tests, so it
    // is passed over without a message.
    const bool damaged = read == Platform::FileRead::TooLarge || read == Platform::FileRead::Unreadable ||
                         (read == Platform::FileRead::Ok && Framework::SettingsTextIsDamaged(text));
    if (!damaged) return false;
    const std::string aside = Platform::SetFileAside(path);
    // After this return the damaged file still sits at its old path.
    if (aside.empty()) {
        Platform::ReportProblem(Tr("the settings file %s is damaged and cannot be set aside; it is not read"),
                                path.c_str());
        return false;
    }
    Platform::ReportProblem(Tr("the settings file %s was damaged; kept as %s, the defaults are used"), path.c_str(),
                            aside.c_str());
    return true;
}

}  // namespace App
