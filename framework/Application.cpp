#include "framework/Application.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "framework/FrameStep.h"
#include "framework/InputControl.h"
#include "framework/InputSource.h"
#include "framework/Messages.h"
#include "framework/SceneBase.h"
#include "framework/Settings.h"
#include "framework/SettingsLoad.h"
#include "platform/Platform.h"

Framework::Application* theApp = &Framework::Application::Instance();

namespace Framework {
namespace {

constexpr int UsedScreenSize = 3;  // the fourth of the window sizes: 1024 x 768, whatever the settings say
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int DefaultFontSize = 16;
constexpr int SampleMilliseconds = 1000;
constexpr std::int64_t ClockPeriod = std::int64_t{1} << 31;  // the millisecond clock wraps here

// FpsControl: 0 timer only, 2 no pacing, 3 vertical blank only, anything else timer and blank.
void ApplyFpsControl(Application& app, int fpsControl) {
    switch (fpsControl) {
        case 0: app.noFrameWait = false; app.waitVSync = false; break;
        case 2: app.noFrameWait = true;  app.waitVSync = false; break;
        case 3: app.noFrameWait = true;  app.waitVSync = true;  break;
        default: app.noFrameWait = false; app.waitVSync = true; break;
    }
}

}  // namespace

GameSettings& SceneContext::Settings() const { return settings != nullptr ? *settings : *theApp; }

ProgramRun& SceneContext::Run() const { return run != nullptr ? *run : *theApp; }

Application& Application::Instance() {
    static Application instance;
    return instance;
}

Application::Application() {
    Platform::SetWindowTitle("Tinselwick");
}

Application::~Application() {
    delete currentScene;
    currentScene = nullptr;
    delete frameTimer;
    frameTimer = nullptr;
}

std::string Application::SettingsPath() const {
    if (!settingsPath.empty()) return settingsPath;
    const char* program = Platform::ExecutablePath();
    std::string directory = program != nullptr ? program : "";
    const std::size_t lastSeparator = directory.rfind('/');
    // The directory with its trailing separator; no directory part: the current one.
    directory = lastSeparator != std::string::npos ? directory.substr(0, lastSeparator + 1) : "./";
    return directory + appName + ".ini";
}

int Application::LoadSettings() {
    if (!settingsEnabled) return 0;
    const std::string path = SettingsPath();
    const SettingsFile settings(path.c_str());

    ReadSettings(Settings(), settings, path.c_str(), *this);
    keyBindings = ReadBindings(settings, path.c_str());

    ApplyFpsControl(*this, fpsControl);
    if (forceFullScreen >= 0) fullScreen = forceFullScreen != 0;
    if (forceMute) {
        bgmEnabled = false;
        seEnabled = false;
    }
    return 0;
}

int Application::PreInitLibrary() {
    LoadSettings();
    if (forceCamera >= 0) leadCamera = forceCamera == 0;
    Platform::ChangeWindowMode(!fullScreen);
    Platform::SetHardwareAcceleration(hardwareDraw);
    // Only a choice other than the platform's own default is passed on.
    if (pictureScaling != 0) Platform::SetPictureScaling(static_cast<Platform::PictureScaling>(pictureScaling));
    if (classicView) Platform::SetViewKind(Platform::ViewKind::Classic);
    Platform::SetWaitForVSync(waitVSync);
    windowSize = UsedScreenSize;
    screenWidth = ScreenWidth;
    screenHeight = ScreenHeight;
    Platform::SetScreenMode(screenWidth, screenHeight);
    Platform::SetLogOutput(logOutput);
    if (!defaultPosition) Platform::SetWindowOrigin(positionX, positionY);
    Platform::SetGraphicsAdapter(graphicDevice);
    return 0;
}

int Application::InitLibrary() {
    if (Platform::PlatformInit() != 0) return -1;
    Platform::SetTransparentColor(255, 0, 255);

    delete frameTimer;  // a second start (tests run one application many times) gets a fresh timer
    frameTimer = new (std::nothrow) FrameTimer();
    if (frameTimer == nullptr) return -1;

    Platform::SetMusicVolume(bgmVolume);
    Platform::SetDefaultFontSize(DefaultFontSize);

    // The first scene is handed this application's settings and run (unless the entry chose others).
    SceneContext first = sceneContext;
    if (first.settings == nullptr) first.settings = this;
    if (first.run == nullptr) first.run = this;
    currentScene = createFirstScene != nullptr ? createFirstScene(first) : nullptr;
    if (currentScene == nullptr) return -1;  // without a first scene there is nothing to run
    currentScene->Enter();
    Platform::SetSceneDrawsView(currentScene->DrawsView());
    return 0;
}

bool Application::WaitNextFrame() {
    FrameTimer& timer = *frameTimer;
    const std::int64_t now = Platform::GetMilliseconds();

    // The clock is 31 bits wide; when it wraps, move the stored times back by one period so
    // the pacing carries on as if the clock had kept counting.
    if (now < timer.lastFrameTime || now < timer.lastSampleTime) {
        timer.lastFrameTime -= ClockPeriod;
        timer.lastSampleTime -= ClockPeriod;
    }

    if (!noFrameWait && framePacing) {
        if (now < timer.lastFrameTime + timer.frameInterval) return false;
        timer.lastFrameTime = now;
    }
    timer.framesThisSecond += 1;
    if (now >= timer.lastSampleTime + SampleMilliseconds) {
        timer.measuredFps = timer.framesThisSecond;
        timer.framesThisSecond = 0;
        timer.lastSampleTime = now;
    }
    fps = timer.measuredFps;
    return true;
}

int Application::MillisecondsToNextFrame() const {
    if (noFrameWait || !framePacing) return 0;
    std::int64_t now = Platform::GetMilliseconds();
    if (now < frameTimer->lastFrameTime) now += ClockPeriod;  // the clock wrapped since the last frame
    const std::int64_t due = frameTimer->lastFrameTime + frameTimer->frameInterval;
    return now >= due ? 0 : static_cast<int>(due - now);
}

void Application::HandOverScene(SceneBase* next) {
    if (next == currentScene) return;
    delete currentScene;
    currentScene = next;
    next->Enter();
    Platform::SetSceneDrawsView(next->DrawsView());
}

// The desktop program's loop: it paces the frames (asleep until one is due) and runs each due one
// through the one frame step. A page runs the same step from the browser's loop (BrowserTurns.h).
int RunApplication(Application& app) {
    const int started = StartApplication(app);
    if (started != 0) return started;
    FrameStep step(app);
    while (app.running) {
        // Without the timer the vertical blank paces the loop, which may not wait: a nap each pass.
        if (app.framePacing && app.noFrameWait) Platform::SleepMilliseconds(1);
        if (!app.WaitNextFrame()) {
            // Asleep until the next frame is due: the same frame times as waking every
            // millisecond to look, without the wake-ups.
            Platform::SleepMilliseconds(app.MillisecondsToNextFrame());
            continue;
        }
        if (!step.Run()) break;
    }
    return EndApplication(app);
}

}  // namespace Framework
