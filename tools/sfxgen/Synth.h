#pragma once
// Renders a recipe to 16-bit mono samples: layers mixed, normalised to the recipe's loudness,
// kept under its peak limit, with short fades at both ends.
#include <cstdint>
#include <vector>

#include "SfxRecipe.h"

namespace SfxGen {

constexpr int SampleRate = 44100;

// Figures of the rendered effect, in dBFS (0 = full scale).
struct RenderStats {
    double peakDb = -200.0;
    double loudestWindowDb = -200.0;  // RMS of the loudest 50 ms window
};

std::vector<std::int16_t> Render(const Recipe& recipe, RenderStats* stats = nullptr);

}  // namespace SfxGen
