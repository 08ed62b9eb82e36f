#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/PlatformLog.h"
#include "platform/QuitSignals.h"
#include "platform/Translate.h"

namespace Platform {
namespace {

constexpr int PollMs = 20;
constexpr int SayWaitingAfterMs = 500;

// Set by the handler that stands in for SIGTERM's own while the lock is waited for.
volatile std::sig_atomic_t stopRequested = 0;

void NoteStop(int) { stopRequested = 1; }

void Sleep(int ms) {
    timespec pause {0, static_cast<long>(ms) * 1000000L};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR && stopRequested == 0) {
    }
}

}  // namespace

FileLock::FileLock(const std::string& path, int waitMs) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        error_ = Printed(Tr("cannot open %s: %s"), path.c_str(), std::strerror(errno));
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        result_ = Result::Held;
        return;
    }
    if (errno != EWOULDBLOCK) {
        error_ = Printed(Tr("cannot lock %s: %s"), path.c_str(), std::strerror(errno));
        return;
    }

    // Someone else holds it: wait, listening for a termination request meanwhile.
    struct sigaction noting {};
    struct sigaction previous {};
    noting.sa_handler = NoteStop;
    sigemptyset(&noting.sa_mask);
    stopRequested = 0;
    ::sigaction(SIGTERM, &noting, &previous);
    result_ = Result::Busy;
    for (int waited = 0; waited < waitMs && stopRequested == 0 && !Platform::QuitSignalled(); waited += PollMs) {
        if (waited == SayWaitingAfterMs) {
            Platform::Log::Always(Tr("waiting for another copy of the game to release %s"), path.c_str());
        }
        Sleep(PollMs);
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            result_ = Result::Held;
            break;
        }
    }
    ::sigaction(SIGTERM, &previous, nullptr);
    if (stopRequested != 0) {
        // The request is passed on to whoever handles it now (the program's own handler).
        if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            std::raise(SIGTERM);
        } else {
            result_ = Result::Stopped;  // nobody else listens: the caller ends the program
        }
    }
    // The program's own quit signals (a closed terminal, Ctrl-C, SIGTERM) end the wait the same way.
    if (Platform::QuitSignalled() && result_ != Result::Held) result_ = Result::Stopped;
    if (result_ == Result::Busy) {
        char waited[32];
        std::snprintf(waited, sizeof waited, "%.1f", waitMs / 1000.0);
        error_ = Printed(Tr("another copy of the game held %s for %s s"), path.c_str(), waited);
    } else if (result_ == Result::Stopped) {
        error_ = Printed(Tr("asked to stop while waiting for %s"), path.c_str());
    } else if (result_ != Result::Held) {
        error_ = Printed(Tr("another copy of the game holds %s"), path.c_str());
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace Platform
