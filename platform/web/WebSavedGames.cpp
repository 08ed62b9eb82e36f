#include "platform/web/WebSavedGames.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// clang-format off
// The page (Module.twSavedGames) does the browser's side; automated runs keep nothing.
EM_ASYNC_JS(void, tw_saved_games_lock, (), {
    if (Module.twSavedGames) await Module.twSavedGames.lockAndRead();
});

EM_ASYNC_JS(void, tw_saved_games_unlock, (), {
    if (Module.twSavedGames) await Module.twSavedGames.writeAndUnlock();
});
// clang-format on

}  // namespace

namespace Platform::Web {

void SavedGamesLockTaken() {
    if (emscripten_has_asyncify()) tw_saved_games_lock();
}

void SavedGamesLockReleased() {
    if (emscripten_has_asyncify()) tw_saved_games_unlock();
}

}  // namespace Platform::Web

#else

namespace Platform::Web {

void SavedGamesLockTaken() {}
void SavedGamesLockReleased() {}

}  // namespace Platform::Web

#endif
