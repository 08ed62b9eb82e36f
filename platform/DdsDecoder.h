#pragma once
// DirectDraw Surface pictures: the top level of uncompressed 24/32-bit RGB(A) with channel
// masks, and of the block-compressed DXT1, DXT3 and DXT5 formats.
#include "platform/ImageDecode.h"

namespace Platform {

bool HasDdsMagic(const std::uint8_t* data, std::size_t size);
bool DecodeDds(const std::uint8_t* data, std::size_t size, DecodedImage& out);

}  // namespace Platform
