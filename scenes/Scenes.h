#pragma once
// Factories of the three scenes, so the framework can start the first one.
namespace Framework { class SceneBase; class SceneOverlay; }

namespace Scene {
// Each scene is handed the context it may use (without one: no records, no demonstration).
Framework::SceneBase* CreateLoadResource(const Framework::SceneContext& context = {});  // null if the allocation fails
Framework::SceneBase* CreateTitle(const Framework::SceneContext& context = {});
Framework::SceneBase* CreateGamePlay(const Framework::SceneContext& context = {});
Framework::SceneOverlay* CreateOptionsScreen(const Framework::SceneContext& context = {});  // null if the allocation fails
}  // namespace Scene
