#pragma once
// Shared set-up of the entity tests: the recording backend, a seeded generator, the first input
// control under the test's hand, and known handles for every picture and sound the entities use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Recording.h"
#include "world/Stage.h"
#include "world/WorldContext.h"

namespace EntityTests {

// Handles the tests recognise in the recorded calls.
constexpr int SnowImage = 200;
constexpr int Player1Image = 210;  // + cell
constexpr int Player2Image = 220;
constexpr int BulletImage = 300;
constexpr int BlastImage = 400;
constexpr int PersonImage = 500;
constexpr int Bom27Sound = 101;
constexpr int Bell02Sound = 102;
constexpr int Swing32Sound = 103;

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UseBackend(Platform::BackendKind::Recording);
        Platform::Recording::Reset();
        Platform::PlatformInit();
        Platform::SeedRandom(1);

        theApp->seEnabled = true;
        theApp->seVolume = 200;
        Game::Context = {};  // no screen, debug off, frame 0

        namespace Rc = Framework::Rc;
        Rc::snow[0].handle = SnowImage;
        for (int i = 0; i < 2; ++i) {
            Rc::player1[i].handle = Player1Image + i;
            Rc::player2[i].handle = Player2Image + i;
        }
        for (int i = 0; i < 8; ++i) {
            Rc::bullet[i].handle = BulletImage + i;
            Rc::blast[i].handle = BlastImage + i;
            Rc::person[i].handle = PersonImage + i;
        }
        Rc::bom27_a = {Bom27Sound, Rc::SoundSampled};
        Rc::bell02 = {Bell02Sound, Rc::SoundSampled};
        Rc::swing32 = {Swing32Sound, Rc::SoundSampled};

        Game::ScrollOffset = {0, 0};
        Platform::Recording::ClearCalls();
    }

    void TearDown() override {
        Platform::PlatformEnd();
    }

    Framework::ButtonState& Button(Framework::ButtonIndex index) { return control.buttons[index]; }

    // Sets one button: held or just pressed, or up.
    void Hold(Framework::ButtonIndex index) { Button(index) = {true, Framework::Held, 2, 0}; }
    void Press(Framework::ButtonIndex index) { Button(index) = {true, Framework::JustPressed, 1, 0}; }
    void ReleaseAll() {
        for (Framework::ButtonState& state : control.buttons) state = {};
    }

    static int TimesPlayed(int soundHandle) {
        int count = 0;
        for (const auto& call : Platform::Recording::CallsNamed("PlaySoundHandle")) {
            if (call.ints.at(0) == soundHandle) ++count;
        }
        return count;
    }

    // The recorded calls of the given operations, in order.
    static std::vector<Platform::Recording::Call> CallsOf(const std::vector<std::string>& ops) {
        std::vector<Platform::Recording::Call> result;
        for (const auto& call : Platform::Recording::Calls()) {
            for (const std::string& op : ops) {
                if (call.op == op) result.push_back(call);
            }
        }
        return result;
    }

    // A seed whose generator, right after seeding, passes `wanted`.
    template <typename Predicate>
    static std::uint64_t FindSeed(Predicate wanted) {
        for (std::uint64_t seed = 1; seed < 1000000; ++seed) {
            Platform::SeedRandom(seed);
            if (wanted()) {
                Platform::SeedRandom(seed);
                return seed;
            }
        }
        ADD_FAILURE() << "no seed found";
        return 0;
    }

    Framework::InputControl control;  // the buttons a test steers the sleigh with
};

}  // namespace EntityTests
