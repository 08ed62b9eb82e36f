#include "framework/PlayerSettings.h"

#include <vector>

#include "framework/Application.h"
#include "framework/KeyBindings.h"
#include "framework/SettingsEdit.h"
#include "platform/FileBytes.h"
#include "platform/FileRewrite.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "platform/web/WebSavedGames.h"

namespace Framework {
namespace {

// When the player's file does not exist yet, it starts as the settings read at start (beside the
// program), which carry over.
std::string StartText(const Application& app) {
    std::string text;
    const std::string source = app.settingsPath.empty() ? app.SettingsPath() : app.settingsPath;
    if (source != app.settingsSavePath) Platform::ReadRegularFile(source.c_str(), text, Platform::kMaxSettingsFileBytes);
    return text;
}

// The lines not written yet, into the file as it is now; false when it could not be written.
bool WriteUnsaved(Application& app) {
    if (app.settingsUnsaved.empty()) return true;
    std::string error;
    const bool kept = Platform::RewriteFile(
        app.settingsSavePath, [&app] { return StartText(app); },
        [&app](std::string& text) {
            if (SettingsTextIsDamaged(text)) return false;
            text = SetSettingsInText(text, app.settingsUnsaved);
            return true;
        },
        error);
    if (kept) {
        app.settingsUnsaved.clear();
        return true;
    }
    if (!app.settingsSaveFailed) {
        Platform::ReportProblem(Tr("settings not kept: %s; your change holds until the game ends"), error.c_str());
    }
    app.settingsSaveFailed = true;
    return false;
}

// The lines join those not written yet (a line of the same key replaces the older), and all are
// written into the file as it is now.
bool Keep(Application& app, const std::vector<SettingLine>& lines) {
    if (app.settingsSavePath.empty()) return true;
    for (const SettingLine& line : lines) {
        bool replaced = false;
        for (SettingLine& unsaved : app.settingsUnsaved) {
            if (unsaved.section == line.section && unsaved.key == line.key) {
                unsaved.value = line.value;
                replaced = true;
            }
        }
        if (!replaced) app.settingsUnsaved.push_back(line);
    }
    // In a page the file is written once the page holds its storage lock, between two frames;
    // the change holds in the game meanwhile, and changes made before then go with it.
    Platform::Web::UnderStorageLock([&app] { WriteUnsaved(app); });
    return app.settingsUnsaved.empty() || Platform::Web::KeepingUnderWay();
}

}  // namespace

bool KeepSetting(const SettingRow& row, const GameSettings& values) {
    return Keep(*theApp, {{row.section, row.key, SettingText(row, values)}});
}

bool KeepSetting(const SettingRow& row) { return KeepSetting(row, *theApp); }

bool KeepSetting(const GameSettings& values, bool GameSettings::*field) {
    const SettingRow* row = SettingOf(field);
    return row != nullptr && KeepSetting(*row, values);
}

bool KeepSetting(const GameSettings& values, int GameSettings::*field) {
    const SettingRow* row = SettingOf(field);
    return row != nullptr && KeepSetting(*row, values);
}

bool KeepSetting(bool GameSettings::*field) { return KeepSetting(*theApp, field); }

bool KeepSetting(int GameSettings::*field) { return KeepSetting(*theApp, field); }

bool KeepBindings(const KeyBindings& before, const KeyBindings& after) {
    return Keep(*theApp, ChangedBindingLines(before, after));
}

}  // namespace Framework
