#pragma once
// Shared set-up of the scene tests: the recording backend, the application's screen and sound
// settings, player 1's buttons under the test's hand (through the recorded pad mask), known
// handles for every picture and sound the scenes use, and a scratch working directory holding
// Resource/level/01.fmf built from text rows, since the gameplay scene loads its level by path.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/InputSource.h"
#include "framework/SceneBase.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Recording.h"
#include "support/TestMap.h"
#include "world/Stage.h"

namespace SceneTests {

// Handles the tests recognise in the recorded calls.
constexpr int TitleImage = 600;
constexpr int BackgroundImage = 601;
constexpr int MapchipImage = 700;
constexpr int Bom27Sound = 101;
constexpr int Bell02Sound = 102;
constexpr int Swing32Sound = 103;
constexpr int Cursor18Sound = 118;
constexpr int Cursor33Sound = 133;
constexpr int TitleMusic = 51;
constexpr int GameMusic = 52;

// Pad mask bits of player 1.
constexpr int PadDown = 0x1;
constexpr int PadLeft = 0x2;
constexpr int PadRight = 0x4;
constexpr int PadUp = 0x8;
constexpr int PadButton1 = 0x10;
constexpr int PadButton2 = 0x20;

// A fresh folder made the working directory for its lifetime, with the level file in it when
// rows are given.
class LevelFolder {
public:
    explicit LevelFolder(const std::vector<std::string>& rows = {}) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "tinselwick-scenes-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        folder = pattern;
        if (!rows.empty()) {
            fs::create_directories(folder / "Resource" / "level");
            const std::vector<std::uint8_t> bytes = TestSupport::FmfFromCodes(TestSupport::CodesOf(rows));
            std::ofstream out(folder / "Resource" / "level" / "01.fmf", std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        previous = fs::current_path();
        fs::current_path(folder);
    }
    ~LevelFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;

private:
    std::filesystem::path folder;
    std::filesystem::path previous;
};

// A walled room of 10 x 8 tiles (320 x 256 pixels) with the sleigh's start at tile (3, 2),
// pixel (112, 80), and no doors.
inline std::vector<std::string> SmallRoom() {
    return {
        "##########",
        "#........#",
        "#..P.....#",
        "#........#",
        "#........#",
        "#........#",
        "#........#",
        "##########",
    };
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UseBackend(Platform::BackendKind::Recording);
        Platform::Recording::Reset();
        Platform::PlatformInit();
        Platform::SeedRandom(1);
        Platform::SetDefaultFontSize(16);

        saved = Saved{theApp->screenWidth, theApp->screenHeight, theApp->running,
                      theApp->frameCounter, theApp->bgmEnabled, theApp->seEnabled, theApp->bgmVolume,
                      theApp->seVolume};
        theApp->screenWidth = 1024;
        theApp->screenHeight = 768;
        theApp->bgmEnabled = true;
        theApp->seEnabled = true;
        theApp->bgmVolume = 200;
        theApp->seVolume = 150;
        theApp->halfDraw = false;
        theApp->drawEnabled = true;
        theApp->showInfo = false;
        theApp->leadCamera = false;  // the centred camera, unless a test chooses the leading one
        theApp->running = true;
        theApp->frameCounter = 0;

        namespace Rc = Framework::Rc;
        Rc::title[0] = {TitleImage, 512, 384};
        Rc::background[0] = {BackgroundImage, 512, 384};
        Rc::mapchip[0] = {MapchipImage, 32, 32};
        Rc::bom27_a = {Bom27Sound, Rc::SoundSampled};
        Rc::bell02 = {Bell02Sound, Rc::SoundSampled};
        Rc::swing32 = {Swing32Sound, Rc::SoundSampled};
        Rc::cursor18 = {Cursor18Sound, Rc::SoundSampled};
        Rc::cursor33 = {Cursor33Sound, Rc::SoundSampled};
        Rc::morobito_l = {TitleMusic, Rc::SoundMidi};
        Rc::jinglebells_l = {GameMusic, Rc::SoundMidi};
        Framework::currentBgm = Rc::SoundHandle{};

        savedStage = Game::CurrentStage;
        Platform::Recording::ClearCalls();
    }

    void TearDown() override {
        Game::CurrentStage = savedStage;
        Framework::currentBgm = Framework::Rc::SoundHandle{};
        theApp->screenWidth = saved.screenWidth;
        theApp->screenHeight = saved.screenHeight;
        theApp->running = saved.running;
        theApp->exitStatus = 0;
        theApp->frameCounter = saved.frameCounter;
        theApp->bgmEnabled = saved.bgmEnabled;
        theApp->seEnabled = saved.seEnabled;
        theApp->bgmVolume = saved.bgmVolume;
        theApp->seVolume = saved.seVolume;
        theApp->leadCamera = true;
        Platform::PlatformEnd();
    }

    // One frame of the scene with player 1's pad mask, read from the devices as the main loop
    // reads them in live play; returns what RunFrame returned.
    Framework::SceneBase* Frame(Framework::SceneBase& scene, int mask = 0) {
        Platform::Recording::SetPadMask(0, mask);
        scene.PrepareLiveInput();
        control.Advance(scene.TakeLiveInput(Framework::DeviceInput{}.FrameMask(*theApp)));
        return scene.RunFrame(control);
    }

    Framework::ButtonState& Button(Framework::ButtonIndex index) { return control.buttons[index]; }

    static int TimesPlayed(int soundHandle) {
        int count = 0;
        for (const auto& call : Platform::Recording::CallsNamed("PlaySoundHandle")) {
            if (call.ints.at(0) == soundHandle) ++count;
        }
        return count;
    }

    static std::vector<Platform::Recording::Call> TextCalls(const std::string& op) {
        return Platform::Recording::CallsNamed(op);
    }

    // The filled rectangles drawn, as {x1, y1, x2, y2, colour}.
    static std::vector<std::vector<long long>> FilledRects() {
        std::vector<std::vector<long long>> rects;
        for (const auto& call : Platform::Recording::CallsNamed("DrawRect")) {
            if (call.ints.at(5) != 0) rects.push_back({call.ints[0], call.ints[1], call.ints[2], call.ints[3], call.ints[4]});
        }
        return rects;
    }

    static long long Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

    Framework::InputControl control;  // player 1's buttons as Frame last built them

private:
    // The application's fields the tests change, put back afterwards.
    struct Saved {
        int screenWidth, screenHeight;
        bool running;
        int frameCounter;
        bool bgmEnabled, seEnabled;
        int bgmVolume, seVolume;
    };
    Saved saved{};
    Game::Stage* savedStage = nullptr;
};

}  // namespace SceneTests
