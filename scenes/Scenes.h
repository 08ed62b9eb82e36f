#pragma once
// Factories of the three scenes, so the framework can start the first one.
namespace Framework { class SceneBase; class SceneOverlay; }

namespace Scene {
Framework::SceneBase* CreateLoadResource();  // null if the allocation fails
Framework::SceneBase* CreateTitle();
Framework::SceneBase* CreateGamePlay();
Framework::SceneOverlay* CreateOptionsScreen();  // null if the allocation fails
}  // namespace Scene
