#pragma once
// A score as players read it: digits grouped by three with commas ("7,450"), into a buffer the
// caller holds, so that drawing during play allocates nothing.
#include <cstddef>

namespace Framework {

// Writes `value` grouped into `out` (always terminated; cut short when `size` is too small).
void FormatScore(int value, char* out, std::size_t size);

}  // namespace Framework
