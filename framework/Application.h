#pragma once
// The program's single application object: settings, platform set-up, main loop.
#include <cstdint>

namespace Framework {

class SceneBase;
class InputControl;

struct FrameTimer {
    int targetFps = 60;
    int frameInterval = 16;       // minimum milliseconds between two frames
    int framesThisSecond = 0;
    int measuredFps = 0;
    std::int64_t lastSampleTime = 0;
    std::int64_t lastFrameTime = 0;
};

struct ScreenSize {
    int width;
    int height;
};

class Application {
public:
    static Application& Instance();
    virtual ~Application();

    virtual int LoadSettings();
    virtual int PreInitLibrary();
    virtual int InitLibrary();

    void GetSettingsPath(char* buffer) const;  // buffer of 260 characters
    bool WaitNextFrame();

    int highScore = 0;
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
    bool cheat = false;
    int screenWidth = 0;
    int screenHeight = 0;
    int inputDevice = 1;
    int colorBits = 32;
    char appName[256] = "Game";
    ScreenSize screenSizes[7] = {{512, 384}, {640, 480}, {800, 600}, {1024, 768},
                                 {640, 360}, {1280, 720}, {1920, 1080}};
    bool running = true;
    int fps = 0;
    int frameCounter = 0;
    SceneBase* currentScene = nullptr;
    FrameTimer* frameTimer = nullptr;
    InputControl* inputs = nullptr;  // array of two: player 1, player 2

protected:
    Application();
};

}  // namespace Framework

extern Framework::Application* theApp;
