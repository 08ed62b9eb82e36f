#pragma once
// What the player chose (the settings file's values, the options screen's changes, the bindings)
// and the size of the game's own screen: the part of the application object a scene may read.
// The settings table's rows point into this; scenes and the options screen reach it through
// their SceneContext, so one can be made and tested with settings of its own.
#include "framework/KeyBindings.h"

namespace Framework {

struct GameSettings {
    bool settingsEnabled = true;
    bool escapeQuits = true;
    bool hardwareDraw = true;
    bool fullScreen = false;
    int windowSize = 2;
    bool halfDraw = false;
    int graphicDevice = 0;
    bool defaultPosition = true;
    int positionX = 0;
    int positionY = 0;
    bool noFrameWait = false;
    bool waitVSync = true;
    bool bgmEnabled = true;
    bool seEnabled = true;
    int bgmVolume = 0;
    int seVolume = 0;
    bool logOutput = false;
    bool showInfo = false;
    bool showScanner = true;   // the map of the whole town drawn while playing
    int pictureScaling = 0;    // Platform::PictureScaling: 0 auto, 1 whole-number steps, 2 fill
    int fpsControl = 1;        // settings Draw/FpsControl, as read: noFrameWait and waitVSync follow it
    bool classicView = false;  // View=classic: the game keeps the 1024 x 768 picture, scaled
    bool leadCamera = true;    // Camera=lead: the view shows where drops land; false: centred
    KeyBindings keyBindings = KeyBindings::Defaults();  // what live keys and pad inputs press
    int screenWidth = 0;       // the game's own screen, 1024 x 768 once the library is set up
    int screenHeight = 0;
};

// The program's status after a missing or damaged data file or a level that cannot be set up.
constexpr int FailureExitStatus = 1;

// Whether the program goes on, what it ends with, and how many frames it has run: what a scene
// may read of the run and how it stops the run on a failure.
struct ProgramRun {
    bool running = true;
    // What RunApplication returns after the loop: 0, or FailureExitStatus when a scene stopped
    // the program because its data could not be used.
    int exitStatus = 0;
    int frameCounter = 0;  // frames since the program started

    // Ends the run after this frame with `status`.
    void Stop(int status) {
        running = false;
        exitStatus = status;
    }
};

}  // namespace Framework
