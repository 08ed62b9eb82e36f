#pragma once
// The title screen: the title picture and the menu PLAY / EXIT over the title music.
// PLAY fades out into a new game; EXIT fades out and ends the program.
#include <memory>

#include "framework/SceneBase.h"
#include "framework/ScrollMenu.h"

namespace Scene {

class Title : public Framework::SceneBase {
public:
    Title();   // starts the title music and builds the menu
    ~Title() override;  // stops the music
    Title(const Title&) = delete;
    Title& operator=(const Title&) = delete;

    void Draw() override;
    Framework::SceneBase* Update() override;

    std::unique_ptr<Framework::ScrollMenu> menu;

private:
    void ReadInput();
};

}  // namespace Scene
