#pragma once
// The game's winter-night palette: every painted pixel comes from here (gradients dither
// between neighbours instead of mixing new colours). The snow flake and the blast glow are
// the only pictures with smooth ramps, because they are drawn with additive blending.
#include "Canvas.h"

namespace ImageGen::Pal {

// night
constexpr Rgb Night0 = Hex(0x0b1026), Night1 = Hex(0x141d3f), Night2 = Hex(0x1f2d5c), Night3 = Hex(0x2e4380),
              Night4 = Hex(0x4a64a8);
// snow and ice
constexpr Rgb Snow0 = Hex(0xffffff), Snow1 = Hex(0xe8f0ff), Snow2 = Hex(0xc4d4f0), Snow3 = Hex(0x8fa6cc);
// warm light
constexpr Rgb Warm0 = Hex(0xfff3b0), Warm1 = Hex(0xffd45c), Warm2 = Hex(0xf0a030), Warm3 = Hex(0xb86a1c);
// wood, brick, earth
constexpr Rgb Wood0 = Hex(0x8f5a3a), Wood1 = Hex(0x6b3f2a), Wood2 = Hex(0x4a2a1e), Wood3 = Hex(0x2a1812);
// reds
constexpr Rgb Red0 = Hex(0xff4040), Red1 = Hex(0xd01c2c), Red2 = Hex(0x8c1020);
// greens
constexpr Rgb Green0 = Hex(0x3fae5a), Green1 = Hex(0x1f7a3c), Green2 = Hex(0x0f4a26);
// skin and hair
constexpr Rgb Skin0 = Hex(0xffd1a8), Skin1 = Hex(0xe0a070), Hair0 = Hex(0x5a3a22), Hair1 = Hex(0xe8c060);
// outline
constexpr Rgb Outline = Hex(0x0a0a14);
constexpr Rgb Black = Hex(0x000000);  // the additive pictures' "adds nothing"

}  // namespace ImageGen::Pal
