#include "app/AutomationHooks.h"

#include <cstdio>

#include "framework/InputControl.h"
#include "platform/Platform.h"

namespace App {

AutomationHooks::AutomationHooks(const Options& options, const InputScript* script, InputRecorder* recorder)
    : options_(options), script_(script), recorder_(recorder) {}

void AutomationHooks::BeforeRunFrame(Framework::Application& app) {
    if (script_ != nullptr) Platform::SetScriptedPadInput(true, script_->MaskAt(app.frameCounter));
}

void AutomationHooks::AfterRunFrame(Framework::Application& app) {
    if (recorder_ != nullptr) recorder_->Record(app.frameCounter, app.inputs[0].rawBits);
}

void AutomationHooks::BeforePresent(Framework::Application& app) {
    for (const ScreenshotRequest& request : options_.screenshots) {
        if (request.frame != app.frameCounter) continue;
        if (Platform::SaveScreenshot(request.path.c_str()) != 0) {
            std::fprintf(stderr, "tinselwick: could not save screenshot '%s'\n", request.path.c_str());
            screenshotsFailed_ = true;
        }
    }
}

void AutomationHooks::AfterFrame(Framework::Application& app) {
    if (options_.frameLimit > 0 && app.frameCounter >= options_.frameLimit) app.running = false;
}

void AutomationHooks::BeforeShutdown(Framework::Application& app) {
    finalScene_ = Scene::DescribeScene(app.currentScene);
}

}  // namespace App
