#pragma once
// One frame of a scene: input, Update, Draw, fade overlay, frame count.

namespace Framework {

inline constexpr int FadeVisible = 255;  // fadeLevel of a scene shown in full

class SceneBase {
public:
    SceneBase() = default;
    virtual ~SceneBase() = default;
    // The scene to run next frame: this, a new scene (the caller takes ownership) or null (quit).
    virtual SceneBase* RunFrame();
    virtual void Enter() {}
    virtual void Draw() {}
    virtual SceneBase* Update() { return this; }

    int frameCount = 0;
    int fadeLevel = 0;  // 0 black .. FadeVisible
    bool leaving = false;
};

}  // namespace Framework
