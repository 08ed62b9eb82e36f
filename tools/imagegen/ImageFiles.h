#pragma once
// Writing pictures: the game's 24-bit BMP files and PNG copies for looking at the art.
#include <string>

#include "Canvas.h"

namespace ImageGen {

// 24-bit uncompressed BMP (BITMAPINFOHEADER), bottom-up rows padded to 4 bytes.
bool WriteBmp(const std::string& path, const Canvas& canvas);
// Truecolour PNG, unfiltered rows packed by zlib (its CRC-32 for the chunks).
bool WritePng(const std::string& path, const Canvas& canvas);

}  // namespace ImageGen
