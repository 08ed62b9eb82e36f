#pragma once
// The exclusive lock of a profile folder (its lock file), held while the score table is read,
// merged and written. The wait for it is bounded: another copy of the game that hangs while
// holding it costs a few seconds, not the game. A termination request (SIGTERM) while waiting
// stops the wait.
#include <string>

namespace App {

class ProfileLock {
public:
    enum class Result { Held, Busy, Failed, Stopped };

    // Waits at most `waitMs` for the lock on the file `path` (created when missing); after a short
    // while a line on stderr says what the game is waiting for.
    ProfileLock(const std::string& path, int waitMs);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    Result Outcome() const { return result_; }
    bool Held() const { return result_ == Result::Held; }
    const std::string& Error() const { return error_; }  // why, when not held

private:
    int fd_ = -1;
    Result result_ = Result::Failed;
    std::string error_;
};

}  // namespace App
