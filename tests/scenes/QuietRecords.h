#pragma once
// Player records that keep nothing and answer "none" to everything: a base for the scene tests'
// records, each overriding only what it watches or answers.
#include "framework/PlayerRecords.h"

namespace SceneTests {

class QuietRecords : public Framework::PlayerRecords {
public:
    void GameCreated() override {}
    int GameFinished(const Framework::GameResult&) override { return 0; }
    bool Keeps() const override { return false; }
    bool HasBestScore() const override { return false; }
    int BestScore() const override { return 0; }
    bool HasLastScore() const override { return false; }
    int LastScore() const override { return 0; }
    const Framework::DemoRun* Demo() override { return nullptr; }
};

}  // namespace SceneTests
