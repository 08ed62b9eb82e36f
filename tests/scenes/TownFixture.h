/*
 * Puts a table of two towns in place of the game's own for the length of each test and writes the
 * second town's level to disk, so that scenes can be run in either. A test makes a context with
 * InTown, runs a scene with it and asks DrewImage which pictures reached the screen. The table
 * points into arrays held by the fixture, so it has to be withdrawn before the fixture goes.
 */
#pragma once
// Scene tests with two towns: town 1 the small room of the other scene tests, town 2 a wider
// street of its own (Resource/level/02.fmf) with tiles and a backdrop of its own handles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/SceneContext.h"
#include "framework/Towns.h"
#include "scenes/SceneFixture.h"

namespace SceneTests {

constexpr int SecondTilesImage = 900;
constexpr int SecondBackdropImage = 950;

class TownGameTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (int i = 0; i < 256; ++i) secondTiles[i] = {SecondTilesImage + i, 32, 32};
        secondBackdrop[0] = {SecondBackdropImage, 512, 384};
        towns[0] = {1, "Resource/level/01.fmf", Framework::Rc::mapchip, Framework::Rc::background};
        towns[1] = {2, "Resource/level/02.fmf", secondTiles, secondBackdrop};
        Framework::UseTownsForTesting(towns, 2);
        WriteLevel("02.fmf", {
                                 "################",
                                 "#..............#",
                                 "#...........P..#",
                                 "#..............#",
                                 "#..............#",
                                 "################",
                             });
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the towns go first, then what the base set up.
        Framework::UseTownsForTesting(nullptr, 0);
        SceneTest::TearDown();
    }
    // Turns the text rows into the bytes of a level file and replaces any file of that name.
    // Resource/level must already exist under the working directory, as opening the stream creates
    // no folders.
    static void WriteLevel(const char* name, const std::vector<std::string>& rows) {
        const std::vector<std::uint8_t> bytes = TestSupport::FmfFromCodes(TestSupport::CodesOf(rows));
        std::ofstream out(std::filesystem::path("Resource") / "level" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Framework::SceneContext InTown(int town) {
        Framework::SceneContext context;
        context.game.town = town;
        return context;
    }
    static bool DrewImage(int handle) {
        for (const auto& call : Platform::Recording::CallsNamed("DrawImageRotated")) {
            // The handle is the third integer argument of the call; at() throws if a call has
            // fewer, which fails the test.
            if (call.ints.at(2) == handle) return true;
        }
        return false;
    }

    // Built with the fixture, before SetUp runs and adds 02.fmf.
    LevelFolder folder{SmallRoom()};
    Framework::Rc::ImageCell secondTiles[256];
    Framework::Rc::ImageCell secondBackdrop[1];
    Framework::Town towns[2];
};

}  // namespace SceneTests
