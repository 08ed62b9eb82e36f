// How much of what the player hits can the player see? Plays whole games headless, drawn, with
// three kinds of player (an input script, a simple scripted player that flies low, the random
// player of --monkey) and, at every hit, looks where the game showed it that frame: in the view,
// on the town map, or as a figure at the screen's edge. Prints a table.
//
//   hit_visibility --build BUILD_DIR --player script|low|monkey [--script FILE] [--no-map]
//                  [--view WxH] [--camera lead|centred] [--town N]
// --view: the picture a window of that size shows (default: the classic 1024 x 768 one);
// --camera: the leading camera (the default) or the centred one;
// --town: the game is played in town N (default: the script's town, else town 1).
// One game a run (the program's platform starts once a process); prints one row of the table.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/InputScript.h"
#include "app/Monkey.h"
#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/SceneBase.h"
#include "framework/Towns.h"
#include "platform/Platform.h"
#include "scenes/GamePlay.h"
#include "scenes/PlayView.h"
#include "scenes/Scenes.h"
#include "world/Stage.h"

namespace {

constexpr int MaxFrames = 20000;  // loading, title and one whole game fit well inside
constexpr int PadDown = 0x1;
constexpr int PadUp = 0x8;
constexpr int PadButton1 = 0x10;
constexpr int PadButton2 = 0x20;
constexpr int PadLeft = 0x2;

struct Tally {
    int hits = 0;       // every hit shown by a figure
    int inView = 0;     // ...whose place was in the view on its frame
    int seen = 0;       // ...shown in the view, on the map or at the edge
    int scoring = 0;    // hits that gave points
    int scoringInView = 0;
    int scoringSeen = 0;
    int score = 0;
    int frames = 0;
    int town = 0;  // the town the game was played in
};

// A player that sinks to the street and stays low, a bomb every 40 frames and a gift every 25,
// turning round every 8 seconds.
int LowFlyer(int gameFrame) {
    int mask = (gameFrame / 120) % 4 == 3 ? PadUp : PadDown;
    if (gameFrame % 480 == 479) mask |= PadLeft;
    if (gameFrame % 40 == 0) mask |= PadButton2;
    else if (gameFrame % 25 == 0) mask |= PadButton1;
    return mask;
}

void Look(const Scene::GamePlay& game, bool mapShown, Tally& tally) {
    const Scene::PlayView view = Scene::PlayView::Current(theApp->screenWidth);  // the picture this frame drew
    const int w = view.width;
    const int h = view.height;
    for (int i = 0; i < Scene::HitFigures::Capacity; ++i) {
        const Scene::HitFigures::Figure& figure = game.hitFigures.At(i);
        // Catches of this frame's update: a new figure's, or those that joined a figure of an
        // earlier frame (a blast catching people over several frames shows one figure). A catch
        // that changed nothing shows no figure and is not counted.
        if (!figure.active || figure.age != figure.freshAge + 1) continue;
        const int x = figure.hitX + Game::ScrollOffset.x;
        const int y = figure.hitY + Game::ScrollOffset.y;
        const bool inView = x >= 0 && x < w && y >= 0 && y < h;
        const bool onMap = mapShown && game.scanner.Covers(figure.hitX, figure.hitY);
        const bool drawn = figure.shown == Scene::HitFigures::Shown::InView ||
                           figure.shown == Scene::HitFigures::Shown::AtEdge;
        const bool seen = drawn || onMap;
        tally.hits += figure.fresh;
        tally.inView += inView ? figure.fresh : 0;
        tally.seen += seen ? figure.fresh : 0;
        tally.scoring += figure.freshScoring;
        tally.scoringInView += inView ? figure.freshScoring : 0;
        tally.scoringSeen += seen ? figure.freshScoring : 0;
    }
}

enum class Strategy { Script, LowFlyer, Monkey };

struct Showing {
    bool mapShown = true;
    int viewWidth = 0;   // 0: the classic picture
    int viewHeight = 0;
    bool leadCamera = true;
    int town = 0;  // 0: the script's town, or town 1
};

bool Play(Strategy strategy, const App::InputScript& script, const Showing& showing, Tally& tally) {
    const bool mapShown = showing.mapShown;
    Framework::Application& app = Framework::Application::Instance();
    Platform::UseBackend(Platform::BackendKind::Headless);
    Platform::SeedRandom(script.hasSeed && strategy == Strategy::Script ? script.seed : 20261214);
    app.createFirstScene = &Scene::CreateLoadResource;
    app.settingsEnabled = false;
    app.framePacing = false;
    app.drawEnabled = true;
    app.forceCamera = showing.leadCamera ? 0 : 1;
    app.sceneContext.game = script.Choice();
    if (showing.town > 0) app.sceneContext.game = Framework::GameChoice{showing.town, false, {}};
    Platform::SetHeadlessOutput(showing.viewWidth, showing.viewHeight);
    if (app.PreInitLibrary() != 0 || app.InitLibrary() != 0) return false;
    app.bgmEnabled = false;
    app.showScanner = mapShown;
    App::Monkey monkey(7);
    App::ScriptInput scriptInput(script);  // either kind of best run, as --input reads it
    int gameFrame = 0;
    bool ok = false;
    Framework::InputControl input;
    for (int frame = 0; frame < MaxFrames && app.running; ++frame) {
        auto* game = dynamic_cast<Scene::GamePlay*>(app.currentScene);
        int mask = 0;
        bool startsGame = false;
        switch (strategy) {
        case Strategy::Script:
            startsGame = app.currentScene->CanStartGame() && scriptInput.StartsGame(app);
            mask = scriptInput.FrameMask(app) & 0xff;
            break;
        case Strategy::LowFlyer:
            if (game == nullptr || !game->launched) {
                mask = frame % 2 == 0 ? PadButton1 : 0;
            } else {
                mask = LowFlyer(gameFrame++);
            }
            break;
        case Strategy::Monkey:
            mask = monkey.NextMask(game == nullptr);
            break;
        }
        input.Advance(mask);
        Platform::ClearBackBuffer();
        Framework::SceneBase* next = startsGame ? app.currentScene->StartGame() : app.currentScene->RunFrame(input);
        if (game != nullptr && game->launched) {
            Look(*game, mapShown, tally);
            tally.score = game->tally.score;
            tally.town = game->town;
            tally.frames += 1;
            if (game->finished) {
                ok = true;
                break;
            }
        }
        if (next == nullptr) break;
        app.HandOverScene(next);
        Platform::PresentFrame();
        app.frameCounter += 1;
    }
    delete app.currentScene;
    app.currentScene = nullptr;
    Platform::PlatformEnd();
    return ok;
}

int Percent(int part, int whole) { return whole > 0 ? (100 * part + whole / 2) / whole : 100; }

}  // namespace

int main(int argc, char** argv) {
    std::string buildDir = ".";
    std::string scriptPath;
    bool mapShown = true;
    std::string player = "monkey";
    Showing showing;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--build") == 0 && i + 1 < argc) buildDir = argv[++i];
        else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) scriptPath = argv[++i];
        else if (std::strcmp(argv[i], "--player") == 0 && i + 1 < argc) player = argv[++i];
        else if (std::strcmp(argv[i], "--no-map") == 0) mapShown = false;
        else if (std::strcmp(argv[i], "--view") == 0 && i + 1 < argc) {
            if (!Platform::ParseViewSize(argv[++i], showing.viewWidth, showing.viewHeight)) {
                std::fprintf(stderr, "hit_visibility: --view needs WIDTHxHEIGHT, not '%s'\n", argv[i]);
                return 1;
            }
        } else if (std::strcmp(argv[i], "--camera") == 0 && i + 1 < argc) {
            const std::string camera = argv[++i];
            if (camera != "lead" && camera != "centred") {
                std::fprintf(stderr, "hit_visibility: --camera needs lead or centred, not '%s'\n", camera.c_str());
                return 1;
            }
            showing.leadCamera = camera == "lead";
        } else if (std::strcmp(argv[i], "--town") == 0 && i + 1 < argc) {
            const int town = std::atoi(argv[++i]);
            if (!Framework::IsTown(town)) {
                std::fprintf(stderr, "hit_visibility: --town needs a town from 1 to %d, not '%s'\n",
                             Framework::TownCount(), argv[i]);
                return 1;
            }
            showing.town = town;
        }
    }
    showing.mapShown = mapShown;
    App::InputScript script;
    std::string error;
    if (!scriptPath.empty() && !script.Load(scriptPath, error)) {
        std::fprintf(stderr, "hit_visibility: %s\n", error.c_str());
        return 1;
    }
    if (::chdir(buildDir.c_str()) != 0) {
        std::fprintf(stderr, "hit_visibility: cannot work in %s\n", buildDir.c_str());
        return 1;
    }
    Strategy strategy = Strategy::Monkey;
    const char* name = "random (--monkey)";
    if (player == "script") {
        strategy = Strategy::Script;
        name = "input script";
    } else if (player == "low") {
        strategy = Strategy::LowFlyer;
        name = "low flyer";
    }
    Tally tally;
    const bool finished = Play(strategy, script, showing, tally);
    std::printf("town %d  ", tally.town);
    std::printf("%-18s map %-3s frames %5d score %5d | hits %4d: in view %3d%%, seen %3d%% | scoring hits %4d: "
                "in view %3d%%, seen %3d%%%s\n",
                name, mapShown ? "on" : "off", tally.frames, tally.score, tally.hits, Percent(tally.inView, tally.hits),
                Percent(tally.seen, tally.hits), tally.scoring, Percent(tally.scoringInView, tally.scoring),
                Percent(tally.scoringSeen, tally.scoring), finished ? "" : "  (game not finished)");
    const int status = tally.seen == tally.hits ? 0 : 2;
    return status;
}
