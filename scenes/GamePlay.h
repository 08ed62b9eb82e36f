#pragma once
// One game: the stage with the sleigh, gifts and bombs, persons and snow; the scoring of hits,
// the 180-second timer (before launch -> playing -> finished), the camera and the display.
#include <cstdint>
#include <memory>

#include "framework/FrameClock.h"
#include "framework/GameSettings.h"
#include "framework/PlayerRecords.h"
#include "framework/SceneBase.h"
#include "framework/TownGoals.h"
#include "scenes/HitFigures.h"
#include "scenes/PlayCamera.h"
#include "scenes/PlayOverlays.h"
#include "scenes/PlayView.h"
#include "scenes/TownScanner.h"
#include "world/DropForecast.h"
#include "world/HitBoxes.h"
#include "world/Tuning.h"

namespace Game {
struct Stage;
class PersonEntity;
class Player;
class BulletPool;
class PersonPool;
namespace Effect { class SnowPool; }
}  // namespace Game

namespace Scene {

class GhostRace;

class GamePlay : public Framework::SceneBase {
public:
    // Builds the game; when the town's level (or the tiles that give its tile size) cannot
    // be loaded it ends the run as a failure and creates nothing else. A demonstration is played by the title from a saved run: it is
    // not entered in the player's records and never leaves by itself. A ghost is a
    // demonstration raced beside the player's game (GhostRace): it makes no sound of its own,
    // pauses nothing and prepares no drawing. A game that is neither races the ghost of the
    // context's race run, or else of the player's best run when the settings say so.
    explicit GamePlay(bool demonstration = false, const Framework::SceneContext& context = {}, bool ghost = false);
    ~GamePlay() override;
    GamePlay(const GamePlay&) = delete;
    GamePlay& operator=(const GamePlay&) = delete;

    void Draw() override;
    Framework::SceneBase* Update() override;
    bool ConfirmsWithEnter() const override { return !launched || finished; }
    bool OffersOptions() const override { return paused && !demonstration; }
    Framework::SceneOverlay* CreateOptions() const override;
    bool DrawsView() const override { return true; }

    static constexpr std::int32_t HitPoints = 100;  // a scoring hit gives this plus the bonus

    // Where a gift or a bomb dropped on the next frame would first touch the town, with the
    // sleigh steered as the buttons held now steer it. Reads the game and changes nothing.
    Game::Landing ForecastDrop(Game::BulletKind kind) const;
    // Where a bomb dropped on the next frame would explode, likewise.
    Game::Landing ForecastBlast() const;
    // How much larger than laid out the display is drawn now, percent (PlayView.h).
    int DisplayPercentNow() const {
        int percent = 100;
        (void)DisplayNow(percent);
        return percent;
    }

    std::unique_ptr<Game::Stage> stage;
    std::unique_ptr<Game::Player> player;
    std::unique_ptr<Game::BulletPool> bulletPool;
    std::unique_ptr<Game::PersonPool> personPool;
    std::unique_ptr<Game::Effect::SnowPool> snowPool;
    Framework::GameResult tally;  // score, bonus and counts: what the results, the table and the report show
    std::int32_t timeLimit = Game::Sleigh.timeLeft / Framework::FramesPerSecond;  // seconds: the sleigh's time
    bool launched = false;
    bool finished = false;
    int town = 1;  // the town played (framework/Towns.h): its level and pictures

    // Ours, beside the rules: nothing below changes how a game plays.
    bool paused = false;         // Button10 (Space, P, Start) during play: nothing advances
    bool demonstration = false;
    bool ghost = false;          // this game is the ghost of a run, beside the player's
    std::unique_ptr<GhostRace> ghostRace;  // the ghost this game races; null: none flies
    bool inBlast = false;        // the sleigh was inside an explosion this frame
    int blastFrames = 0;         // frames in a row it has been
    int blastPenalty = 0;        // frames of time the blasts took this frame
    int blastLoss = 0;           // frames of time lost in the latest stay in a blast
    int sinceBlast = 1 << 20;    // frames since the sleigh was last in a blast
    int rank = 0;                // of the finished game among the saved ones; 0: not among them
    int resultsFrames = 0;       // frames the results have shown, this one included
    // A drop press leaves the results only after this many frames of them (when the context
    // says the results hold drops): a gift dropped as the clock runs out does not skip them.
    static constexpr int ResultsHeldFrames = Framework::FramesPerSecond;
    // The tally as the clock ran out: what the results show and the player's table keeps. The
    // score can no longer change then; bombs still falling may add to the counts in `tally`
    // (which the run's report keeps reading), but not to what the player was shown.
    Framework::GameResult atTimeUp;
    HitFigures hitFigures;
    TownScanner scanner;
    PlayCamera camera;           // where the town is drawn (drawing only)
    bool legendAsked = false;    // L or a click on the town map shows (or hides) its legend
    bool legendKeyWasDown = false;
    bool firstGames = false;     // the player's first games: the legend stays all game
    static constexpr int LegendKey = 0x26;        // L: no default binding uses it
    static constexpr int FirstGamesWithLegend = 3;

    // What the records make of the game (in `town`).
    Framework::GameFeats feats;                   // counted in play, read from the world only
    Framework::TownStanding standingBefore;       // the town's medal, goals and best before this game
    int earnedMedal = Framework::NoMedal;         // what this game earned, judged at time-up
    unsigned goalsMet = 0;
    bool againAsked = false;                      // the results' "again": the title it leads to plays on
    bool againKeyWasDown = false;
    static constexpr int AgainKey = 0x13;         // R: no default binding uses it, no script can press it

private:
    Game::BulletEntity DropLauncher() const;  // the sleigh as a drop on the next frame leaves it

    // Hit boxes read at the start of a collision pass (items 0..63 of a pool), with their
    // bounds side by side for rejecting most pairs at once.
    Game::HitBoxSet personBoxes[64];
    Game::HitBoxSet bulletBoxes[64];
    Game::HitBoxTable<64> personBounds;
    Game::HitBoxTable<64> bulletBounds;
    std::int32_t blastCouples[64] = {};  // couples each explosion (by its slot) has blown up so far

    // The world reads the screen, the debug switch and the frame counter only from the
    // context handed to it here, before each update and each drawing.
    void HandContextToWorld() const;
    void UpdateEntities();
    void ScoreHitsOnPersons();
    void ApplyEffectsToBullets();
    void StepGameState();
    bool StepPause();  // true while paused: the frame stops there
    void NoteHit(const Game::PersonEntity& person, int points, int bonusBefore, int bulletIndex);
    void SoundTimeLoss();
    void StepLegendToggle();  // live play only: the key and the click that show the legend
    bool LegendShown() const;
    void EnterRecords();
    void ForgetEndedBlasts();           // a slot that no longer holds an explosion starts again at 0
    void NoteCoupleBlown(int bulletIndex);
    void NoteSleighInBlast();
    void StepAgain();                   // live play only: R or a click on "again" on the results
    void DrawResultsRecords(const PlayView& view) const;
    void PlaceCamera(const PlayView& view);
    // The display's view this frame and how much larger (percent) it is drawn (PlayView.h).
    PlayView DisplayNow(int& percent) const;
    void DrawMessages(const PlayView& view) const;
    void DrawTimeBar(const PlayView& view) const;
    void DrawLandings() const;
    void DrawBlastAtSleigh() const;
    void DrawBlastLossAtSleigh() const;
    void BlastLossText(char* text, int size) const;
    LayoutBox BlastLossBox() const;
    void DrawScanner(const PlayView& picture, const PlayView& display);
    void DrawScoreLines() const;
    void BuildGhost();
    void DrawGhostLine() const;
    int ScoreLines() const;  // the lines at the top left: score, bonus and the ghost's
};

}  // namespace Scene
