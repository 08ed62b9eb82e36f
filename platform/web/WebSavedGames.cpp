#include "platform/web/WebSavedGames.h"

#include <deque>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// Changes waiting for the lock, oldest first; the page's sessions not finished yet.
std::deque<std::function<void()>>* waiting = nullptr;
int sessionsUnderWay = 0;

// clang-format off
// The page (Module.twStorage, storage.js) does the browser's side; automated runs keep nothing.
EM_JS(int, tw_page_keeps_files, (), {
    return Module.twStorage ? 1 : 0;
});
EM_JS(void, tw_request_storage_lock, (), {
    Module.twStorage.change();
});
// clang-format on

}  // namespace

extern "C" {

// The page holds the lock and has read the kept files in: every waiting change runs now.
EMSCRIPTEN_KEEPALIVE void tw_storage_locked() {
    while (waiting != nullptr && !waiting->empty()) {
        std::function<void()> change = std::move(waiting->front());
        waiting->pop_front();
        change();
    }
}

// The page has written the files back and released the lock.
EMSCRIPTEN_KEEPALIVE void tw_storage_written() {
    if (sessionsUnderWay > 0) --sessionsUnderWay;
}

}  // extern "C"

namespace Platform::Web {

void UnderStorageLock(std::function<void()> change) {
    if (tw_page_keeps_files() == 0) {
        change();
        return;
    }
    if (waiting == nullptr) waiting = new std::deque<std::function<void()>>();
    waiting->push_back(std::move(change));
    ++sessionsUnderWay;
    tw_request_storage_lock();
}

bool KeepingUnderWay() { return sessionsUnderWay > 0 || (waiting != nullptr && !waiting->empty()); }

}  // namespace Platform::Web

#else

namespace Platform::Web {

void UnderStorageLock(std::function<void()> change) { change(); }
bool KeepingUnderWay() { return false; }

}  // namespace Platform::Web

#endif
