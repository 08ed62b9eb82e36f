#include "framework/BrowserTurns.h"

#include <utility>

#include "platform/Platform.h"
#include "platform/web/WebFrame.h"

namespace Framework {

BrowserTurns::BrowserTurns(Application& app, std::function<void(int)> ended)
    : app_(app), ended_(std::move(ended)) {}

bool BrowserTurns::Start() {
    const int started = StartApplication(app_);
    if (started != 0) {
        over_ = true;
        ended_(started);
        return false;
    }
    step_ = std::make_unique<FrameStep>(app_);
    return true;
}

Platform::Web::NextTurn BrowserTurns::End() {
    over_ = true;
    step_.reset();
    ended_(EndApplication(app_));
    return Platform::Web::NextTurn{Platform::Web::NextTurn::Never, 0};
}

Platform::Web::NextTurn BrowserTurns::Turn() {
    using Platform::Web::NextTurn;
    if (over_) return NextTurn{NextTurn::Never, 0};
    if (!app_.running) return End();
    if (!app_.framePacing || app_.noFrameWait) {
        // No timer paces the frames: as many as a turn holds, the browser's turn between them
        // (the vertical blank, when it paces, is the browser's painting after a shown frame).
        const int startMs = Platform::GetMilliseconds();
        do {
            app_.WaitNextFrame();
            if (!step_->Run() || !app_.running) return End();
            if (app_.framePacing) return Platform::Web::TurnAfterFrame(0);
            const int elapsedMs = Platform::GetMilliseconds() - startMs;  // negative: the clock wrapped
            if (elapsedMs < 0 || elapsedMs >= kLongestTurnMs) return NextTurn{NextTurn::Soon, 0};
        } while (true);
    }
    if (!app_.WaitNextFrame()) {
        const int dueInMs = app_.MillisecondsToNextFrame();
        return dueInMs > 0 ? NextTurn{NextTurn::Timer, dueInMs} : NextTurn{NextTurn::Soon, 0};
    }
    if (!step_->Run() || !app_.running) return End();
    return Platform::Web::TurnAfterFrame(app_.MillisecondsToNextFrame());
}

void RunApplicationInBrowser(Application& app, std::function<void(int)> ended) {
    // Lives as long as the program: in a page the browser's loop holds it to the end.
    auto* turns = new BrowserTurns(app, std::move(ended));
    if (!turns->Start()) {
        delete turns;
        return;
    }
    Platform::Web::RunBrowserLoop([turns] { return turns->Turn(); });
    delete turns;  // reached only outside a page, after the last turn
}

}  // namespace Framework
