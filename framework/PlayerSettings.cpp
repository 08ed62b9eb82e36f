#include "framework/PlayerSettings.h"

#include "framework/Application.h"
#include "framework/KeyBindings.h"
#include "framework/SettingsEdit.h"
#include "platform/FileBytes.h"
#include "platform/FileReplace.h"
#include "platform/Platform.h"
#include "platform/Translate.h"

namespace Framework {
namespace {

// The text the change starts from: the kept file, or at the first change the settings read at
// start (beside the program), which carry over.
std::string TextToChange(const Application& app) {
    std::string text;
    if (Platform::ReadRegularFile(app.settingsSavePath.c_str(), text, Platform::kMaxSettingsFileBytes) ==
        Platform::FileRead::Ok) {
        return text;
    }
    text.clear();
    const std::string source = app.settingsPath.empty() ? app.SettingsPath() : app.settingsPath;
    if (source != app.settingsSavePath) Platform::ReadRegularFile(source.c_str(), text, Platform::kMaxSettingsFileBytes);
    return text;
}

bool Replace(Application& app, const std::string& text) {
    std::string error;
    if (Platform::ReplaceFileWhole(app.settingsSavePath, text, error)) return true;
    if (!app.settingsSaveFailed) Platform::ReportProblem(Tr("settings not kept: %s"), error.c_str());
    app.settingsSaveFailed = true;
    return false;
}

}  // namespace

bool KeepSetting(const char* section, const char* key, int value) {
    Application& app = *theApp;
    if (app.settingsSavePath.empty()) return true;
    return Replace(app, SetSettingInText(TextToChange(app), section, key, value));
}

bool KeepSettingText(const char* section, const char* key, const char* value) {
    Application& app = *theApp;
    if (app.settingsSavePath.empty()) return true;
    return Replace(app, SetSettingInText(TextToChange(app), section, key, std::string(value)));
}

bool KeepBindings(const KeyBindings& bindings) {
    Application& app = *theApp;
    if (app.settingsSavePath.empty()) return true;
    return Replace(app, WriteBindings(TextToChange(app), bindings));
}

}  // namespace Framework
