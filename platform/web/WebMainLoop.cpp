#include "platform/web/WebMainLoop.h"

#include <utility>

#include "platform/Platform.h"
#include "platform/web/WebSavedGames.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// The turn function lives as long as the loop; never freed, as the program ends from inside it.
std::function<Platform::Web::NextTurn()>* loopTurn = nullptr;
bool loopSet = false;
// Set once the run is over: the loop then only waits for the page to finish keeping files, so
// that a game saved in the run's last frames is kept although the run ends right after it.
bool exiting = false;
std::function<int()>* finishRun = nullptr;
constexpr int kKeptPollMs = 16;

// clang-format off
// The main loop's timer counts from the start of the turn when the previous turn was timed too,
// from an older moment otherwise: the wait asked for counts from now, whatever came before.
EM_JS(void, tw_timer_counts_from_now, (), {
    Browser.mainLoop.tickStartTime = _emscripten_get_now();
});
// clang-format on

void ScheduleNext(const Platform::Web::NextTurn& next) {
    using Platform::Web::NextTurn;
    switch (next.kind) {
        case NextTurn::AnimationFrame: emscripten_set_main_loop_timing(EM_TIMING_RAF, 1); break;
        case NextTurn::Timer:
            tw_timer_counts_from_now();
            emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, next.ms > 0 ? next.ms : 0);
            break;
        case NextTurn::Soon: emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0); break;
        case NextTurn::Never: emscripten_cancel_main_loop(); break;
    }
}

void ExitIfKept() {
    if (Platform::Web::KeepingUnderWay()) return;
    if (loopSet) emscripten_cancel_main_loop();
    emscripten_force_exit((*finishRun)());
}

void CallTurn() {
    if (!exiting) {
        const Platform::Web::NextTurn next = (*loopTurn)();
        if (!exiting) {
            ScheduleNext(next);
            return;
        }
    }
    ExitIfKept();
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kKeptPollMs);
}

}  // namespace

namespace Platform::Web {

void RunBrowserLoop(std::function<NextTurn()> turn) {
    loopTurn = new std::function<NextTurn()>(std::move(turn));
    loopSet = true;
    // The first turn comes by a timer (a hidden tab gets no animation frames, and a run that
    // draws nothing must start there too); each turn then says when the next comes. The call
    // never returns: the stack of its caller stays as it is, so the turns may use what it holds.
    constexpr int kFirstTurnsPerSecond = 1000;
    emscripten_set_main_loop(CallTurn, kFirstTurnsPerSecond, 1);
}

void ExitWhenKept(std::function<int()> finish) {
    finishRun = new std::function<int()>(std::move(finish));
    exiting = true;
    ExitIfKept();
    if (loopSet) return;  // the turn now running hands over to the wait
    loopSet = true;
    emscripten_set_main_loop(CallTurn, 0, 0);
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kKeptPollMs);
}

}  // namespace Platform::Web

#else

namespace Platform::Web {

void RunBrowserLoop(std::function<NextTurn()> turn) {
    for (;;) {
        const NextTurn next = turn();
        if (next.kind == NextTurn::Never) return;
        if (next.kind == NextTurn::Timer) Platform::SleepMilliseconds(next.ms);
    }
}

void ExitWhenKept(std::function<int()> finish) { finish(); }

}  // namespace Platform::Web

#endif
