/*
 * Passes small facts between the program and the page's script through fields and callbacks of the
 * Module object. Held buttons are read from fields the page sets; the game's state, the display's
 * scale and a finished run go the other way.
 */
#include "platform/web/WebPageInput.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>

namespace {

// clang-format off
EM_JS(int, tw_page_held_buttons, (), {
    return (Module.twHeldButtons | 0) | (Module.twPauseWanted ? 0x2000 : 0);
});

// Tells the page only when a value changed. The !! turns 0 and 1 into booleans, without which the
// strict comparison with the stored booleans could not match.
EM_JS(void, tw_note_game_state, (int playing, int paused, int results, int score), {
    if (Module.twPlaying === !!playing && Module.twPaused === !!paused && Module.twResults === !!results &&
        Module.twScore === score) return;
    Module.twPlaying = !!playing;
    Module.twPaused = !!paused;
    Module.twResults = !!results;
    Module.twScore = score;
    if (Module.onGameState) Module.onGameState(Module.twPlaying, Module.twPaused, Module.twResults, score);
});

EM_JS(void, tw_note_display_percent, (int percent), {
    Module.twDisplayPercent = percent;
});

EM_JS(void, tw_offer_run, (int score), {
    if (Module.onRunToShare) Module.onRunToShare(score);
});
// clang-format on

}  // namespace

namespace Platform::Web {

int PageHeldButtons() { return tw_page_held_buttons(); }

void NoteGameState(bool playing, bool paused, bool results, int score) {
    tw_note_game_state(playing ? 1 : 0, paused ? 1 : 0, results ? 1 : 0, score);
}

void NoteDisplayPercent(int percent) { tw_note_display_percent(percent); }

void OfferRun(const std::string& run, int score) {
    std::FILE* file = std::fopen(SharedRunPath, "wb");
    if (file == nullptr) return;  // a page without its run folder: nothing to offer
    const bool written = std::fwrite(run.data(), 1, run.size(), file) == run.size();
    // Buffered bytes may fail to reach the file only at the close, so the page hears of the run
    // after both steps succeeded.
    if (std::fclose(file) == 0 && written) tw_offer_run(score);
}

}  // namespace Platform::Web

#else

namespace Platform::Web {

int PageHeldButtons() { return 0; }
void NoteGameState(bool, bool, bool, int) {}
void NoteDisplayPercent(int) {}
void OfferRun(const std::string&, int) {}

}  // namespace Platform::Web

#endif
