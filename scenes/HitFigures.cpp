#include "scenes/HitFigures.h"

#include "platform/Platform.h"
#include "scenes/PlayText.h"

namespace Scene {
namespace {

constexpr int RiseEveryFrames = 2;   // a figure climbs one pixel every two frames
constexpr int FigureAbove = 28;      // starts above the person's centre
constexpr int BonusLineBelow = 16;   // the bonus change sits under the points
constexpr int FadeFrom = 50;         // the last frames fade out

unsigned Colour(int r, int g, int b) { return Platform::MakeColor(r, g, b); }

}  // namespace

void HitFigures::Add(int worldX, int worldY, int points, int bonusChange) {
    Figure* slot = &figures_[0];
    for (Figure& figure : figures_) {
        if (!figure.active) {
            slot = &figure;
            break;
        }
        if (figure.age > slot->age) slot = &figure;
    }
    *slot = Figure{true, worldX, worldY - FigureAbove, points, bonusChange, 0};
}

void HitFigures::Step() {
    for (Figure& figure : figures_) {
        if (!figure.active) continue;
        figure.age += 1;
        if (figure.age >= Lifetime) figure.active = false;
    }
}

int HitFigures::ActiveCount() const {
    int count = 0;
    for (const Figure& figure : figures_) count += figure.active ? 1 : 0;
    return count;
}

void HitFigures::Draw(int scrollX, int scrollY) const {
    for (const Figure& figure : figures_) {
        if (!figure.active) continue;
        const int x = figure.x + scrollX - 12;
        int y = figure.y + scrollY - figure.age / RiseEveryFrames;
        if (figure.age > FadeFrom) {
            Platform::SetBlendMode(Platform::BlendAlpha, 255 * (Lifetime - figure.age) / (Lifetime - FadeFrom));
        }
        if (figure.points > 0) {
            SayF(x, y, Colour(255, 225, 40), "+%d", figure.points);
            y += BonusLineBelow;
        }
        if (figure.bonusChange != 0 || figure.points == 0) {
            const unsigned colour = figure.bonusChange > 0 ? Colour(110, 255, 140) : Colour(255, 110, 110);
            SayF(x, y, colour, "bonus %+d", figure.bonusChange);
        }
        Platform::SetBlendMode(Platform::BlendNone, 0);
    }
}

}  // namespace Scene
