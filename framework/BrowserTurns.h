#pragma once
// The program's life cycle as turns of a browser's loop: in a page the browser calls one turn
// at a time (Platform::Web::RunBrowserLoop) and paints, takes input and runs the page's own work
// between them. A turn runs the frame that is due through the same frame step as the desktop
// loop (FrameStep) and says when the next turn should come; the pacing is the desktop loop's
// (a frame when FrameIntervalMs have passed), so the frames come at the same times.
#include <functional>
#include <memory>

#include "framework/Application.h"
#include "framework/FrameStep.h"
#include "platform/web/WebMainLoop.h"

namespace Framework {

class BrowserTurns {
public:
    // `ended` gets the program's status once the last frame has run and the application has
    // ended (EndApplication); it is called from the last turn.
    BrowserTurns(Application& app, std::function<void(int)> ended);

    // Starts the application (StartApplication); false when it could not start, `ended`
    // having been told its status.
    bool Start();

    // One turn: the frame, if it is due, and when to come back. A run without pacing runs
    // frames for up to kLongestTurnMs a turn, then lets the browser have its turn.
    Platform::Web::NextTurn Turn();

    static constexpr int kLongestTurnMs = 20;

private:
    Platform::Web::NextTurn End();

    Application& app_;
    std::function<void(int)> ended_;
    std::unique_ptr<FrameStep> step_;
    bool over_ = false;
};

// The whole life cycle of `app` as the browser's loop: in a page it returns only by the
// program's end; elsewhere (tests) the turns run in a plain loop and it returns after `ended`.
void RunApplicationInBrowser(Application& app, std::function<void(int)> ended);

}  // namespace Framework
