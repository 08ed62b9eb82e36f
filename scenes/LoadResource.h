#pragma once
// The first screen: fades in, loads every resource one table row per frame behind a progress
// bar, names the file that could not be opened, and hands over to the title.
#include "framework/SceneBase.h"

namespace Scene {

class LoadResource : public Framework::SceneBase {
public:
    explicit LoadResource(const Framework::SceneContext& context = {});  // also hands the resource tables to the loader
    void Draw() override;
    Framework::SceneBase* Update() override;

    bool imagesDone = false;
    bool soundsDone = false;
    bool musicDone = false;
    int progress = 0;  // percentage shown, 0..100

private:
    void LoadOneStep();
    void ReportLoadError();
    void AdvanceProgress();
};

}  // namespace Scene
