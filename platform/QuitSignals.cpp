#include "platform/QuitSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace Platform {
namespace {

volatile std::sig_atomic_t quitSignal = 0;

void NoteQuit(int number) { quitSignal = number; }

}  // namespace

void CatchQuitSignals() {
    struct sigaction noting {};
    noting.sa_handler = NoteQuit;
    sigemptyset(&noting.sa_mask);
    // Reads and writes in progress carry on; a second request does what it always did, so a
    // program stuck somewhere still ends at once.
    noting.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int number : {SIGHUP, SIGINT, SIGTERM}) ::sigaction(number, &noting, nullptr);
    struct sigaction ignoring {};
    ignoring.sa_handler = SIG_IGN;
    sigemptyset(&ignoring.sa_mask);
    ::sigaction(SIGPIPE, &ignoring, nullptr);
}

bool QuitSignalled() { return quitSignal != 0; }

const char* QuitSignalName() {
    switch (quitSignal) {
    case SIGHUP: return "SIGHUP (the terminal was closed)";
    case SIGINT: return "SIGINT (interrupted)";
    case SIGTERM: return "SIGTERM (asked to end)";
    default: return "";
    }
}

}  // namespace Platform
