#include "app/AutomationHooks.h"

#include <cstdio>
#include <cstring>

#include "framework/SceneBase.h"
#include "platform/Platform.h"
#include "platform/Translate.h"

namespace App {

AutomationHooks::AutomationHooks(const Options& options, InputRecorder* recorder, const ScriptInput* replayed)
    : options_(options),
      recorder_(recorder),
      replayed_(replayed),
      screenshotSettled_(options.screenshots.size(), false) {}

void AutomationHooks::BeforeRunFrame(Framework::Application& app) {
    RecordPendingFrame();  // the previous frame did not end the run
    // The scene current now is the one that draws this frame, even if it hands over.
    const Scene::SceneReport scene = Scene::DescribeScene(app.currentScene);
    titleDrawing_ = !firstTitle_.taken && std::strcmp(scene.scene, "title") == 0;
    // A recording says which town (and day) its game was built as, from the game itself.
    if (recorder_ != nullptr && std::strcmp(scene.scene, "gameplay") == 0 && !scene.demo) {
        recorder_->RecordChoice(app.currentScene->context.game);
    }
    presenting_ = false;
}

void AutomationHooks::InputRead(Framework::Application& app, int mask) {
    if (recorder_ == nullptr) return;
    int frame = app.frameCounter;
    // A replayed game's frames count from its game, as in the script: nothing is recorded before
    // it is built (its buttons are none until then).
    if (replayed_ != nullptr && replayed_->Script().hasGame) {
        if (replayed_->GameFrame0() < 0) return;
        frame -= replayed_->GameFrame0();
    }
    hasPendingFrame_ = true;
    pendingFrame_ = frame;
    pendingMask_ = mask;
}

void AutomationHooks::BeforePresent(Framework::Application& app) {
    presenting_ = true;
    for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
        const ScreenshotRequest& request = options_.screenshots[i];
        if (request.frame != app.frameCounter) continue;
        screenshotSettled_[i] = true;
        if (Platform::SaveScreenshot(request.path.c_str()) != 0) {
            Platform::ReportProblem(Tr("could not save screenshot '%s'"), request.path.c_str());
            screenshotsFailed_ = true;
        }
    }
}

void AutomationHooks::AfterFrame(Framework::Application& app) {
    if (titleDrawing_ && presenting_) {
        firstTitle_.taken = true;
        firstTitle_.frame = app.frameCounter - 1;
        firstTitle_.clockMs = MonotonicMs();
        titleDrawing_ = false;
    }
    // A frame that ran without being presented (HalfDraw=1 shows even frames only).
    ReportMissedScreenshots(app.frameCounter - 1, false);
    if (options_.frameLimit > 0 && app.frameCounter >= options_.frameLimit) app.running = false;
}

void AutomationHooks::BeforeShutdown(Framework::Application& app) {
    // The loop was left with `running` still set only by the Escape key, by closing the window or
    // at a replayed recording's end, right after the last counted frame: the recording ends
    // there, and so does its replay. Escape that only ended something of a scene (the title's
    // demonstration) is a button of its frame like any other.
    const bool ends = app.running && hasPendingFrame_;
    const int last = pendingFrame_;
    RecordPendingFrame();
    if (ends) recorder_->RecordEnd(last);
    ReportMissedScreenshots(app.frameCounter - 1, true);
    finalScene_ = Scene::DescribeScene(app.currentScene);
}

void AutomationHooks::RecordPendingFrame() {
    if (!hasPendingFrame_) return;
    hasPendingFrame_ = false;
    recorder_->Record(pendingFrame_, pendingMask_);
}

// Names the requests that can no longer be taken: during the run, those for `lastFrame`, which
// ran without being drawn; at the end (`atEnd`), those for frames after the last one drawn.
void AutomationHooks::ReportMissedScreenshots(int lastFrame, bool atEnd) {
    for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
        const ScreenshotRequest& request = options_.screenshots[i];
        if (screenshotSettled_[i]) continue;
        if (request.frame == lastFrame && !atEnd) {
            Platform::ReportProblem(
                Tr("no screenshot '%s': frame %d was not drawn (HalfDraw=1 draws even frames only)"),
                request.path.c_str(), request.frame);
        } else if (atEnd && request.frame > lastFrame) {
            Platform::ReportProblem(Tr("no screenshot '%s': the run ended before frame %d was drawn"),
                                    request.path.c_str(), request.frame);
        } else {
            continue;
        }
        screenshotSettled_[i] = true;
        screenshotsFailed_ = true;
    }
}

}  // namespace App
