#pragma once
// The program's single application object: settings, platform set-up, main loop.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/FrameClock.h"
#include "framework/GameSettings.h"
#include "framework/KeyBindings.h"
#include "framework/SceneContext.h"
#include "framework/SettingsEdit.h"

namespace Framework {

class SceneBase;
class InputSource;
class PlayerRecords;

struct FrameTimer {
    int targetFps = FramesPerSecond;
    int frameInterval = FrameIntervalMs;  // minimum milliseconds between two frames
    int framesThisSecond = 0;
    int measuredFps = 0;
    std::int64_t lastSampleTime = 0;
    std::int64_t lastFrameTime = 0;
};

class Application;

// Automation around the main loop (command-line replays, recordings, screenshots, frame
// limits). Each hook runs at one fixed point of a frame; the defaults do nothing.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    virtual void BeforeRunFrame(Application&) {}  // after the frame is due, before input is read
    // The frame's mask for player 1, right after it was read and before the scene runs: the one
    // point where recordings take it.
    virtual void InputRead(Application&, int /*mask*/) {}
    virtual void AfterRunFrame(Application&) {}   // right after the scene's RunFrame returned
    virtual void BeforePresent(Application&) {}   // the frame is fully drawn and about to be shown
    virtual void AfterFrame(Application&) {}      // after frameCounter counted the frame
    virtual void BeforeShutdown(Application&) {}  // the loop ended; the scene still exists
};

// The program's status when the game could not start at all (the "Init Error" box): what a
// process ends with is one byte, and the report gives the same number.
constexpr int InitErrorExitStatus = 255;

// The settings and the run are its bases: a scene is handed them (SceneContext), not the whole.
class Application : public GameSettings, public ProgramRun {
public:
    static Application& Instance();
    virtual ~Application();

    virtual int LoadSettings();
    virtual int PreInitLibrary();
    virtual int InitLibrary();

    // The settings file LoadSettings reads: settingsPath when set, else Game.ini beside the program.
    std::string SettingsPath() const;
    bool WaitNextFrame();
    // Milliseconds from now until WaitNextFrame will say the next frame is due; 0 when it is due.
    int MillisecondsToNextFrame() const;
    // The scene a frame handed back: when it is another, the current one is deleted and the
    // new one enters.
    void HandOverScene(SceneBase* next);
    // Whether the frame now running is drawn and shown: with HalfDraw only the even frames.
    bool DrawsThisFrame() const { return !halfDraw || frameCounter % 2 == 0; }

    char appName[256] = "Game";
    int fps = 0;
    SceneBase* currentScene = nullptr;
    FrameTimer* frameTimer = nullptr;

    // Automation (ours), set before the entry function runs.
    SceneBase* (*createFirstScene)(const SceneContext&) = nullptr;  // the program's entry names its first scene; null: none, InitLibrary fails
    FrameHooks* hooks = nullptr;                  // not owned
    InputSource* inputSource = nullptr;           // each frame's buttons; null: the devices (not owned)
    bool framePacing = true;   // false: no sleep and every loop pass is a frame
    bool drawEnabled = true;   // false: frames run input and update but draw and present nothing
    // The settings file to read instead of Game.ini beside the program (the command line's or
    // the player's own); empty: beside the program.
    std::string settingsPath;
    // Command-line choices that win over the settings file (-1: as the file says).
    int forceFullScreen = -1;
    bool forceMute = false;
    int forceCamera = -1;      // 0 lead, 1 centred
    SceneContext sceneContext;  // handed to the first scene, which hands it on (records, demo)
    // Live extra: whether Enter now confirms (the platform was told).
    bool confirmKeysActive = false;
    // The player's own settings file, where the options screen keeps its changes; empty: the
    // run keeps none (automation, or a --config file, which is never written).
    std::string settingsSavePath;
    bool settingsSaveFailed = false;  // said once
    std::vector<SettingLine> settingsUnsaved;  // changes not written yet, tried again with the next

protected:
    Application();
};

// The entry function: the whole life cycle of `app` (Instance() for the program).
// 0 after a normal end, -1 after an initialisation failure, app.exitStatus when a scene ended
// the program on a failure.
int RunApplication(Application& app);

}  // namespace Framework

extern Framework::Application* theApp;
