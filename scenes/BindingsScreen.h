#pragma once
// The keys and controller list of the options screen: each action with its keys and pad input.
// Choosing one waits for the new key or pad button (Escape cancels); two actions sharing an input
// are both marked; the defaults come back with one entry. Every change applies to live input at
// once and is kept in the player's settings file.
#include "framework/KeyBindings.h"
#include "framework/SceneContext.h"
#include "framework/SceneOverlay.h"

namespace Scene {

class BindingsScreen final : public Framework::SceneOverlay {
public:
    // The bindings it shows and changes are the context's settings'.
    explicit BindingsScreen(const Framework::SceneContext& handed = {}) : context(handed) {}
    bool Update(const Framework::ButtonState* buttons, const Platform::PointerState& pointer) override;
    void Draw() const override;

    static constexpr int ResetRow = 8;  // after the actions (Framework::BindableCount)
    static constexpr int BackRow = 9;
    static constexpr int RowCount = 10;
    // Where a row is drawn (for the mouse and for tests): its text's top and the panel's sides.
    static int RowTop(int row);
    static constexpr int Left = 112;
    static constexpr int Width = 800;

    int current = 0;          // the selected row
    bool capturing = false;   // waiting for the new key or pad button of the current action

private:
    void Choose(int row);
    void Capture(const Platform::PointerState& pointer);
    void Kept(const Framework::KeyBindings& before);  // what changed from `before`, written to the player's settings
    int RowAt(int x, int y) const;  // -1: none

    Framework::SceneContext context;
    bool waitForRelease = false;  // capture starts once every key and pad input is up
    bool settling = false;        // after a capture, the menu ignores buttons until all are up
    bool reservedTried = false;   // a key with a fixed use was pressed during the capture
};

}  // namespace Scene
