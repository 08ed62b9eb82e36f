#pragma once
// The title screen: the title picture and the menu PLAY / EXIT over the title music.
// PLAY fades out into a new game; EXIT fades out and ends the program. Beside the menu, the town
// chooser: Left / Right (or a click on its arrows) go through the open towns and the town of the
// day, in live play only; PLAY starts the game chosen (the context's `game`).
#include <memory>

#include "framework/FrameClock.h"
#include "framework/InputControl.h"
#include "framework/MenuPointer.h"
#include "framework/SceneBase.h"
#include "framework/GameChoice.h"
#include "framework/ScrollMenu.h"
#include "platform/Platform.h"

namespace Framework {
struct DemoRun;
class PlayerRecords;
}  // namespace Framework

namespace Scene {

class GamePlay;

// Idle frames on the title before a demonstration starts: 30 seconds.
constexpr int DemoIdleFrames = Framework::FramesInRealSeconds(30);
static_assert(DemoIdleFrames == 1875, "recordings that idle on the title start their demonstration on this frame");

class Title : public Framework::SceneBase {
public:
    explicit Title(const Framework::SceneContext& context = {});  // starts the title music and builds the menu
    ~Title() override;  // stops the music
    Title(const Title&) = delete;
    Title& operator=(const Title&) = delete;

    void Draw() override;
    Framework::SceneBase* Update() override;
    // Escape that ends a demonstration returns to the title; it quits only from the live title.
    bool KeepsEscape() const override { return demo != nullptr || escapeEndedDemo; }
    bool ConfirmsWithEnter() const override { return true; }
    bool OffersOptions() const override { return demo == nullptr && !leaving; }
    Framework::SceneOverlay* CreateOptions() const override;
    bool CanStartGame() const override { return demo == nullptr && !leaving; }
    Framework::SceneBase* StartGame() override;

    std::unique_ptr<Framework::ScrollMenu> menu;

    // A demonstration: a saved game replayed from its buttons while the title waits, frozen as
    // it was. Only in runs whose input is live (the application's idleDemo). Paused stretches
    // of the run pass within one frame; the title's music plays on.
    bool DemoRunning() const { return demo != nullptr; }
    const GamePlay* Demo() const { return demo.get(); }
    int idleFrames = 0;   // frames without any button on the title
    // Reached by the results' "again": its first live frame presses PLAY (Z, through the mask,
    // so a recording holds the press). A scripted title does nothing by itself.
    bool playAgain = false;
    int demosShown = 0;

    // The chooser's next game in `direction` (+1 Right, -1 Left): the open towns in order, then
    // the town of the day of `today`, then round again. A town not open yet (given by the
    // command line) lies between the last open town and the day.
    static Framework::GameChoice NextChoice(const Framework::GameChoice& now, int direction,
                                            const Framework::PlayerRecords* records,
                                            const Framework::DayDate& today);

private:
    void ReadInput();
    void FollowPointer();
    int ItemAt(int x, int y) const;   // the menu item drawn there, -1 none
    bool StepDemo();      // true while the demonstration goes on this frame
    void StepDemoGame();  // one frame of the run's game
    bool CountIdle();     // true when the title has waited long enough for a demonstration
    void StartDemo(const Framework::DemoRun& run);
    void EndDemo();
    void DrawTitle() const;
    void DrawScores() const;
    void DrawDemoOverlay() const;
    void DrawOptionsEntry() const;
    void StepRecordsEntry();       // R or a click on "Records": the records screen over the title
    void StepPlayAgain();
    void DrawRecordsEntry() const;
    void DrawTownMedals() const;   // each town's medal and goals, in a compact line
    void StepTownChooser();            // live play: Left / Right
    int ChooserArrowAt(int x, int y) const;  // -1 the left arrow, +1 the right one, 0 neither
    void DrawTownChooser() const;

    std::unique_ptr<GamePlay> demo;
    const Framework::DemoRun* demoRun = nullptr;
    int demoFrame = 0;                // the run's frame to play next
    int demoAfterEnd = 0;             // frames the results have been shown
    bool demoLeaving = false;         // the run is over: the demonstration fades out
    bool escapeEndedDemo = false;     // Escape ended the demonstration and is still held
    int darkness = 0;                 // black over the picture: a demonstration fading in or out,
                                      // then the title fading back in (0 .. FadeVisible)
    Framework::InputControl demoInput;
    Framework::MenuPointer pointer;
    bool recordsKeyWasDown = true;  // a key held as the title comes up (from the results' again) is no press
    Platform::RandomState liveRandom;  // the run's own sequence, put back after the demonstration
};

}  // namespace Scene
