// Entry point: command-line automation around the game's own life cycle (RunApplication).
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/AutomationHooks.h"
#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/InputScript.h"
#include "app/Monkey.h"
#include "app/PlayerSettingsFile.h"
#include "app/ProfileStore.h"
#include "app/RunLink.h"
#include "app/RunReport.h"
#include "app/StartupStamp.h"
#include "framework/Application.h"
#include "framework/BrowserTurns.h"
#include "framework/DailyTown.h"
#include "framework/InputControl.h"
#include "framework/InputSource.h"
#include "platform/FileBytes.h"
#include "platform/OutputFile.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "platform/PlatformLog.h"
#include "platform/QuitSignals.h"
#include "platform/UserConfig.h"
#include "platform/web/WebPageInput.h"
#include "platform/web/WebMainLoop.h"
#include "scenes/SceneReport.h"
#include "scenes/Scenes.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

constexpr int UsageError = 2;
constexpr int ScreenshotError = 1;
constexpr int OutputError = 1;

constexpr const char* VersionText =
    "tinselwick " TINSELWICK_VERSION "\n"
    "Copyright (C) The Tinselwick developers\n"
    "The program is free software under the MIT licence; the game's pictures, sounds, music\n"
    "and level are under the Creative Commons Attribution 4.0 licence (CC-BY-4.0).\n"
    "See the LICENSE file that comes with the game.\n";

// Writes --help or --version; a standard output that cannot take it (a closed pipe, a full
// disk) is a failure the caller must see.
int PrintAndExit(const char* text) {
    const bool written = std::fputs(text, stdout) >= 0;
    if (!written || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tinselwick: %s\n", Tr("could not write to standard output"));
        return OutputError;
    }
    return 0;
}

// The settings file named by --config (it must be readable); empty without the option, and
// the file is looked for once the data folder is known (SettingsFileInFolders).
bool ChooseSettingsFile(const App::Options& options, std::string& path, std::string& error) {
    if (!options.configPath.empty()) {
        std::string text;
        const Platform::FileRead read =
            Platform::ReadRegularFile(options.configPath.c_str(), text, Platform::kMaxSettingsFileBytes);
        if (read != Platform::FileRead::Ok) {
            error = Printed(Tr("cannot read settings file '%s': it %s"), options.configPath.c_str(),
                            Platform::DescribeFileRead(read));
            if (read == Platform::FileRead::Unreadable) error += std::string(" (") + std::strerror(errno) + ")";
            return false;
        }
        std::error_code failed;
        const std::filesystem::path absolute = std::filesystem::absolute(options.configPath, failed);
        path = failed ? options.configPath : absolute.string();  // the game moves to its data folder
        return true;
    }
    path.clear();
    return true;
}

// Without --config, Game.ini is the first found in the configuration folders
// (platform/UserConfig.h): the player's, the machine's, then the data folder. Automation
// (--headless, --input, --monkey) never reads the player's or the machine's file: their keys,
// volumes and window would change what it does. When there is none, the data folder's name
// is kept all the same: a missing file gives the defaults.
std::string SettingsFileInFolders(const App::Options& options, const App::DataSearch& search) {
    std::string dataFolder;
    if (search.chosen >= 0) {
        dataFolder = search.candidates[static_cast<std::size_t>(search.chosen)].path;
    } else {
        std::error_code failed;
        dataFolder = std::filesystem::current_path(failed).string();
    }
    const std::string found = Platform::FindConfigFile("Game.ini", App::ReadsPlayerSettings(options), dataFolder);
    return found.empty() ? dataFolder + "/Game.ini" : found;
}

int Fail(const std::string& message) {
    Platform::ReportProblem("%s", message.c_str());
    return UsageError;
}

// --run-link: the input script as the address of the web page that plays it back.
int PrintRunLink(const std::string& path) {
#ifdef __EMSCRIPTEN__
    (void)path;
    return Fail(Tr("--run-link is not available in the web page (the page makes its own links)"));
#else
    std::string text;
    // No more than a link can carry is read.
    const Platform::FileRead read = Platform::ReadRegularFile(path.c_str(), text, App::kLongestRunLinkScript);
    if (read == Platform::FileRead::TooLarge) {
        return Fail("--run-link " + path + ": the run is too long for a link (a link carries a script of at most " +
                    std::to_string(App::kLongestRunLinkScript >> 20) + " MB)");
    }
    if (read != Platform::FileRead::Ok) {
        return Fail(Printed(Tr("--run-link: cannot read input script '%s': it %s"), path.c_str(),
                            Platform::DescribeFileRead(read)));
    }
    std::string link;
    std::string error;
    if (!App::RunLinkForScript(text, link, error)) return Fail("--run-link " + path + ": " + error);
    return PrintAndExit((link + "\n").c_str());
#endif
}

std::uint64_t SeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The random player's buttons with --monkey, in place of the devices: the same kind of source
// as an input script, so a recording of it replays exactly.
class MonkeyInput final : public Framework::InputSource {
public:
    explicit MonkeyInput(App::Monkey& monkey) : monkey_(monkey) {}
    int FrameMask(const Framework::Application& app) override {
        return monkey_.NextMask(std::strcmp(Scene::DescribeScene(app.currentScene).scene, "title") == 0);
    }

private:
    App::Monkey& monkey_;
};

// The command-line automation plus what only the whole program does: the tally of whole games
// for the report, and each frame's buttons for the profile's record of a game.
class ProgramHooks final : public Framework::FrameHooks {
public:
    ProgramHooks(App::AutomationHooks& automation, App::ProfileStore& profile)
        : automation_(automation), profile_(profile) {}

    void BeforeRunFrame(Framework::Application& app) override { automation_.BeforeRunFrame(app); }
    void InputRead(Framework::Application& app, int mask) override {
        automation_.InputRead(app, mask);
        profile_.ObserveFrame(app.frameCounter, mask);
    }
    void AfterRunFrame(Framework::Application& app) override {
        const Scene::SceneReport scene = Scene::DescribeScene(app.currentScene);  // the scene that ran this frame
        games.Observe(scene);
        Platform::Web::NoteGameState(std::strcmp(scene.scene, "gameplay") == 0 && !scene.demo, scene.paused);
    }
    void BeforePresent(Framework::Application& app) override { automation_.BeforePresent(app); }
    void AfterFrame(Framework::Application& app) override { automation_.AfterFrame(app); }
    void BeforeShutdown(Framework::Application& app) override { automation_.BeforeShutdown(app); }

    App::GameTally games;

private:
    App::AutomationHooks& automation_;
    App::ProfileStore& profile_;
};

// Saved data is read and written for the player's own games, and for any run given --profile;
// never for automated runs without it, so tests and replays leave the player's files alone.
std::string ProfileFolderFor(const App::Options& options) {
    if (!options.profilePath.empty()) return options.profilePath;
    if (options.headless || !options.inputPath.empty() || options.hasMonkey) return "";
    const std::string folder = App::DefaultProfileFolder();
    if (folder.empty()) {
        Platform::Log::Always("%s", Tr("scores are not saved this time (neither XDG_DATA_HOME nor HOME names a folder "
                                       "to keep them in)"));
    }
    return folder;
}

// The report of the run into its file, checked to the end.
bool WriteReport(Platform::OutputFile& file, const std::string& json) {
    std::string error;
    file.Write(json);
    if (file.Close(error)) return true;
    Platform::ReportProblem(Tr("the report was not written: %s"), error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const double mainStartMs = App::MonotonicMs();  // for the start-up time in the report
    Platform::CatchQuitSignals();
    App::Options options;
    std::string error;
    if (!App::ParseCommandLine(argc, argv, options, error)) {
        return Fail(Printed(Tr("%s (see --help)"), error.c_str()));
    }
    if (options.showHelp) return PrintAndExit(App::UsageText());
    if (options.showVersion) return PrintAndExit(VersionText);
    if (!options.runLinkPath.empty()) return PrintRunLink(options.runLinkPath);
    // Where the data is, checked before anything is opened: a named folder that holds none is an error.
    const App::DataSearch dataSearch = App::FindDataFolder(options.dataDir);
    if (!App::NamedFolderHoldsData(dataSearch, error)) return Fail(error);
    std::string settingsPath;
    if (!ChooseSettingsFile(options, settingsPath, error)) return Fail(error);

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
    if (!options.inputPath.empty()) recorder.StartLike(script);  // a replay's recording starts its game too
    Platform::OutputFile reportFile;
    if (!options.reportPath.empty() && !reportFile.Open(options.reportPath, error)) {
        return Fail(Printed(Tr("cannot write report '%s': %s"), options.reportPath.c_str(), error.c_str()));
    }

    // The profile folder is named before the working directory moves to the data.
    std::string profileFolder = ProfileFolderFor(options);
    if (!profileFolder.empty()) {
        std::error_code failed;
        const std::filesystem::path absolute = std::filesystem::absolute(profileFolder, failed);
        if (!failed) profileFolder = absolute.lexically_normal().string();
    }
    App::ProfileStore profile(profileFolder);
    profile.Open();
    if (profile.StopRequested()) {
        // Asked to end while waiting for another copy of the game: no game, but the report.
        const bool written = !reportFile.IsOpen() ||
                             WriteReport(reportFile, App::FormatRunReport(0, Scene::SceneReport{}, 0));
        return written ? 0 : OutputError;
    }
    // A damaged settings file is set aside only by a run that plays: a command that ends before
    // the game (a usage error, --run-link, asked to stop while waiting) leaves it as it is.
    const std::string keptSettings = App::SettingsFileToKeep(options);
    if (!keptSettings.empty() && App::SetAsideDamagedSettings(keptSettings)) {
        ChooseSettingsFile(options, settingsPath, error);  // the player's file is gone: chosen as if it never was
    }

    // Resources are read relative to the working directory: move to where the data is.
    App::AnchorScreenshotPaths(options);
    App::EnterDataFolder(dataSearch);
    if (settingsPath.empty()) settingsPath = SettingsFileInFolders(options, dataSearch);
    Platform::UseBackend(options.headless ? Platform::BackendKind::Headless : Platform::BackendKind::Window);
    Platform::SeedRandom(seed);

    App::ScriptInput scriptInput(script);
    App::AutomationHooks hooks(options, options.recordPath.empty() ? nullptr : &recorder,
                               options.inputPath.empty() ? nullptr : &scriptInput);
    ProgramHooks programHooks(hooks, profile);
    App::Monkey monkey(options.monkeySeed);
    MonkeyInput monkeyInput(monkey);
    Framework::Application& app = Framework::Application::Instance();
    app.createFirstScene = &Scene::CreateLoadResource;  // the game begins with its loading screen
    app.hooks = &programHooks;
    if (options.hasMonkey) {
        app.inputSource = &monkeyInput;
    } else if (!options.inputPath.empty()) {
        app.inputSource = &scriptInput;
    }
    app.sceneContext.records = &profile;
    // The game the title starts with: the command line's town or day, else the script's.
    app.sceneContext.game = script.Choice();
    if (options.town > 0) app.sceneContext.game = Framework::GameChoice{options.town, false, {}};
    if (options.hasDay) app.sceneContext.game = Framework::DailyChoice(options.day);
    // Only live input idles into a demonstration: a script or the random player never sees one,
    // so their replays are untouched.
    app.sceneContext.idleDemo = options.inputPath.empty() && !options.hasMonkey;
    app.framePacing = !options.headless;
    app.drawEnabled = !options.noDraw;
    app.settingsPath = settingsPath;
    app.settingsSavePath = keptSettings;
    app.forceFullScreen = options.fullScreen;
    app.forceMute = options.mute;
    app.forceCamera = options.camera;
    if (options.viewWidth > 0) Platform::SetHeadlessOutput(options.viewWidth, options.viewHeight);

    // What follows the game's last frame: the recording, the screenshots' outcome and the report.
    const auto afterRun = [&](int exitCode) {
        if (Platform::QuitSignalled()) {
            Platform::Log::Always("%s: the game ends", Platform::QuitSignalName());
        }
        app.hooks = nullptr;
        app.inputSource = nullptr;
        app.sceneContext.records = nullptr;
        App::ReportSearchAfterLoadError(dataSearch, hooks.FinalScene());

        if (!recorder.Close()) {
            Platform::ReportProblem(Tr("the recording '%s' was not written completely"), options.recordPath.c_str());
            if (exitCode == 0) exitCode = OutputError;
        }
        if (hooks.ScreenshotsFailed() && exitCode == 0) exitCode = ScreenshotError;
        if (reportFile.IsOpen()) {
            App::StartupStamp startup = hooks.FirstTitleShown();
            startup.sinceMainMs = startup.clockMs - mainStartMs;
            App::BestScoreLine best;
            best.hasBest = profile.HasBestScore();
            best.best = profile.BestScore();
            const std::string json =
                App::FormatRunReport(app.frameCounter, hooks.FinalScene(), exitCode, &programHooks.games,
                                     options.reportStartup ? &startup : nullptr, &best);
            if (!WriteReport(reportFile, json) && exitCode == 0) exitCode = OutputError;
        }
        return exitCode;
    };
#ifdef __EMSCRIPTEN__
    // In the page (and under node) the browser calls the frames one at a time and this call
    // never returns; main's objects stay in place for the frames. The program ends from its
    // last frame, once the page has kept what that frame saved.
    // The report waits for that too: its best score is the one kept.
    Framework::RunApplicationInBrowser(app, [&afterRun](int status) {
        Platform::Web::ExitWhenKept([&afterRun, status] { return afterRun(status); });
    });
    return 0;
#else
    return afterRun(Framework::RunApplication(app));
#endif
}
