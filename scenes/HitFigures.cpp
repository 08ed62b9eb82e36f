#include "scenes/HitFigures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/EdgeArrow.h"
#include "scenes/PlayText.h"
#include "world/Person.h"

namespace Scene {
namespace {

constexpr int RiseEveryFrames = 2;   // a figure climbs one pixel every two frames
constexpr int FigureAbove = 48;      // starts above the person's centre
constexpr int FadeFrom = 90;         // the last frames fade out
constexpr int MergeReach = 16;       // hits this close, in one frame and alike, share a figure
constexpr int StackGap = 2;
constexpr int ArrowSize = 8;
constexpr int EdgeMargin = 4;
constexpr int Backing = 4;           // the dark backing reaches this far round the text
constexpr int BackingAlpha = 150;
constexpr int UnknownKind = 1 << 30;
constexpr int LineChars = 40;

unsigned Colour(int r, int g, int b) { return Platform::MakeColor(r, g, b); }

// Yellow, sky blue and orange stay apart for the common kinds of colour blindness too; the
// sign and the word say the rest.
unsigned PointsColour() { return Colour(255, 225, 40); }
unsigned BonusColour(int change) { return change > 0 ? Colour(120, 200, 255) : Colour(255, 150, 40); }

int Distance(int a, int b) { return a > b ? a - b : b - a; }

int Top(const HitFigures::Figure& figure) { return figure.y - figure.age / RiseEveryFrames; }

bool ShowsPoints(const HitFigures::Figure& figure) { return figure.points > 0; }
bool ShowsBonus(const HitFigures::Figure& figure) { return figure.bonusChange != 0; }

int KindBit(int relation) { return relation >= 0 && relation < 30 ? 1 << relation : UnknownKind; }

// Character cells of a line: a wide (Japanese) character takes two, as it is drawn twice as wide.
int Columns(const char* text) {
    int columns = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != '\0'; ++p) {
        if ((*p & 0xC0) == 0x80) continue;  // the rest of a character
        columns += *p >= 0xE0 ? 2 : 1;
    }
    return columns;
}

// What the scoring catches of a blast were: one kind named, several kinds just a blast.
const char* BlastName(int kinds) {
    if (kinds == KindBit(Game::Couple)) return Tr("COUPLE BLAST");
    if (kinds == KindBit(Game::BrokenHeart)) return Tr("BROKEN HEART BLAST");
    return Tr("BLAST");
}

// The figure's lines on their dark backing, left top at (x, y), at `alpha` (255: opaque).
void DrawFigure(const HitFigures::Figure& figure, int x, int y, int alpha) {
    char points[LineChars];
    char bonus[LineChars];
    HitFigures::Lines(figure, points, bonus, LineChars);
    Platform::SetBlendMode(Platform::BlendAlpha, BackingAlpha * alpha / 255);
    Platform::DrawRect(x - Backing, y - Backing, x + HitFigures::Width(figure) + Backing,
                       y + HitFigures::Height(figure) + Backing, Colour(0, 0, 24), true);
    Platform::SetBlendMode(alpha < 255 ? Platform::BlendAlpha : Platform::BlendNone, alpha);
    if (points[0] != '\0') {
        SayOutlined(x, y, PointsColour(), points);
        y += HitFigures::LineHeight;
    }
    if (bonus[0] != '\0') SayOutlined(x, y, BonusColour(figure.bonusChange), bonus);
}

}  // namespace

void HitFigures::Lines(const Figure& figure, char* points, char* bonus, int size) {
    const std::size_t n = static_cast<std::size_t>(size);
    points[0] = '\0';
    bonus[0] = '\0';
    if (ShowsPoints(figure)) {
        if (figure.scoring > 1) {
            std::snprintf(points, n, "%s x%d +%d", BlastName(figure.scoringKinds), figure.scoring, figure.points);
        } else {
            std::snprintf(points, n, "+%d", figure.points);
        }
    }
    if (ShowsBonus(figure)) std::snprintf(bonus, n, Tr("bonus %+d"), figure.bonusChange);
}

int HitFigures::Width(const Figure& figure) {
    char points[LineChars];
    char bonus[LineChars];
    Lines(figure, points, bonus, LineChars);
    const int longest = std::max(Columns(points), Columns(bonus));
    return CharWidth * longest;
}

int HitFigures::Height(const Figure& figure) {
    return ((ShowsPoints(figure) ? 1 : 0) + (ShowsBonus(figure) ? 1 : 0)) * LineHeight;
}

void HitFigures::Add(int worldX, int worldY, int points, int bonusChange) {
    Catch caught;
    caught.x = worldX;
    caught.y = worldY;
    caught.points = points;
    caught.bonusChange = bonusChange;
    Add(caught);
}

void HitFigures::Add(const Catch& caught) {
    for (Figure& figure : figures_) {
        if (!figure.active) continue;
        // The same bullet in the same blast: its age has moved on exactly as the figure's has.
        const bool sameBlast = caught.source >= 0 && figure.source == caught.source &&
                               caught.sourceAge - figure.sourceAge == figure.age;
        const bool alike = caught.source < 0 && figure.source < 0 && figure.age == 0 &&
                           figure.points == caught.points * figure.count &&
                           figure.bonusChange == caught.bonusChange * figure.count &&
                           Distance(figure.hitX, caught.x) <= MergeReach && Distance(figure.hitY, caught.y) <= MergeReach;
        if (!sameBlast && !alike) continue;
        const int centre = figure.x + Width(figure) / 2;
        figure.count += 1;
        figure.points += caught.points;
        figure.bonusChange += caught.bonusChange;
        if (caught.points > 0) {
            figure.scoring += 1;
            figure.scoringKinds |= KindBit(caught.relation);
        }
        if (figure.freshAge != figure.age) {
            figure.freshAge = figure.age;
            figure.fresh = 0;
            figure.freshScoring = 0;
        }
        figure.fresh += 1;
        figure.freshScoring += caught.points > 0 ? 1 : 0;
        figure.x = centre - Width(figure) / 2;  // grown about its centre
        return;
    }
    if (caught.points == 0 && caught.bonusChange == 0) return;  // nothing changed: nothing to say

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
    added.hitX = caught.x;
    added.hitY = caught.y;
    added.points = caught.points;
    added.bonusChange = caught.bonusChange;
    added.scoring = caught.points > 0 ? 1 : 0;
    added.scoringKinds = caught.points > 0 ? KindBit(caught.relation) : 0;
    added.fresh = 1;
    added.freshScoring = added.scoring;
    added.source = caught.source;
    added.sourceAge = caught.sourceAge;
    added.x = caught.x - Width(added) / 2;
    added.y = caught.y - FigureAbove;
    // All figures rise alike, so one set clear of the others now stays clear: lift it above
    // every figure it would cover until none is left (each lift passes one figure for good).
    const int width = Width(added);
    const int height = Height(added);
    for (int pass = 0; pass < Capacity; ++pass) {
        bool lifted = false;
        const LayoutBox box{added.x, added.y, added.x + width, added.y + height};
        for (const Figure& other : figures_) {
            if (!other.active) continue;
            const LayoutBox otherBox{other.x, Top(other), other.x + Width(other), Top(other) + Height(other)};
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
    // What no figure may cover: the display's lines, the strip above `top`, the town map.
    LayoutBox keepOut[FigureView::MaxKeepOut + 2];
    int keepOutCount = 0;
    for (int i = 0; i < view.keepOutCount && i < FigureView::MaxKeepOut; ++i) keepOut[keepOutCount++] = view.keepOut[i];
    if (view.top > 0) keepOut[keepOutCount++] = LayoutBox{0, 0, view.width, view.top};
    if (view.right < view.width && view.rightBelow > 0) {
        keepOut[keepOutCount++] = LayoutBox{view.right, 0, view.width, view.rightBelow};
    }
    const LayoutArea area{LayoutBox{EdgeMargin, EdgeMargin, view.width - EdgeMargin, view.height - EdgeMargin}, keepOut,
                          keepOutCount};

    // Oldest first, so a figure keeps its place as newer ones come; figures in view before
    // those out of view, which wait at the nearest edge.
    int order[Capacity];
    int count = 0;
    for (int i = 0; i < Capacity; ++i) {
        if (figures_[i].active) order[count++] = i;
    }
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && figures_[order[j]].age > figures_[order[j - 1]].age; --j) {
            const int swap = order[j];
            order[j] = order[j - 1];
            order[j - 1] = swap;
        }
    }
    LayoutBox placed[Capacity];
    int placedCount = 0;
    const int reach = EdgeMargin + ArrowSize;  // an edge figure's arrow beside its text
    const int fontSize = Platform::GetDefaultFontSize();
    Platform::SetDefaultFontSize(FontSize);
    for (int round = 0; round < 2; ++round) {
        for (int n = 0; n < count; ++n) {
            Figure& figure = figures_[order[n]];
            const int hitX = figure.hitX + view.scrollX;
            const int hitY = figure.hitY + view.scrollY;
            const bool hitInView = hitX >= 0 && hitX < view.width && hitY >= 0 && hitY < view.height;
            if (hitInView != (round == 0)) continue;
            const int width = Width(figure);
            const int height = Height(figure);
            const int arrowX = hitInView ? 0 : (hitX < 0 ? -1 : (hitX >= view.width ? 1 : 0));
            const int arrowY = hitInView ? 0 : (hitY < 0 ? -1 : (hitY >= view.height ? 1 : 0));
            // The box holds the backing, and the arrow on the side it points to.
            const int padLeft = Backing + (arrowX < 0 ? reach : 0);
            const int padRight = Backing + (arrowX > 0 ? reach : 0);
            const int padTop = Backing + (arrowY < 0 ? reach : 0);
            const int padBottom = Backing + (arrowY > 0 ? reach : 0);
            int x = figure.x + view.scrollX;
            int y = Top(figure) + view.scrollY;
            if (!hitInView) {
                // Pushed against the edge the hit lies beyond.
                if (arrowX < 0) x = area.bounds.left + padLeft;
                if (arrowX > 0) x = area.bounds.right - padRight - width;
                if (arrowY < 0) y = area.bounds.top + padTop;
                if (arrowY > 0) y = area.bounds.bottom - padBottom - height;
            }
            const LayoutBox wanted{x - padLeft, y - padTop, x + width + padRight, y + height + padBottom};
            const LayoutBox box = PlaceClear(wanted, area, placed, placedCount);
            placed[placedCount++] = box;
            x = box.left + padLeft;
            y = box.top + padTop;
            figure.shown = hitInView ? Shown::InView : Shown::AtEdge;

            const int alpha = figure.age > FadeFrom ? 255 * (Lifetime - figure.age) / (Lifetime - FadeFrom) : 255;
            DrawFigure(figure, x, y, alpha);
            if (!hitInView) {
                const unsigned colour = ShowsPoints(figure) ? PointsColour() : BonusColour(figure.bonusChange);
                // The arrow's back sits EdgeMargin off the text, its tip ArrowSize further out.
                const int ax = arrowX < 0 ? x - EdgeMargin : (arrowX > 0 ? x + width + EdgeMargin : x + width / 2);
                const int ay = arrowY < 0 ? y - EdgeMargin : (arrowY > 0 ? y + height + EdgeMargin : y + height / 2);
                DrawEdgeArrow(ax, ay, arrowX, arrowY, colour, ArrowSize);
            }
            Platform::SetBlendMode(Platform::BlendNone, 0);
        }
    }
    Platform::SetDefaultFontSize(fontSize);
}

}  // namespace Scene
