#pragma once
// The options screen, over the title or the paused game: music and effects volume (heard as
// they change), full screen or window, how the picture is scaled, the town map while playing,
// the keys and controller (their own list), how much of the town a game shows (as much as the
// window holds, or the classic picture) and where its camera keeps the sleigh. Every change applies at once and is kept in the
// player's settings file.
#include <memory>

#include "framework/SceneContext.h"
#include "framework/SceneOverlay.h"
#include "scenes/BindingsScreen.h"

namespace Scene {

enum class OptionEntry { MusicVolume, EffectsVolume, FullScreen, Scaling, TownMap, Keys, View, Camera, Back, Count };

class OptionsScreen final : public Framework::SceneOverlay {
public:
    // The settings it shows and changes are the context's.
    explicit OptionsScreen(const Framework::SceneContext& handed = {}) : context(handed) {}
    bool Update(const Framework::ButtonState* buttons, const Platform::PointerState& pointer) override;
    void Draw() const override;

    int current = 0;  // the selected entry

private:
    void Change(OptionEntry entry, int direction);  // -1 / +1 along the entry's values
    int EntryAt(int x, int y) const;                // -1: none

    Framework::SceneContext context;
    bool closed = false;
    std::unique_ptr<BindingsScreen> keys;  // open over the options while the player rebinds
};

}  // namespace Scene
