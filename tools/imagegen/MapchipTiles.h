#pragma once
// Painting of the 32 x 32 map tiles, one function per tile code. Each paints into a fresh
// magenta tile. Solid tiles keep every opaque pixel inside their collision box.
#include "Canvas.h"

namespace ImageGen::Tiles {

constexpr int Size = 32;

// Shared surfaces and pieces.
void Brick(Canvas& t, int x, int y, int w, int h);
void Planks(Canvas& t, int x, int y, int w, int h);
void Plaster(Canvas& t, int x, int y, int w, int h);
void Stone(Canvas& t, int x, int y, int w, int h);       // cut stone blocks with outline
void SnowLayer(Canvas& t, int x, int y, int w, int depth);  // fresh snow lying on a surface
void LitWindow(Canvas& t, int x, int y, int w, int h);

// Solid tiles (16..34).
void SnowyGround(Canvas& t);         // 16
void GroundFill(Canvas& t);          // 24
void HangingSlab(Canvas& t, int k);  // 17..23: top (8-k)/8
void StandingStep(Canvas& t, int k); // 25..31: bottom (8-k)/8
void HalfPillar(Canvas& t, bool right);  // 32, 33
void OneWayLedge(Canvas& t);         // 34

// Decoration (1..15, 35..47), by code.
void Decoration(Canvas& t, int code);

}  // namespace ImageGen::Tiles
