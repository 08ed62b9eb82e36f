#pragma once
// A scene's fade from black and back: one step per frame, held within 0..FadeVisible.
#include "framework/SceneBase.h"

namespace Framework {

inline int ClampFade(int level) {
    if (level < 0) return 0;
    if (level > FadeVisible) return FadeVisible;
    return level;
}

// The next frame's fade level: down by outStep while the scene is leaving, else up by inStep.
inline int StepFade(int level, bool leaving, int inStep, int outStep) {
    return ClampFade(leaving ? level - outStep : level + inStep);
}

}  // namespace Framework
