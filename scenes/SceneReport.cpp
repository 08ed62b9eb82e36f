// Placeholder until the scenes exist: reports no scene. Replaced by the scenes' own report.
#include "scenes/SceneReport.h"

namespace Scene {
SceneReport DescribeScene(const Framework::SceneBase*) { return SceneReport{}; }
}  // namespace Scene
