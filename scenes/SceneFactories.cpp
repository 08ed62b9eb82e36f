// Factories of the title and gameplay scenes (the loading scene's lives beside it).
#include <new>

#include "scenes/GamePlay.h"
#include "scenes/Scenes.h"
#include "scenes/Title.h"

namespace Scene {

// Null when the scene cannot be allocated; the main loop then ends.
Framework::SceneBase* CreateTitle(const Framework::SceneContext& context) {
    try {
        return new Title(context);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Framework::SceneBase* CreateTitleToPlayAgain(const Framework::SceneContext& context) {
    try {
        Title* title = new Title(context);
        title->playAgain = true;
        return title;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Framework::SceneBase* CreateGamePlay(const Framework::SceneContext& context) {
    try {
        return new GamePlay(false, context);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace Scene
