#include "scenes/HitFigures.h"

#include <cstdio>

#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/PlayText.h"

namespace Scene {
namespace {

constexpr int RiseEveryFrames = 2;   // a figure climbs one pixel every two frames
constexpr int FigureAbove = 28;      // starts above the person's centre
constexpr int BonusLineBelow = 16;   // the bonus change sits under the points
constexpr int FadeFrom = 50;         // the last frames fade out
constexpr int CharWidth = 10;        // at least the widest figure or sign of the font
constexpr int MergeReach = 16;       // hits this close, in one frame and alike, share a figure
constexpr int StackGap = 2;
constexpr int ArrowSize = 6;
constexpr int EdgeMargin = 4;

unsigned Colour(int r, int g, int b) { return Platform::MakeColor(r, g, b); }

// Yellow, sky blue and orange stay apart for the common kinds of colour blindness too; the
// sign and the word say the rest.
unsigned PointsColour() { return Colour(255, 225, 40); }
unsigned BonusColour(int change) { return change > 0 ? Colour(120, 200, 255) : Colour(255, 150, 40); }

int Distance(int a, int b) { return a > b ? a - b : b - a; }

int Top(const HitFigures::Figure& figure) { return figure.y - figure.age / RiseEveryFrames; }

bool ShowsPoints(const HitFigures::Figure& figure) { return figure.points > 0; }
bool ShowsBonus(const HitFigures::Figure& figure) { return figure.bonusChange != 0 || figure.points == 0; }

int Digits(int value) {
    int digits = 1;
    for (int rest = value < 0 ? -value : value; rest >= 10; rest /= 10) digits += 1;
    return digits;
}

// The lines of a figure with their colours, drawn with their left edge at x.
void DrawLines(const HitFigures::Figure& figure, int x, int y) {
    char times[16] = "";
    if (figure.count > 1) std::snprintf(times, sizeof times, " x%d", figure.count);
    if (ShowsPoints(figure)) {
        SayOutlinedF(x, y, PointsColour(), "+%d%s", figure.points, times);
        y += BonusLineBelow;
        if (!ShowsBonus(figure)) return;
        times[0] = '\0';  // the count is said once
    }
    SayOutlinedF(x, y, BonusColour(figure.bonusChange), Tr("bonus %+d%s"), figure.bonusChange, times);
}

// An arrowhead whose back is at (x, y), pointing the way (dx, dy), each -1, 0 or 1.
void DrawArrow(int x, int y, int dx, int dy, unsigned colour) {
    const int tipX = x + dx * ArrowSize;
    const int tipY = y + dy * ArrowSize;
    // The two barbs run back from the tip, at right angles to each other.
    const int backX = -dx * ArrowSize;
    const int backY = -dy * ArrowSize;
    const int barbX = dx != 0 && dy != 0 ? 0 : dy * ArrowSize;
    const int barbY = dx != 0 && dy != 0 ? 0 : dx * ArrowSize;
    const unsigned black = Colour(0, 0, 0);
    for (int pass = 0; pass < 2; ++pass) {
        const unsigned c = pass == 0 ? black : colour;
        const int thickness = pass == 0 ? 4 : 2;
        if (dx != 0 && dy != 0) {
            Platform::DrawLineSegment(tipX, tipY, tipX + backX, tipY, c, thickness);
            Platform::DrawLineSegment(tipX, tipY, tipX, tipY + backY, c, thickness);
        } else {
            Platform::DrawLineSegment(tipX, tipY, tipX + backX + barbX, tipY + backY + barbY, c, thickness);
            Platform::DrawLineSegment(tipX, tipY, tipX + backX - barbX, tipY + backY - barbY, c, thickness);
        }
    }
}

struct Box {
    int left, top, right, bottom;
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

}  // namespace

int HitFigures::Width(const Figure& figure) {
    const int times = figure.count > 1 ? 2 + Digits(figure.count) : 0;
    const int pointsChars = ShowsPoints(figure) ? 1 + Digits(figure.points) + times : 0;
    const int bonusChars = ShowsBonus(figure) ? 7 + Digits(figure.bonusChange) + (ShowsPoints(figure) ? 0 : times) : 0;
    return CharWidth * (pointsChars > bonusChars ? pointsChars : bonusChars);
}

int HitFigures::Height(const Figure& figure) {
    return (ShowsPoints(figure) && ShowsBonus(figure) ? 2 : 1) * BonusLineBelow;
}

void HitFigures::Add(int worldX, int worldY, int points, int bonusChange) {
    for (Figure& figure : figures_) {
        if (figure.active && figure.age == 0 && figure.points == points && figure.bonusChange == bonusChange &&
            Distance(figure.hitX, worldX) <= MergeReach && Distance(figure.hitY, worldY) <= MergeReach) {
            figure.count += 1;
            return;
        }
    }
    Figure* slot = &figures_[0];
    for (Figure& figure : figures_) {
        if (!figure.active) {
            slot = &figure;
            break;
        }
        if (figure.age > slot->age) slot = &figure;
    }
    slot->active = false;
    Figure added;
    added.active = true;
    added.hitX = worldX;
    added.hitY = worldY;
    added.points = points;
    added.bonusChange = bonusChange;
    added.x = worldX - Width(added) / 2;
    added.y = worldY - FigureAbove;
    // All figures rise alike, so one set clear of the others now stays clear: lift it above
    // every figure it would cover until none is left (each lift passes one figure for good).
    const int width = Width(added);
    const int height = Height(added);
    for (int pass = 0; pass < Capacity; ++pass) {
        bool lifted = false;
        const Box box{added.x, added.y, added.x + width, added.y + height};
        for (const Figure& other : figures_) {
            if (!other.active) continue;
            const Box otherBox{other.x, Top(other), other.x + Width(other), Top(other) + Height(other)};
            if (!box.Overlaps(otherBox)) continue;
            added.y = otherBox.top - height - StackGap;
            lifted = true;
            break;
        }
        if (!lifted) break;
    }
    *slot = added;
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

void HitFigures::Draw(const FigureView& view) {
    // Figures in view first, where they stand; then those out of view, each at the nearest edge
    // in a place no figure drawn before it covers.
    Box taken[Capacity];
    int takenCount = 0;
    for (int round = 0; round < 2; ++round) {
        for (Figure& figure : figures_) {
            if (!figure.active) continue;
            const int hitX = figure.hitX + view.scrollX;
            const int hitY = figure.hitY + view.scrollY;
            const bool hitInView = hitX >= 0 && hitX < view.width && hitY >= 0 && hitY < view.height;
            if (hitInView != (round == 0)) continue;
            const int width = Width(figure);
            const int height = Height(figure);
            int x = figure.x + view.scrollX;
            int y = Top(figure) + view.scrollY;
            int arrowX = 0;
            int arrowY = 0;
            if (!hitInView) {
                const int lowest = view.height - EdgeMargin - ArrowSize * 2 - height;
                if (hitX < 0) arrowX = -1;
                if (hitX >= view.width) arrowX = 1;
                if (hitY < 0) arrowY = -1;
                if (hitY >= view.height) arrowY = 1;
                const int left = EdgeMargin + ArrowSize * 2;
                const int right = view.width - EdgeMargin - ArrowSize * 2 - width;
                x = x < left ? left : (x > right ? right : x);
                y = y < view.top ? view.top : (y > lowest ? lowest : y);
                // Clear of the town map in the top right corner.
                if (x + width > view.right && y < view.rightBelow) y = view.rightBelow;
                // Slide along the edge (down a side, right along the top or bottom) past what
                // covers it, starting over at the edge's other end.
                for (int attempt = 0; attempt <= takenCount; ++attempt) {
                    bool moved = false;
                    for (int i = 0; i < takenCount; ++i) {
                        if (!Box{x - EdgeMargin, y, x + width + EdgeMargin, y + height}.Overlaps(taken[i])) continue;
                        if (arrowX != 0) {
                            y = taken[i].bottom + StackGap;
                            if (y > lowest) y = view.top;
                        } else {
                            x = taken[i].right + StackGap + EdgeMargin;
                            if (x > right) x = left;
                        }
                        moved = true;
                    }
                    if (!moved) break;
                }
                figure.shown = Shown::AtEdge;
            } else {
                figure.shown = Shown::InView;
            }
            if (takenCount < Capacity) taken[takenCount++] = Box{x, y, x + width, y + height};
            if (figure.age > FadeFrom) {
                Platform::SetBlendMode(Platform::BlendAlpha, 255 * (Lifetime - figure.age) / (Lifetime - FadeFrom));
            }
            DrawLines(figure, x, y);
            if (!hitInView) {
                const unsigned colour = ShowsPoints(figure) ? PointsColour() : BonusColour(figure.bonusChange);
                // The arrow's back sits EdgeMargin off the text, its tip ArrowSize further out.
                const int ax = arrowX < 0 ? x - EdgeMargin : (arrowX > 0 ? x + width + EdgeMargin : x + width / 2);
                const int ay = arrowY < 0 ? y - EdgeMargin : (arrowY > 0 ? y + height + EdgeMargin : y + height / 2);
                DrawArrow(ax, ay, arrowX, arrowY, colour);
            }
            Platform::SetBlendMode(Platform::BlendNone, 0);
        }
    }
}

}  // namespace Scene
