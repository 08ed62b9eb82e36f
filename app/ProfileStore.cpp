#include "app/ProfileStore.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/ProfileLock.h"
#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/DailyTown.h"
#include "framework/TownGoals.h"
#include "platform/FileBytes.h"
#include "platform/OutputFile.h"
#include "platform/PlatformLog.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "platform/web/WebSavedGames.h"

namespace App {
namespace {

constexpr const char* TableFile = "scores.json";
constexpr const char* BestRunFile = "best-run.txt";
constexpr const char* LockFile = "scores.lock";
constexpr const char* ScratchMark = ".new-";
constexpr const char* ShippedDemo = "Resource/demo/demo-run.txt";  // relative to the data folder
constexpr std::size_t RecordedChangesKept = 16384;  // reserved when a game is built

// Ten games take about two kilobytes, a year of daily bests about forty; a table of every town
// a table may name stays well within this. A best run takes at most one line per kept change.
constexpr std::size_t MaxTableBytes = 256 * 1024;
constexpr std::size_t MaxRunBytes = 1024 * 1024;

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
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

// A saved file as the one reader of the game reads it; `why` says what went wrong otherwise.
Platform::FileRead ReadSaved(const std::string& path, std::size_t maxBytes, std::string& text, std::string& why) {
    const Platform::FileRead result = Platform::ReadRegularFile(path.c_str(), text, maxBytes);
    const int error = errno;
    if (result == Platform::FileRead::Unreadable) {
        why = Printed(Tr("%s cannot be read (%s)"), path.c_str(), std::strerror(error));
    } else if (result != Platform::FileRead::Ok) {
        why = Printed(Tr("%s %s"), path.c_str(), Platform::DescribeFileRead(result));
    }
    return result;
}

// The first line of a pending best run: the game of the table it belongs to.
std::string PendingHeader(int score, const std::string& date) {
    return "pending " + std::to_string(score) + " " + date + "\n";
}

std::string Points(int score) { return Printed(Tr("%d points"), score); }

std::string PendingName(int town) { return BestRunFileName(town) + ".pending"; }

}  // namespace

std::string DefaultProfileFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/tinselwick";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/tinselwick";
    return "";
}

ProfileStore::ProfileStore(std::string folder, int lockWaitMs) : folder_(std::move(folder)), lockWaitMs_(lockWaitMs) {}

std::string ProfileStore::ScratchPath(const char* name) const {
    return Path(name) + ScratchMark + std::to_string(::getpid());
}

void ProfileStore::Open() {
    if (folder_.empty()) return;
    if (!MakeFolders(folder_)) {
        GiveUpSaving(Printed(Tr("cannot create the folder: %s"), std::strerror(errno)));
        return;
    }
    saving_ = true;
    {
        ProfileLock lock(Path(LockFile), lockWaitMs_);
        if (lock.Outcome() == ProfileLock::Result::Stopped) {
            stopRequested_ = true;
            saving_ = false;
            return;
        }
        if (!lock.Held()) {
            GiveUpSaving(lock.Error());
            return;
        }
        ClearStrayScratchFilesLocked();
        std::string why;
        if (ReadTableLocked(why)) {
            SettlePendingRunsLocked();
        } else {
            Platform::Log::Always(Tr("%s; it is left as it is"), why.c_str());
        }
    }
    LoadBestRun();
}

void ProfileStore::GiveUpSaving(const std::string& why) {
    if (!toldNotSaving_) {
        Platform::Log::Always(Tr("scores are not saved this time (%s: %s)"), folder_.c_str(), why.c_str());
        toldNotSaving_ = true;
    }
    saving_ = false;
    recording_ = false;
}

// Renames a saved file that cannot be used (never overwritten or deleted), saying so once.
bool ProfileStore::SetAside(const char* name, const std::string& why, const char* then) {
    const std::string stem = Path(name) + ".damaged-" + UtcNow(true);
    std::string aside = stem;
    for (int n = 2; Exists(aside); ++n) aside = stem + "-" + std::to_string(n);
    if (std::rename(Path(name).c_str(), aside.c_str()) != 0) {
        Platform::Log::Always(Tr("%s cannot be used (%s) nor set aside: %s"), Path(name).c_str(), why.c_str(),
                              std::strerror(errno));
        return false;
    }
    Platform::Log::Always(Tr("%s cannot be used (%s); kept as %s%s"), Path(name).c_str(), why.c_str(), aside.c_str(),
                          then);
    return true;
}

// The table on disk, or an empty one when there is none. One that is not a table (damaged, too
// large, not a regular file) is set aside and an empty table takes its place; one that cannot be
// read now (any other error) is left untouched and false says why.
bool ProfileStore::ReadTableLocked(std::string& why) {
    std::string text;
    const Platform::FileRead read = ReadSaved(Path(TableFile), MaxTableBytes, text, why);
    if (read == Platform::FileRead::Missing) {
        table_ = ScoreTable{};
        return true;
    }
    if (read == Platform::FileRead::Unreadable) return false;
    std::string reason = Platform::DescribeFileRead(read);
    if (read == Platform::FileRead::Ok && ParseScoreTable(text, table_, reason)) return true;
    if (!SetAside(TableFile, reason, Tr(", a new table is started"))) {
        why = Printed(Tr("%s is damaged and could not be set aside"), Path(TableFile).c_str());
        return false;
    }
    table_ = ScoreTable{};
    return true;
}

// Scratch files (NAME.new-PID) of copies of the game that died while writing. Under the lock no
// living copy is writing one, but one on another machine sharing the folder might: only the
// files of processes that are gone here are removed.
void ProfileStore::ClearStrayScratchFilesLocked() {
    DIR* folder = ::opendir(folder_.c_str());
    if (folder == nullptr) return;
    const std::size_t markLength = std::strlen(ScratchMark);
    while (const dirent* item = ::readdir(folder)) {
        const std::string name = item->d_name;
        const std::size_t mark = name.rfind(ScratchMark);
        if (mark == std::string::npos || mark + markLength == name.size() || mark + markLength + 9 < name.size()) {
            continue;
        }
        const std::string digits = name.substr(mark + markLength);
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        const bool gone = pid != ::getpid() && (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH));
        if (gone) ::unlink((folder_ + "/" + name).c_str());
    }
    ::closedir(folder);
}

void ProfileStore::SettlePendingRunsLocked() {
    for (int town = 1; town <= Framework::MaxTownNumber; ++town) SettlePendingRunLocked(town);
}

// A best run left pending by a game that stopped while saving: it is the town's best game (the
// table was written, the run not yet put in place) or a game that never reached the table.
void ProfileStore::SettlePendingRunLocked(int town) {
    const std::string pending = PendingName(town);
    const std::string runFile = BestRunFileName(town);
    std::string text;
    std::string why;
    const Platform::FileRead read = ReadSaved(Path(pending.c_str()), MaxRunBytes + 256, text, why);
    if (read == Platform::FileRead::Missing) return;
    const std::vector<ScoreEntry>& games = table_.GamesOf(town);
    const std::size_t lineEnd = text.find('\n');
    const bool belongs = read == Platform::FileRead::Ok && lineEnd != std::string::npos && !games.empty() &&
                         text.compare(0, lineEnd + 1, PendingHeader(games.front().score, games.front().date)) == 0;
    if (belongs && !Platform::ReplaceFileWhole(Path(runFile.c_str()), ScratchPath(runFile.c_str()),
                                               text.substr(lineEnd + 1), why)) {
        Platform::Log::Always(Tr("the best game's run is still not in place: %s"), why.c_str());
        return;
    }
    if (std::remove(Path(pending.c_str()).c_str()) != 0 && read != Platform::FileRead::Ok) {
        SetAside(pending.c_str(), Platform::DescribeFileRead(read), "");
    }
}

// A saved run the title could not show (damaged, endless, or no game) is set aside under a new
// name with a line on stderr, and the shipped demonstration plays instead.
void ProfileStore::LoadBestRun() {
    std::string text;
    std::string why;
    const Platform::FileRead read = ReadSaved(Path(BestRunFile), MaxRunBytes, text, why);
    hasBestRun_ = false;
    if (read == Platform::FileRead::NotRegular || read == Platform::FileRead::TooLarge) {
        SetAside(BestRunFile, Platform::DescribeFileRead(read), Tr(", the shipped demonstration is shown"));
        return;
    }
    if (read == Platform::FileRead::Unreadable) {
        Platform::Log::Always(Tr("%s; the shipped demonstration is shown"), why.c_str());
    }
    if (read != Platform::FileRead::Ok) return;
    InputScript script;
    hasBestRun_ = script.Parse(text, why) && DemoFromScript(script, bestRun_, why);
    if (hasBestRun_) return;
    const std::string stem = Path(BestRunFile) + ".unusable-" + UtcNow(true);
    std::string aside = stem;
    for (int n = 2; Exists(aside); ++n) aside = stem + "-" + std::to_string(n);
    if (std::rename(Path(BestRunFile).c_str(), aside.c_str()) != 0) {
        aside = Printed(Tr("%s (left in place)"), Path(BestRunFile).c_str());
    }
    Platform::ReportProblem(Tr("%s cannot be shown as a demonstration (%s); kept as %s, the game's own demonstration "
                               "plays instead"), Path(BestRunFile).c_str(), why.c_str(), aside.c_str());
}

void ProfileStore::ObserveFrame(int frame, int mask) {
    frameMask_ = mask;
    if (!recording_ || frame <= gameFrame0_) return;
    if (game_.changes.size() >= RecordedChangesKept) {
        recording_ = false;  // an endless game: kept in the table, but not as a run
        return;
    }
    if (mask != game_.changes.back().mask) game_.changes.push_back({frame - gameFrame0_, mask});
}

void ProfileStore::GameCreatedAs(const Framework::GameChoice& choice) {
    GameCreated();
    game_.choice = choice;
}

void ProfileStore::GameCreated() {
    if (!saving_) return;
    game_.choice = Framework::GameChoice{};
    recording_ = true;
    gameFrame0_ = theApp->frameCounter;
    game_.start = Platform::GetRandomState();
    game_.changes.clear();
    game_.changes.reserve(RecordedChangesKept);
    game_.changes.push_back({0, frameMask_});
}

const Framework::DemoRun* ProfileStore::BestRun(int town) const {
    if (!saving_) return nullptr;
    if (town == 1) return hasBestRun_ && bestRun_.town == 1 ? &bestRun_ : nullptr;
    std::string text;
    std::string why;
    if (ReadSaved(Path(BestRunFileName(town).c_str()), MaxRunBytes, text, why) != Platform::FileRead::Ok) return nullptr;
    InputScript script;
    if (!script.Parse(text, why) || !DemoFromScript(script, townRun_, why) || townRun_.town != town) return nullptr;
    return &townRun_;
}

int ProfileStore::GameFinished(const Framework::GameResult& result) {
    Framework::FinishedGame game;
    game.result = result;
    game.choice = game_.choice;  // the game it was built as
    return Finish(game, false);
}

int ProfileStore::GameFinishedIn(const Framework::FinishedGame& game) { return Finish(game, true); }

// The game enters its town's table, its medal and (when its feats were counted) its goals are
// earned, and a new best run of the town waits beside the table until the table holding its
// game is in place: one rename of the table is the moment all of it is saved.
int ProfileStore::Finish(const Framework::FinishedGame& game, bool judgeGoals) {
    if (!saving_) return 0;
    // This frame's buttons, already observed, are the last of the game.
    const bool haveRun = recording_;
    if (haveRun) game_.lastFrame = theApp->frameCounter - gameFrame0_;
    recording_ = false;

    Framework::GameChoice choice = game.choice;
    if (choice.town < 1 || choice.town > Framework::MaxTownNumber) choice.town = 1;
    const int town = choice.town;
    ScoreEntry entry;
    static_cast<Framework::GameResult&>(entry) = game.result;
    entry.date = UtcNow(false);
    if (choice.daily) entry.day = Framework::FormatDayDate(choice.day);
    const int medal = Framework::MedalFor(town, entry.score);
    const unsigned goals = judgeGoals ? Framework::GoalsMetBy(town, game.result, game.feats) : 0u;
    // The run the results offer to share: headed by its town and day, so its link replays where
    // it was played.
    lastRun_ = haveRun ? FormatTownBestRun(game_, choice, entry.score, entry.date, false) : std::string();
    lastRunScore_ = entry.score;
    // Saved now, or in a page once its storage lock is taken (the game goes on meanwhile): the
    // run goes with it as it is now, whatever the next game records.
    ++savesUnderWay_;
    Platform::Web::UnderStorageLock([this, entry, haveRun, run = haveRun ? game_ : RecordedGame{}, choice, medal, goals] {
        lastRank_ = SaveGameLocked(entry, haveRun, run, choice, medal, goals);
        --savesUnderWay_;
    });
    return FinishedGameRank();
}

int ProfileStore::FinishedGameRank() const {
    return savesUnderWay_ > 0 ? Framework::RankNotKnownYet : lastRank_;
}

int ProfileStore::SaveGameLocked(const ScoreEntry& entry, bool haveRun, const RecordedGame& run,
                                 const Framework::GameChoice& choice, int medal, unsigned goals) {
    if (!saving_) return 0;
    const int town = choice.town;
    const std::string notSaved = Printed(Tr("this game (%s) was not saved: "), Points(entry.score).c_str());

    ProfileLock lock(Path(LockFile), lockWaitMs_);
    if (!lock.Held()) {
        Platform::Log::Always("%s%s", notSaved.c_str(), lock.Error().c_str());
        return 0;
    }
    ClearStrayScratchFilesLocked();
    std::string why;
    // What another copy of the game may have added meanwhile; a table that cannot be read now
    // is never taken for "no table".
    if (!ReadTableLocked(why)) {
        Platform::Log::Always(Tr("%s%s; the table is left as it was"), notSaved.c_str(), why.c_str());
        return 0;
    }
    SettlePendingRunsLocked();
    const int rank = table_.EnterIn(town, entry);
    if (medal != Framework::NoMedal || goals != 0) table_.Earn(town, medal, goals);

    const std::string runFile = BestRunFileName(town);
    const std::string pendingFile = PendingName(town);
    std::string runText;
    bool runPending = false;
    if (rank == 1 && haveRun) {
        runText = FormatTownBestRun(run, choice, entry.score, entry.date);
        runPending = Platform::ReplaceFileWhole(Path(pendingFile.c_str()), ScratchPath(pendingFile.c_str()),
                                                PendingHeader(entry.score, entry.date) + runText, why);
        if (!runPending) Platform::Log::Always(Tr("the best game's run cannot be kept: %s"), why.c_str());
    }
    if (!Platform::ReplaceFileWhole(Path(TableFile), ScratchPath(TableFile), FormatScoreTable(table_), why)) {
        if (runPending) std::remove(Path(pendingFile.c_str()).c_str());
        GiveUpSaving(Printed(Tr("%s%s; the table is left as it was"), notSaved.c_str(), why.c_str()));
        return 0;
    }
    if (runPending) {
        if (Platform::ReplaceFileWhole(Path(runFile.c_str()), ScratchPath(runFile.c_str()), runText, why)) {
            std::remove(Path(pendingFile.c_str()).c_str());
            if (town == 1 && !choice.daily) {
                InputScript script;
                std::string error;
                hasBestRun_ = script.Parse(runText, error) && DemoFromScript(script, bestRun_, error);
            }
        } else {
            Platform::Log::Always(
                Tr("the game's score (%s) was saved; its run is put in place as %s at the next start (%s)"),
                Points(entry.score).c_str(), runFile.c_str(), why.c_str());
        }
    } else if (rank == 1 && haveRun) {
        Platform::Log::Always(Tr("the game's score (%s) was saved, but not its run as %s"), Points(entry.score).c_str(),
                              runFile.c_str());
    }
    return rank;
}

Framework::TownStanding ProfileStore::Standing(int town) const {
    Framework::TownStanding standing;
    if (!saving_) return standing;
    if (const TownRecord* record = table_.FindTown(town)) {
        standing.medal = record->medal;
        standing.goals = record->goals;
    }
    const std::vector<ScoreEntry>& games = table_.GamesOf(town);
    standing.hasBest = !games.empty();
    standing.best = games.empty() ? 0 : games.front().score;
    return standing;
}

int ProfileStore::TownGamesKept(int town) const {
    return saving_ ? static_cast<int>(table_.GamesOf(town).size()) : 0;
}

const Framework::SavedGame* ProfileStore::TownGame(int town, int index) const {
    const std::vector<ScoreEntry>& games = table_.GamesOf(town);
    if (!saving_ || index < 0 || static_cast<std::size_t>(index) >= games.size()) return nullptr;
    return &games[static_cast<std::size_t>(index)];
}

int ProfileStore::DailyBestsKept() const { return saving_ ? static_cast<int>(table_.daily.size()) : 0; }

const Framework::DailyBest* ProfileStore::DailyBestAt(int index) const {
    if (!saving_ || index < 0 || static_cast<std::size_t>(index) >= table_.daily.size()) return nullptr;
    return &table_.daily[static_cast<std::size_t>(index)];
}

const Framework::DemoRun* ProfileStore::Demo() {
    if (saving_ && hasBestRun_) return &bestRun_;
    if (!shippedTried_) {
        shippedTried_ = true;
        std::string text;
        InputScript script;
        std::string error;
        hasShippedRun_ = Platform::ReadRegularFile(ShippedDemo, text, MaxRunBytes) == Platform::FileRead::Ok &&
                         script.Parse(text, error) && DemoFromScript(script, shippedRun_, error);
    }
    return hasShippedRun_ ? &shippedRun_ : nullptr;
}

}  // namespace App
