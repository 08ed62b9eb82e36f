#pragma once
// The command-line automation around the main loop: scripted input, recording, screenshots,
// the frame limit and the scene report taken before the last scene is destroyed.
// Frames are numbered by the application's frameCounter while they run: 0 is the first frame.
#include <vector>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/StartupStamp.h"
#include "framework/Application.h"
#include "scenes/SceneReport.h"

namespace App {

class AutomationHooks : public Framework::FrameHooks {
public:
    // `recorder` may be null; it must outlive the run, as `replayed`, the script being replayed
    // (null when none) whose game's frames a recording counts from.
    AutomationHooks(const Options& options, InputRecorder* recorder, const ScriptInput* replayed = nullptr);

    void BeforeRunFrame(Framework::Application& app) override;
    void InputRead(Framework::Application& app, int mask) override;
    void BeforePresent(Framework::Application& app) override;
    void AfterFrame(Framework::Application& app) override;
    void BeforeShutdown(Framework::Application& app) override;

    // The scene current when the loop ended (the one that ended the program by returning
    // null, if that is how it ended); "none" when the loop never ran.
    const Scene::SceneReport& FinalScene() const { return finalScene_; }
    // A screenshot could not be saved, or its frame was never drawn (each is named on stderr).
    bool ScreenshotsFailed() const { return screenshotsFailed_; }
    // The first frame the title scene drew that was presented (not taken with --no-draw).
    const StartupStamp& FirstTitleShown() const { return firstTitle_; }

private:
    void RecordPendingFrame();
    void ReportMissedScreenshots(int lastFrame, bool atEnd);

    const Options& options_;
    InputRecorder* recorder_;
    const ScriptInput* replayed_;
    Scene::SceneReport finalScene_;
    bool screenshotsFailed_ = false;
    std::vector<bool> screenshotSettled_;  // by request: taken, or reported as missed
    StartupStamp firstTitle_;
    bool titleDrawing_ = false;  // this frame is drawn by the title scene
    bool presenting_ = false;    // this frame is being presented

    // A frame's mask is written once the pass is over, when it is known whether the Escape key
    // or the window ended the run after that frame (then an `end` follows it).
    bool hasPendingFrame_ = false;
    int pendingFrame_ = 0;
    int pendingMask_ = 0;
};

}  // namespace App
