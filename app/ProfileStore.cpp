#include "app/ProfileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "framework/Application.h"
#include "framework/InputControl.h"
#include "platform/web/WebSavedGames.h"

namespace App {
namespace {

constexpr const char* TableFile = "scores.json";
constexpr const char* BestRunFile = "best-run.txt";
constexpr const char* LockFile = "scores.lock";
constexpr const char* ShippedDemo = "Resource/demo/demo-run.txt";  // relative to the data folder
constexpr std::size_t RecordedChangesKept = 16384;  // reserved when a game is built

bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// mkdir -p, with the folders private to the user as XDG asks.
bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The time now in UTC: "2026-12-24T18:30:00Z", or for a file name "20261224-183000".
std::string UtcNow(bool forFileName) {
    const std::time_t now = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&now, &utc);
    char text[32];
    if (forFileName) {
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    } else {
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    }
    return text;
}

// An exclusive lock on the profile's lock file for as long as it lives.
class FolderLock {
public:
    explicit FolderLock(const std::string& path) {
        Platform::Web::SavedGamesLockTaken();  // in a page: the other tabs' games are read in
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
        Platform::Web::SavedGamesLockReleased();
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace

std::string DefaultProfileFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/tinselwick";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/tinselwick";
    return "";
}

ProfileStore::ProfileStore(std::string folder) : folder_(std::move(folder)) {}

void ProfileStore::Open() {
    if (folder_.empty()) return;
    if (!MakeFolders(folder_)) {
        GiveUpSaving("cannot create the folder: " + std::string(std::strerror(errno)));
        return;
    }
    saving_ = true;
    {
        FolderLock lock(Path(LockFile));
        if (!lock.Held()) {
            GiveUpSaving("cannot lock " + Path(LockFile) + ": " + std::strerror(errno));
            return;
        }
        ReadTableLocked();
    }
    LoadBestRun();
}

void ProfileStore::GiveUpSaving(const std::string& why) {
    if (!toldNotSaving_) {
        std::fprintf(stderr, "tinselwick: scores are not saved this time (%s: %s)\n", folder_.c_str(), why.c_str());
        toldNotSaving_ = true;
    }
    saving_ = false;
    recording_ = false;
}

// The table on disk, or an empty one when there is none. A table that cannot be read as one is
// renamed (never overwritten or deleted) and an empty table takes its place.
bool ProfileStore::ReadTableLocked() {
    std::string text;
    if (!Exists(Path(TableFile))) {
        table_ = ScoreTable{};
        return true;
    }
    if (!ReadWhole(Path(TableFile), text)) {
        GiveUpSaving("cannot read " + Path(TableFile));
        return false;
    }
    std::string reason;
    if (ParseScoreTable(text, table_, reason)) return true;

    const std::string stem = Path(TableFile) + ".damaged-" + UtcNow(true);
    std::string aside = stem;
    for (int n = 2; Exists(aside); ++n) aside = stem + "-" + std::to_string(n);
    if (std::rename(Path(TableFile).c_str(), aside.c_str()) != 0) {
        GiveUpSaving("the table is damaged (" + reason + ") and cannot be set aside");
        return false;
    }
    std::fprintf(stderr, "tinselwick: %s was damaged (%s); kept as %s, a new table is started\n",
                 Path(TableFile).c_str(), reason.c_str(), aside.c_str());
    table_ = ScoreTable{};
    return false;
}

// A new file beside the old one, flushed to disk, then renamed over it.
bool ProfileStore::WriteFile(const char* name, const std::string& text) {
    const std::string final = Path(name);
    const std::string fresh = final + ".new-" + std::to_string(::getpid());
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        GiveUpSaving("cannot write " + fresh + ": " + std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        ok = wrote > 0;
        if (ok) done += static_cast<std::size_t>(wrote);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(fresh.c_str(), final.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(fresh.c_str());
        GiveUpSaving("cannot write " + final + ": " + why);
        return false;
    }
    return true;
}

void ProfileStore::LoadBestRun() {
    std::string text;
    InputScript script;
    std::string error;
    hasBestRun_ = ReadWhole(Path(BestRunFile), text) && script.Parse(text, error) && DemoFromScript(script, bestRun_);
}

void ProfileStore::ObserveFrame(int frame, int mask, bool onTitle) {
    if (onTitle && firstTitleFrame_ < 0) firstTitleFrame_ = frame;
    if (!recording_ || frame <= gameFrame0_) return;
    if (game_.changes.size() >= RecordedChangesKept) {
        recording_ = false;  // an endless game: kept in the table, but not as a run
        return;
    }
    if (mask != game_.changes.back().mask) game_.changes.push_back({frame - gameFrame0_, mask});
}

void ProfileStore::GameCreated() {
    if (!saving_) return;
    recording_ = firstTitleFrame_ >= 0;
    gameFrame0_ = theApp->frameCounter;
    game_.start = Platform::GetRandomState();
    game_.changes.clear();
    game_.changes.reserve(RecordedChangesKept);
    game_.changes.push_back({0, theApp->inputs[0].rawBits});
}

int ProfileStore::GameFinished(const Framework::GameResult& result) {
    if (!saving_) return 0;
    // This frame's buttons are the last of the game.
    const bool haveRun = recording_;
    if (haveRun) {
        const int frame = theApp->frameCounter - gameFrame0_;
        if (theApp->inputs[0].rawBits != game_.changes.back().mask) game_.changes.push_back({frame, theApp->inputs[0].rawBits});
        game_.lastFrame = frame;
    }
    recording_ = false;

    ScoreEntry entry;
    entry.score = result.score;
    entry.bonus = result.bonus;
    for (int i = 0; i < 3; ++i) {
        entry.explodeCount[i] = result.explodeCount[i];
        entry.giftCount[i] = result.giftCount[i];
    }
    entry.date = UtcNow(false);

    FolderLock lock(Path(LockFile));
    if (!lock.Held()) {
        GiveUpSaving("cannot lock " + Path(LockFile));
        return 0;
    }
    ReadTableLocked();  // what another copy of the game may have added meanwhile
    if (!saving_) return 0;
    const int rank = table_.Enter(entry);
    if (!WriteFile(TableFile, FormatScoreTable(table_))) return 0;
    if (rank == 1 && haveRun) {
        const std::string text = FormatBestRun(game_, firstTitleFrame_, entry.score, entry.date);
        if (WriteFile(BestRunFile, text)) {
            InputScript script;
            std::string error;
            hasBestRun_ = script.Parse(text, error) && DemoFromScript(script, bestRun_);
        }
    }
    return rank;
}

const Framework::DemoRun* ProfileStore::Demo() {
    if (saving_ && hasBestRun_) return &bestRun_;
    if (!shippedTried_) {
        shippedTried_ = true;
        std::string text;
        InputScript script;
        std::string error;
        hasShippedRun_ = ReadWhole(ShippedDemo, text) && script.Parse(text, error) && DemoFromScript(script, shippedRun_);
    }
    return hasShippedRun_ ? &shippedRun_ : nullptr;
}

}  // namespace App
