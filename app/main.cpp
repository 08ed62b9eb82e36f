// Entry point: command-line automation around the game's own life cycle (RunApplication).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/AutomationHooks.h"
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/InputScript.h"
#include "app/Monkey.h"
#include "app/RunReport.h"
#include "app/StartupStamp.h"
#include "framework/Application.h"
#include "platform/Platform.h"
#include "scenes/SceneReport.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

constexpr int UsageError = 2;
constexpr int ScreenshotError = 1;

int Fail(const std::string& message) {
    std::fprintf(stderr, "tinselwick: %s\n", message.c_str());
    return UsageError;
}

std::uint64_t SeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The command-line automation plus what only the whole program does: the random player's
// buttons with --monkey (through the same scripted input as an input script, so a recording of
// it replays exactly) and the tally of whole games for the report.
class ProgramHooks final : public Framework::FrameHooks {
public:
    ProgramHooks(App::AutomationHooks& automation, App::Monkey* monkey) : automation_(automation), monkey_(monkey) {}

    void BeforeRunFrame(Framework::Application& app) override {
        automation_.BeforeRunFrame(app);
        if (monkey_ == nullptr) return;
        const bool onTitle = std::strcmp(Scene::DescribeScene(app.currentScene).scene, "title") == 0;
        Platform::SetScriptedPadInput(true, monkey_->NextMask(onTitle));
    }
    void AfterRunFrame(Framework::Application& app) override {
        automation_.AfterRunFrame(app);
        games.Observe(Scene::DescribeScene(app.currentScene));  // the scene that ran this frame
    }
    void BeforePresent(Framework::Application& app) override { automation_.BeforePresent(app); }
    void AfterFrame(Framework::Application& app) override { automation_.AfterFrame(app); }
    void BeforeShutdown(Framework::Application& app) override { automation_.BeforeShutdown(app); }

    App::GameTally games;

private:
    App::AutomationHooks& automation_;
    App::Monkey* monkey_;
};

}  // namespace

int main(int argc, char** argv) {
    const double mainStartMs = App::MonotonicMs();  // for the start-up time in the report
    App::Options options;
    std::string error;
    if (!App::ParseCommandLine(argc, argv, options, error)) {
        return Fail(error + " (see --help)");
    }
    if (options.showHelp) {
        std::fputs(App::UsageText(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("tinselwick %s\n", TINSELWICK_VERSION);
        return 0;
    }

    App::InputScript script;
    if (!options.inputPath.empty() && !script.Load(options.inputPath, error)) return Fail(error);

    // A seed given on the command line wins over the one in the input script.
    std::uint64_t seed = SeedFromClock();
    if (options.hasSeed) {
        seed = options.seed;
    } else if (script.hasSeed) {
        seed = script.seed;
    }

    // Output files are opened before the game starts so that a bad path fails at once.
    App::InputRecorder recorder;
    if (!options.recordPath.empty() && !recorder.Open(options.recordPath, seed, error)) return Fail(error);
    std::FILE* reportFile = nullptr;
    if (!options.reportPath.empty()) {
        reportFile = std::fopen(options.reportPath.c_str(), "w");
        if (reportFile == nullptr) return Fail("cannot write report '" + options.reportPath + "'");
    }

    // Resources are read relative to the working directory: move to where the data is.
    const App::DataSearch dataSearch = App::FindDataFolder();
    App::AnchorScreenshotPaths(options);
    App::EnterDataFolder(dataSearch);
    Platform::UseBackend(options.headless ? Platform::BackendKind::Headless : Platform::BackendKind::Window);
    Platform::SeedRandom(seed);

    App::AutomationHooks hooks(options, options.inputPath.empty() ? nullptr : &script,
                               options.recordPath.empty() ? nullptr : &recorder);
    App::Monkey monkey(options.monkeySeed);
    ProgramHooks programHooks(hooks, options.hasMonkey ? &monkey : nullptr);
    Framework::Application& app = Framework::Application::Instance();
    app.hooks = &programHooks;
    app.framePacing = !options.headless;
    app.drawEnabled = !options.noDraw;

    int exitCode = Framework::RunApplication(app);
    app.hooks = nullptr;
    App::ReportSearchAfterLoadError(dataSearch, hooks.FinalScene());

    if (!recorder.Close()) {
        std::fprintf(stderr, "tinselwick: the recording '%s' was not written completely\n", options.recordPath.c_str());
        if (exitCode == 0) exitCode = UsageError;
    }
    if (hooks.ScreenshotsFailed() && exitCode == 0) exitCode = ScreenshotError;
    if (reportFile != nullptr) {
        App::StartupStamp startup = hooks.FirstTitleShown();
        startup.sinceMainMs = startup.clockMs - mainStartMs;
        const std::string json =
            App::FormatRunReport(app.frameCounter, hooks.FinalScene(), exitCode, &programHooks.games,
                                 options.reportStartup ? &startup : nullptr);
        std::fputs(json.c_str(), reportFile);
        std::fclose(reportFile);
    }
#ifdef __EMSCRIPTEN__
    // In the page, main returns from a browser callback (it waited for animation frames), where
    // a plain return does not end the program: end it, so that the page sees the exit.
    emscripten_force_exit(exitCode);
#endif
    return exitCode;
}
