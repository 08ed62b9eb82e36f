#pragma once
// The player's saved data in one folder ($XDG_DATA_HOME/tinselwick, ~/.local/share/tinselwick,
// or the folder given with --profile): scores.json, the ten best games and the last score, and
// best-run.txt, the best game as an input script (best-run-town-N.txt for each later town). Files are replaced whole (a new file, then a
// rename) under a lock held only while the table is read, merged and written, so two copies of
// the game never lose each other's games. The table's rename is the moment a game is saved: a new
// best run is first kept as best-run.txt.pending (or its town's file's .pending), and put in place after the table; a start that
// finds it left over puts it in place when the table holds its game and drops it otherwise, so
// the table and the best run never disagree after a crash. A damaged table (or anything that is
// not a small regular file in its place) is set aside under a new name and a fresh one is
// started; a table that cannot be read right now is left untouched and the game is not saved; a
// folder that cannot be written means playing without saving, said once on stderr.
#include <string>

#include "app/BestRun.h"
#include "app/ScoreTable.h"
#include "framework/PlayerRecords.h"

namespace App {

// Where the saved data lives: `profileOption` when given, else from the environment; empty when
// no folder can be named (no HOME).
std::string DefaultProfileFolder();

// How long a game waits for another copy of it to finish saving, by default.
constexpr int ProfileLockWaitMs = 5000;

class ProfileStore final : public Framework::PlayerRecords {
public:
    // `folder` empty: nothing is read or written (the shipped demonstration is still offered).
    explicit ProfileStore(std::string folder, int lockWaitMs = ProfileLockWaitMs);

    // Reads the table and the best run; creates the folder. Call once before the game starts.
    void Open();
    // A termination request came while Open waited for the lock: the program should end.
    bool StopRequested() const { return stopRequested_; }
    // Once per frame before the scene runs, with player 1's mask.
    void ObserveFrame(int frame, int mask);

    void GameCreated() override;
    void GameCreatedAs(const Framework::GameChoice& choice) override;
    // The game is saved at once, or in a page between two frames (Platform::Web::UnderStorageLock):
    // then RankNotKnownYet, and FinishedGameRank gives the rank once it is saved. A game entered
    // without its town is town 1's, its goals not judged (its feats unknown).
    int GameFinished(const Framework::GameResult& result) override;
    int GameFinishedIn(const Framework::FinishedGame& game) override;
    int FinishedGameRank() const override;
    Framework::TownStanding Standing(int town) const override;
    int TownGamesKept(int town) const override;
    const Framework::SavedGame* TownGame(int town, int index) const override;
    int DailyBestsKept() const override;
    const Framework::DailyBest* DailyBestAt(int index) const override;
    bool Keeps() const override { return saving_; }
    bool HasBestScore() const override { return saving_ && !table_.games.empty(); }
    int BestScore() const override { return table_.games.empty() ? 0 : table_.games.front().score; }
    bool HasBestScore(int town) const override { return saving_ && !table_.GamesOf(town).empty(); }
    int BestScore(int town) const override {
        const std::vector<ScoreEntry>& games = table_.GamesOf(town);
        return games.empty() ? 0 : games.front().score;
    }
    bool HasLastScore() const override { return saving_ && table_.hasLast; }
    int LastScore() const override { return table_.lastScore; }
    int GamesKept() const override { return static_cast<int>(table_.games.size()); }
    const Framework::DemoRun* Demo() override;
    // The player's own best run of `town` (never the shipped one): town 1's as the title holds
    // it, a later town's read from its file when asked (as a game is built, not during play).
    const Framework::DemoRun* BestRun(int town) const override;

    const std::string& Folder() const { return folder_; }
    // The run of the game finished last, as a script that replays it (empty: none, or a game
    // too long to keep as a run), and its score: what the results offer to share.
    const std::string& LastRun() const { return lastRun_; }
    int LastRunScore() const { return lastRunScore_; }
    const ScoreTable& Table() const { return table_; }

private:
    std::string Path(const char* name) const { return folder_ + "/" + name; }
    std::string ScratchPath(const char* name) const;
    bool ReadTableLocked(std::string& why);  // false: the table cannot be read now (left untouched)
    bool SetAside(const char* name, const std::string& why, const char* then);
    void ClearStrayScratchFilesLocked();
    void SettlePendingRunsLocked();
    void SettlePendingRunLocked(int town);
    int Finish(const Framework::FinishedGame& game, bool judgeGoals);
    void GiveUpSaving(const std::string& why);
    void LoadBestRun();
    // Its rank; the medal and goals it earned are kept with it.
    int SaveGameLocked(const ScoreEntry& entry, bool haveRun, const RecordedGame& run, const Framework::GameChoice& choice,
                       int medal, unsigned goals);

    std::string folder_;
    int lockWaitMs_;
    bool stopRequested_ = false;
    bool saving_ = false;
    bool toldNotSaving_ = false;
    ScoreTable table_;
    bool recording_ = false;
    int gameFrame0_ = 0;
    int frameMask_ = 0;  // the mask of the frame now running
    RecordedGame game_;
    std::string lastRun_;
    int lastRunScore_ = 0;
    Framework::DemoRun bestRun_;
    bool hasBestRun_ = false;
    mutable Framework::DemoRun townRun_;  // the later town's run BestRun read last
    Framework::DemoRun shippedRun_;
    bool shippedTried_ = false;
    bool hasShippedRun_ = false;
    int savesUnderWay_ = 0;  // finished games not saved yet
    int lastRank_ = 0;       // of the game saved last
};

}  // namespace App
