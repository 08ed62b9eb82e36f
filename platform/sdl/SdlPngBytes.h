#pragma once
// A surface encoded as PNG in memory, so that the file is written (and checked) by the
// program's one writer of output files rather than by the image library.
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace Platform {

// False (with SDL's error set) when the surface cannot be encoded.
bool EncodePng(SDL_Surface* surface, std::vector<std::uint8_t>& bytes);

}  // namespace Platform
