#pragma once
// A mock 1024 x 768 game screen built from the finished pictures, to judge that the
// backdrop, tiles and sprites belong together. Only written in preview mode.
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"

namespace ImageGen {

// With the first town's backdrop and tiles unless others are named.
Canvas ComposeMockGameplay(const std::vector<std::pair<std::string, Canvas>>& pictures,
                           const std::string& background = "background", const std::string& mapchip = "mapchip");

}  // namespace ImageGen
