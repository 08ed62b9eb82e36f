#pragma once
// An application of its own per test (made current through theApp), the recording backend,
// and a scene whose behaviour each test writes in a few lines.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/SceneBase.h"
#include "platform/Platform.h"
#include "platform/Recording.h"

namespace FrameworkFixtures {

// A fresh application; theApp points at it while it lives.
class TestApp : public Framework::Application {
public:
    TestApp() : previous_(theApp) { theApp = this; }
    ~TestApp() override { theApp = previous_; }

private:
    Framework::Application* previous_;
};

// Records what happens to it in a shared log; Update runs the test's function.
class ProbeScene : public Framework::SceneBase {
public:
    ProbeScene(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    ~ProbeScene() override { log_.push_back(name_ + ".destroyed"); }

    void Enter() override { log_.push_back(name_ + ".Enter"); }
    void Draw() override {
        log_.push_back(name_ + ".Draw");
        drawnFrameCounts.push_back(frameCount);
        Platform::DrawCircleShape(0, 0, 1, 0, true);  // a marker in the recorded calls
    }
    Framework::SceneBase* Update() override {
        log_.push_back(name_ + ".Update");
        updateFrameCounts.push_back(frameCount);
        return onUpdate ? onUpdate(*this) : this;
    }

    std::function<Framework::SceneBase*(ProbeScene&)> onUpdate;
    std::vector<int> updateFrameCounts;  // frameCount seen by each Update
    std::vector<int> drawnFrameCounts;   // frameCount seen by each Draw

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Every test starts from a clean recording backend and an application of its own whose
// settings file does not exist (defaults), named after the test so tests never share files.
class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UseBackend(Platform::BackendKind::Recording);
        Platform::Recording::Reset();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("fwtest_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        std::snprintf(app.appName, sizeof app.appName, "%s", name.c_str());
    }

    // The names of the recorded calls, in order.
    static std::vector<std::string> CallNames() {
        std::vector<std::string> names;
        for (const Platform::Recording::Call& call : Platform::Recording::Calls()) names.push_back(call.op);
        return names;
    }

    TestApp app;
};

}  // namespace FrameworkFixtures
