/*
 * Links the program to fields of the page's Module object: held buttons are read from it and the
 * game's state is written to it.
 */
#include "platform/web/WebPageInput.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, tw_page_held_buttons, (), {
    return (Module.twHeldButtons | 0) | (Module.twPauseWanted ? 0x2000 : 0);
});

// Only changes reach onGameState. `!!` turns the ints into booleans for the strict comparison; an
// unset field differs from false, so it counts as a change.
EM_JS(void, tw_note_game_state, (int playing, int paused), {
    if (Module.twPlaying === !!playing && Module.twPaused === !!paused) return;
    Module.twPlaying = !!playing;
    Module.twPaused = !!paused;
    if (Module.onGameState) Module.onGameState(Module.twPlaying, Module.twPaused);
});
// clang-format on

}  // namespace

namespace Platform::Web {

int PageHeldButtons() { return tw_page_held_buttons(); }

void NoteGameState(bool playing, bool paused) { tw_note_game_state(playing ? 1 : 0, paused ? 1 : 0); }

}  // namespace Platform::Web

#else

namespace Platform::Web {

int PageHeldButtons() { return 0; }
void NoteGameState(bool, bool) {}

}  // namespace Platform::Web

#endif
