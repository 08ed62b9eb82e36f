#pragma once
// The exclusive lock of a lock file, held while a file that two copies of the game may write
// (the score table, the player's settings) is read, merged and written. The wait for it is
// bounded: another copy of the game that hangs while holding it costs a few seconds, not the game. A termination request (SIGTERM) while waiting
// stops the wait.
#include <string>

namespace Platform {

class FileLock {
public:
    enum class Result { Held, Busy, Failed, Stopped };

    // Waits at most `waitMs` for the lock on the file `path` (created when missing); after a short
    // while a line on stderr says what the game is waiting for.
    FileLock(const std::string& path, int waitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    Result Outcome() const { return result_; }
    bool Held() const { return result_ == Result::Held; }
    const std::string& Error() const { return error_; }  // why, when not held

private:
    int fd_ = -1;
    Result result_ = Result::Failed;
    std::string error_;
};

}  // namespace Platform
