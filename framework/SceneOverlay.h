#pragma once
// A screen opened over a scene (the options) that takes player 1's live input while it is open.
// The scene under it goes on with no buttons pressed, and a recording of the run holds none
// for those frames, so the run replays the same without the overlay.
#include "framework/InputControl.h"
#include "platform/Platform.h"

namespace Framework {

class SceneOverlay {
public:
    virtual ~SceneOverlay() = default;
    // One frame of the overlay's own input; false once it has closed.
    virtual bool Update(const ButtonState* buttons, const Platform::PointerState& pointer) = 0;
    virtual void Draw() const = 0;
};

}  // namespace Framework
