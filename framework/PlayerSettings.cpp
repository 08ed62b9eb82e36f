#include "framework/PlayerSettings.h"

#include "framework/Application.h"
#include "framework/SettingsEdit.h"
#include "platform/FileBytes.h"
#include "platform/FileReplace.h"
#include "platform/Platform.h"

namespace Framework {

bool KeepSetting(const char* section, const char* key, int value) {
    Application& app = *theApp;
    if (app.settingsSavePath.empty()) return true;
    std::string text;
    if (Platform::ReadRegularFile(app.settingsSavePath.c_str(), text, Platform::kMaxSettingsFileBytes) !=
        Platform::FileRead::Ok) {
        // The first change: the settings read at start (beside the program) carry over.
        text.clear();
        const std::string source = app.settingsPath.empty() ? app.SettingsPath() : app.settingsPath;
        if (source != app.settingsSavePath) {
            Platform::ReadRegularFile(source.c_str(), text, Platform::kMaxSettingsFileBytes);
        }
    }
    std::string error;
    if (Platform::ReplaceFileWhole(app.settingsSavePath, SetSettingInText(text, section, key, value), error)) {
        return true;
    }
    if (!app.settingsSaveFailed) Platform::ReportProblem("settings not kept: %s", error.c_str());
    app.settingsSaveFailed = true;
    return false;
}

}  // namespace Framework
