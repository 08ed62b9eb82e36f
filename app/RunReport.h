#pragma once
// The JSON summary written by --report when the program ends.
#include <string>

#include "scenes/SceneReport.h"

namespace App {

// One JSON object: frames, scene, exitCode and, for a gameplay scene, the game's figures.
std::string FormatRunReport(int frames, const Scene::SceneReport& scene, int exitCode);

}  // namespace App
