// Pictures drawn with smooth ramps: the snow flake (added to the screen, so black adds
// nothing and the bright middle glows; also the sleigh's red glow) and the explosion.
#include <algorithm>
#include <cmath>

#include "Palette.h"
#include "Painters.h"
#include "Random.h"

namespace ImageGen {

Canvas PaintSnow() {
    Canvas c(32, 32, Pal::Black);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double d = std::hypot(x - 15.5, y - 15.5) / 15.0;  // 0 centre .. 1 edge
            if (d >= 1.0) continue;
            double v = std::pow(1.0 - d, 1.8);                 // soft falloff to black
            if (d < 0.18) v = 1.0;                             // small bright core
            auto ch = [&](double k) { return static_cast<std::uint8_t>(std::clamp(v * k, 0.0, 255.0)); };
            c.Set(x, y, Rgb{ch(245), ch(250), ch(255)});       // slightly cool white
        }
    return c;
}

Canvas PaintBlast() {
    // Colours from hottest to coolest; a pixel's place on the ramp grows with its distance
    // from the centre and with the frame, so the ball swells, reddens and breaks into smoke.
    const Rgb ramp[] = {Pal::Snow0, Pal::Warm0, Pal::Warm1, Pal::Warm2, Pal::Red0,
                        Pal::Red1,  Pal::Red2,  Pal::Wood2, Pal::Wood3};
    const int rampSize = static_cast<int>(std::size(ramp));
    const double radius[8] = {6, 9, 11.5, 13, 14, 14.5, 15, 15};
    Canvas c(256, 32);
    Random rng(1207);
    double wobble[16];
    for (double& w : wobble) w = (rng.Below(100) - 50) / 100.0;
    for (int f = 0; f < 8; ++f) {
        const double r = radius[f];
        const double heat = f / 7.0;        // 0 fresh .. 1 fading
        const double hole = f >= 4 ? (f - 3) * 2.2 : 0.0;  // the middle burns out late
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                double dx = x - 15.5, dy = y - 15.5;
                double ang = std::atan2(dy, dx);
                double along = (ang + M_PI) / (2 * M_PI) * 16;  // smooth between 16 lobes
                int lobe = static_cast<int>(along) & 15;
                double mix = along - std::floor(along);
                double bump = wobble[lobe] * (1 - mix) + wobble[(lobe + 1) & 15] * mix;
                double edge = r * (1.0 + 0.16 * bump * (1 + f * 0.3));
                double d = std::hypot(dx, dy);
                if (d > edge || d < hole) continue;
                double t = d / edge * (1.0 + heat * 1.2) + heat * 2.4;  // ramp position 0..
                t += Canvas::DitherOn(x, y, 8) ? 0.35 : -0.35;
                int idx = static_cast<int>(t * 2.2);
                if (idx >= rampSize) continue;
                // Late frames thin out to drifting smoke puffs.
                if (f >= 6 && !Canvas::DitherOn(x + f, y, f == 6 ? 11 : 6)) continue;
                c.Set(f * 32 + x, y, ramp[std::max(idx, 0)]);
            }
        if (f < 5) c.OutlineBlock(f * 32, 0, 32, 32, Pal::Red2);  // the fading smoke has soft edges
    }
    return c;
}

}  // namespace ImageGen
