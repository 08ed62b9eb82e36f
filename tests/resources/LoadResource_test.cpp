// The loading screen frame by frame: fade, one table row per frame, progress, errors, hand-over.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/InputSource.h"
#include "framework/resources/RcLoader.h"
#include "framework/resources/ResourceTables.h"
#include "resources/ResourceFixtures.h"
#include "scenes/LoadResource.h"
#include "scenes/Scenes.h"
#include "support/LocaleScope.h"

namespace {

using namespace ResourceFixtures;
using Framework::Rc::RcLoader;

// Every file of the shipped tables, each picture exactly as large as its grid.
void WriteShippedResources(const ScratchDirectory& dir, const std::string& leaveOut = "") {
    // leaveOut is compared with the whole relative name, folder and extension included, such as
    // "image/title.bmp"; the default empty string equals none of them, so every file is written.
    for (const auto& row : Framework::Rc::ImageTable) {
        const std::string name = std::string("image/") + row.baseName + ".bmp";
        if (name != leaveOut) dir.Write(name, MakeBmp(row.columns * row.cellWidth, row.rows * row.cellHeight, 0x3366CC));
    }
    for (const auto& row : Framework::Rc::SoundEffectTable) {
        const std::string name = std::string("sound/") + row.baseName + ".wav";
        if (name != leaveOut) dir.Write(name, MakeWav());
    }
    // Music shares the sound folder with the effects, so only the extension tells the two kinds of
    // file apart there.
    for (const auto& row : Framework::Rc::MusicTable) {
        const std::string name = std::string("sound/") + row.baseName + ".mid";
        if (name != leaveOut) dir.Write(name, MakeMidi());
    }
}

// Base names of the resources the platform was asked to load since the calls were cleared.
std::set<std::string> LoadedNames() {
    // A set keeps neither order nor repeats: a resource asked for twice under one base name counts
    // once.
    std::set<std::string> names;
    for (const auto& call : Platform::Recording::Calls()) {
        if (call.op != "LoadImageGrid" && call.op != "LoadSoundEffect" && call.op != "LoadMusicMem") continue;
        const std::string& path = call.text;
        // Without a slash rfind gives npos, and adding one wraps it to 0, so a bare file name is
        // taken from its start.
        const std::size_t slash = path.rfind('/') + 1;
        // For "sound/bell02.wav" slash is 6 and the dot is at 12, so six characters are kept:
        // "bell02".
        names.insert(path.substr(slash, path.rfind('.') - slash));
    }
    return names;
}

// Runs the loading scene by hand, one frame per call, against the recording platform. The loader
// and theApp outlive a single test, so SetUp puts both into a known state before a scene is made.
class LoadResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartRecording();
        // The loader is a single shared instance; emptying its tables here keeps the rows and
        // counters of an earlier test out of this one.
        ResetLoader(nullptr, 0, nullptr, 0, nullptr, 0);
        savedHalfDraw = theApp->halfDraw;
        theApp->halfDraw = false;
        theApp->running = true;
        theApp->screenWidth = 1024;
        theApp->screenHeight = 768;
    }
    // The error tests leave running false and a failure status behind; both are set back so that
    // the next test does not start from a stopped program.
    void TearDown() override {
        theApp->halfDraw = savedHalfDraw;
        theApp->running = true;
        theApp->exitStatus = 0;
    }

    // One frame as the main loop runs it; a new scene returned is kept so the test owns it.
    Framework::SceneBase* Frame() {
        // Cleared before the frame runs, so whatever a test reads after Frame() belongs to that
        // frame alone. A test that looks for a call across several frames has to gather it as it
        // goes.
        Platform::Recording::ClearCalls();
        input.Advance(Framework::DeviceInput{}.FrameMask(*theApp));
        Framework::SceneBase* next = scene->RunFrame(input);
        // The scene returns itself while it wants to go on. Storing that same pointer in successor
        // would give it two owners and delete it twice.
        if (next != scene.get()) successor.reset(next);
        return next;
    }

    ScratchDirectory dir;
    Framework::InputControl input;
    bool savedHalfDraw = false;
    // Declared after dir and input, so both scenes are destroyed before them.
    std::unique_ptr<Scene::LoadResource> scene;
    std::unique_ptr<Framework::SceneBase> successor;
};

TEST_F(LoadResourceTest, ConstructorHandsTheShippedTablesToTheLoader) {
    // The factory's result is cast to the concrete type because the tests read its own fields,
    // such as fadeLevel and progress; the pointer is owned from here on.
    scene.reset(static_cast<Scene::LoadResource*>(Scene::CreateLoadResource()));
    ASSERT_NE(scene, nullptr);
    const RcLoader& loader = RcLoader::GetInstance();
    // These compare addresses: the loader has to point at the shipped tables themselves, not at
    // equal rows elsewhere.
    EXPECT_EQ(loader.imageTable, Framework::Rc::ImageTable);
    EXPECT_EQ(loader.soundTable, Framework::Rc::SoundEffectTable);
    EXPECT_EQ(loader.musicTable, Framework::Rc::MusicTable);
    // Together 9 + 5 + 2 = 16 rows, the number the percentages in the frame table below are worked
    // out from.
    EXPECT_EQ(loader.imageCount, 9);
    EXPECT_EQ(loader.soundCount, 5);
    EXPECT_EQ(loader.musicCount, 2);
    EXPECT_EQ(scene->fadeLevel, 0);
    EXPECT_EQ(scene->progress, 0);
    EXPECT_FALSE(scene->leaving);
}

// Four frames fade in, then music, sounds and pictures load in that order, one row per frame.
// Frames 7, 13 and 23, each just after a table's last row, load nothing. The last five fade out
// and hand over. A row added to a shipped table moves every later frame and changes the
// percentages.
TEST_F(LoadResourceTest, ShippedTablesTakeTwentyEightFramesToTheTitle) {
    struct Expected {
        int frame;
        const char* loads;  // base name loaded in this frame, "" for none
        // Values after the frame has run. Progress is loaded rows times 100 / 16, rounded down: 4
        // rows give 25, 7 rows give 43. Fade moves by 64 and is held within 0 to 255, so the
        // fourth step shows 255, not 256.
        int fade, music, sounds, images, progress;
        bool leaving;
    };
    const Expected frames[] = {
        {1, "", 64, 0, 0, 0, 0, false},           {2, "", 128, 0, 0, 0, 0, false},
        {3, "", 192, 0, 0, 0, 0, false},          {4, "", 255, 0, 0, 0, 0, false},
        {5, "morobito_l", 255, 1, 0, 0, 6, false}, {6, "jinglebells_l", 255, 2, 0, 0, 12, false},
        {7, "", 255, 2, 0, 0, 12, false},         {8, "bom27_a", 255, 2, 1, 0, 18, false},
        {9, "bell02", 255, 2, 2, 0, 25, false},   {10, "swing32", 255, 2, 3, 0, 31, false},
        {11, "cursor18", 255, 2, 4, 0, 37, false}, {12, "cursor33", 255, 2, 5, 0, 43, false},
        {13, "", 255, 2, 5, 0, 43, false},        {14, "background", 255, 2, 5, 1, 50, false},
        {15, "title", 255, 2, 5, 2, 56, false},   {16, "snow", 255, 2, 5, 3, 62, false},
        {17, "mapchip", 255, 2, 5, 4, 68, false}, {18, "player1", 255, 2, 5, 5, 75, false},
        {19, "player2", 255, 2, 5, 6, 81, false}, {20, "bullet", 255, 2, 5, 7, 87, false},
        {21, "blast", 255, 2, 5, 8, 93, false},   {22, "person", 255, 2, 5, 9, 100, false},
        {23, "", 255, 2, 5, 9, 100, false},       {24, "", 191, 2, 5, 9, 100, true},
        {25, "", 127, 2, 5, 9, 100, true},        {26, "", 63, 2, 5, 9, 100, true},
        {27, "", 0, 2, 5, 9, 100, true},          {28, "", 0, 2, 5, 9, 100, true},
    };
    WriteShippedResources(dir);
    scene.reset(static_cast<Scene::LoadResource*>(Scene::CreateLoadResource()));
    const RcLoader& loader = RcLoader::GetInstance();
    int previousProgress = 0;

    for (const Expected& want : frames) {
        SCOPED_TRACE("frame " + std::to_string(want.frame));
        Framework::SceneBase* next = Frame();
        const std::set<std::string> loaded = LoadedNames();
        // Comparing whole sets also catches a second resource loaded in the same frame, not just a
        // missing one.
        EXPECT_EQ(loaded, *want.loads == '\0' ? std::set<std::string>{} : std::set<std::string>{want.loads});
        EXPECT_EQ(scene->fadeLevel, want.fade);
        EXPECT_EQ(loader.nextMusic, want.music);
        EXPECT_EQ(loader.nextSound, want.sounds);
        EXPECT_EQ(loader.nextImage, want.images);
        EXPECT_EQ(scene->progress, want.progress);
        // With 16 rows a step is 6 or 7 points, which is 12 or 14 pixels at two pixels a point.
        EXPECT_LE(2 * (scene->progress - previousProgress), 16);  // the bar grows by 16 pixels at most
        EXPECT_EQ(scene->leaving, want.leaving);
        EXPECT_FALSE(loader.hasError);
        // The fade is already 0 in frame 27, yet the scene still returns itself; the next scene
        // comes one frame later.
        EXPECT_EQ(next == scene.get(), want.frame < 28);
        // Once the last picture is in, what loading freed goes back to the system, once.
        EXPECT_EQ(Platform::Recording::CallsNamed("ReturnFreedMemory").size(), want.frame == 23 ? 1u : 0u);
        previousProgress = scene->progress;
    }
    EXPECT_TRUE(scene->musicDone && scene->soundsDone && scene->imagesDone);
    EXPECT_NE(successor, nullptr);
    EXPECT_TRUE(theApp->running);
}

TEST_F(LoadResourceTest, EmptyTablesStillCountUpToAHundred) {
    scene.reset(static_cast<Scene::LoadResource*>(Scene::CreateLoadResource()));
    // Must follow the constructor, which fills the loader with the shipped tables; emptied
    // earlier, they would be back by the first frame.
    ResetLoader(nullptr, 0, nullptr, 0, nullptr, 0);
    // With no rows to count, progress climbs by 8 a frame, and the step from 96 stops at 100
    // instead of 104.
    const std::vector<int> expected = {8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 100, 100, 100, 100, 100};
    std::vector<int> shown;
    int leavingFrame = 0;
    Framework::SceneBase* next = scene.get();
    int frame = 0;
    // The limit of 40 ends the loop if the scene never hands over, so the test fails instead of
    // hanging.
    while (next == scene.get() && frame < 40) {
        next = Frame();
        ++frame;
        // The frame that hands over is not noted, which is why 18 frames give 17 values.
        if (next == scene.get()) shown.push_back(scene->progress);
        if (scene->leaving && leavingFrame == 0) leavingFrame = frame;
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(leavingFrame, 14);
    EXPECT_EQ(frame, 18);
    EXPECT_NE(successor, nullptr);
}

TEST_F(LoadResourceTest, DrawShowsThePercentageAndTheBar) {
    const unsigned white = Platform::MakeColor(255, 255, 255);
    const unsigned red = Platform::MakeColor(255, 0, 0);
    const unsigned green = Platform::MakeColor(0, 255, 0);
    scene.reset(static_cast<Scene::LoadResource*>(Scene::CreateLoadResource()));
    ResetLoader(nullptr, 0, nullptr, 0, nullptr, 0);
    // Set by hand, as no frame runs here: Draw is checked at full brightness, where its one blend
    // call is expected to be {0, 0}.
    scene->fadeLevel = 255;

    struct Case {
        int progress;
        const char* text;
        // The bar starts at x = 10 and grows two pixels per point: 6 gives 10 + 12 = 22, and 100
        // gives 210, the red bar's right edge.
        int greenRight;
    };
    for (const Case& c : {Case{6, "Now Loading...   6%", 22}, Case{43, "Now Loading...  43%", 96},
                          Case{100, "Now Loading... 100%", 210}}) {
        SCOPED_TRACE(c.progress);
        scene->progress = c.progress;
        Platform::Recording::ClearCalls();
        scene->Draw();

        const auto blends = Platform::Recording::CallsNamed("SetBlendMode");
        ASSERT_EQ(blends.size(), 1u);
        EXPECT_EQ(blends[0].ints, (std::vector<long long>{0, 0}));
        const auto texts = Platform::Recording::CallsNamed("DrawTextFormat");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].ints, (std::vector<long long>{10, 10, white}));
        const auto rects = Platform::Recording::CallsNamed("DrawRect");
        ASSERT_EQ(rects.size(), 2u);
        // Order matters: red is drawn first at full length and green over it, so red remains where
        // loading is still to come.
        EXPECT_EQ(rects[0].ints, (std::vector<long long>{10, 30, 210, 32, red, 1}));
        EXPECT_EQ(rects[1].ints, (std::vector<long long>{10, 30, c.greenRight, 32, green, 1}));
    }
}

TEST_F(LoadResourceTest, MissingFileStopsTheProgramWithItsName) {
    const TestSupport::LocaleScope locale("ja_JP.UTF-8");  // the original text
    struct Case {
        const char* leaveOut;
        // The frame in which the left-out file's turn comes in the 28-frame table above, for
        // example 11 for cursor18.
        int failingFrame;
        const char* shownName;
        bool picturesTried;
    };
    const Case cases[] = {
        {"sound/cursor18.wav", 11, "cursor18", false},
        {"sound/jinglebells_l.mid", 6, "jinglebells_l", false},
        {"image/title.bmp", 15, "title.img", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownName);
        // A fresh directory for each case, so a file left out now cannot be found among those
        // written for the case before.
        ScratchDirectory caseDir;
        WriteShippedResources(caseDir, c.leaveOut);
        ResetLoader(nullptr, 0, nullptr, 0, nullptr, 0);
        scene.reset(static_cast<Scene::LoadResource*>(Scene::CreateLoadResource()));
        // The case before stopped the program, so running has to be set again before the first
        // frame.
        theApp->running = true;
        bool pictureLoadSeen = false;

        for (int frame = 1; frame <= c.failingFrame; ++frame) {
            Frame();
            // Gathered frame by frame because Frame() clears the recorded calls. It stays false
            // when a sound or music file fails, since pictures are loaded last.
            pictureLoadSeen = pictureLoadSeen || !Platform::Recording::CallsNamed("LoadImageGrid").empty();
            const auto boxes = Platform::Recording::CallsNamed("ShowErrorBox");
            if (frame < c.failingFrame) {
                ASSERT_TRUE(boxes.empty()) << "frame " << frame;
                ASSERT_TRUE(theApp->running);
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u);
            // Recorded as "caption: text"; the platform shows the CR LF as one line break.
            EXPECT_EQ(boxes[0].text, std::string("Error: 以下のファイルを開けませんでした。\n-> ") + c.shownName);
            EXPECT_FALSE(theApp->running);
            EXPECT_EQ(theApp->exitStatus, Framework::FailureExitStatus);
            // Reset so that the next case sees its own failure status and not this one's.
            theApp->exitStatus = 0;
        }
        EXPECT_EQ(pictureLoadSeen, c.picturesTried);
        EXPECT_TRUE(RcLoader::GetInstance().hasError);
    }
}

// In English the box names every file the game looked for, as full paths in the data folder:
// a picture is looked for as .bmp first, then .img; a sound as .wav, .mp3, then .mid.
TEST_F(LoadResourceTest, MissingFileIsNamedByEveryPathLookedForInEnglish) {
    const TestSupport::LocaleScope locale(nullptr, nullptr, "en_GB.UTF-8");
    struct Case {
        const char* leaveOut;
        int failingFrame;
        std::vector<std::string> paths;  // under the data folder
    };
    const Case cases[] = {
        {"sound/cursor18.wav", 11,
         {"Resource/sound/cursor18.wav", "Resource/sound/cursor18.mp3", "Resource/sound/cursor18.mid"}},
        {"image/title.bmp", 15, {"Resource/image/title.bmp", "Resource/image/title.img"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaveOut);
        ScratchDirectory caseDir;
        // Read once the scratch directory exists, since the expected full paths are built on the
        // working directory of that moment.
        const std::string folder = std::filesystem::current_path().string();
        WriteShippedResources(caseDir, c.leaveOut);
        ResetLoader(nullptr, 0, nullptr, 0, nullptr, 0);
        scene.reset(static_cast<Scene::LoadResource*>(Scene::CreateLoadResource()));
        theApp->running = true;
        // Only the failing frame's calls are left after this loop, so the single box counted below
        // was shown in that very frame.
        for (int frame = 1; frame <= c.failingFrame; ++frame) Frame();
        const auto boxes = Platform::Recording::CallsNamed("ShowErrorBox");
        ASSERT_EQ(boxes.size(), 1u);
        std::string expected = "Error: A game data file is missing or damaged; the game looked for:\n";
        for (const std::string& path : c.paths) expected += "-> " + folder + "/" + path + "\n";
        // Only the start is compared word for word; of the advice that follows, the test asks just
        // that it mentions the option.
        EXPECT_EQ(boxes[0].text.substr(0, expected.size()), expected);
        EXPECT_NE(boxes[0].text.find("--data-dir"), std::string::npos);
        EXPECT_FALSE(theApp->running);
        EXPECT_EQ(theApp->exitStatus, Framework::FailureExitStatus);
        theApp->exitStatus = 0;
    }
}

}  // namespace
