#pragma once
// The figures floating up from the persons hit, and their stand-ins at the screen's edge for
// hits out of view. Drawing only: nothing here changes the game.
#include "scenes/FigureLayout.h"

namespace Scene {

// What part of the screen the figures may use, and where the world is on it.
struct FigureView {
    int scrollX = 0;  // world-to-screen offset
    int scrollY = 0;
    int width = 0;    // the picture
    int height = 0;
    int top = 0;      // figures stay below this line
    int right = 0;    // ...and left of this one above `rightBelow` (the town map)
    int rightBelow = 0;
    // The display's own lines (score, time bar) that no figure may cover.
    static constexpr int MaxKeepOut = 4;
    LayoutBox keepOut[MaxKeepOut] = {};
    int keepOutCount = 0;
};

// One person caught by a gift or a blast, as the scoring saw it.
struct Catch {
    int x = 0, y = 0;      // where the person was (world pixels)
    int points = 0;        // score gained
    int bonusChange = 0;   // the bonus after minus before
    int source = -1;       // the bullet's slot; -1: none known
    int sourceAge = 0;     // the bullet's age at the catch
    int relation = -1;     // the person's Game::PersonRelation; -1: not known
};

// Figures at the persons hit: points gained (yellow) and the bonus change (sky blue up, orange
// down), in large type on a dark backing, outlined, so they read on any wall. Every catch of
// one blast (or one gift) shares one figure: one line says how many scored and what they gave
// ("COUPLE BLAST x3 +390"), a second the bonus change, shown only when the bonus changed. A
// fixed set; a new figure takes the place of the oldest when all are in use. A figure is set
// above any it would cover when it appears; when drawn, each stays inside the picture, off the
// display's lines and off the figures drawn before it.
class HitFigures {
public:
    static constexpr int Capacity = 32;
    static constexpr int Lifetime = 110;  // frames: 90 at full strength (1.5 s), then 20 fading
    static constexpr int FontSize = 34;   // pixels a line: capitals and digits over 20 pixels tall
    static constexpr int LineHeight = 34;
    static constexpr int CharWidth = 20;  // at least the average width of a figure's characters

    enum class Shown { NotYet, InView, AtEdge };

    struct Figure {
        bool active = false;
        int hitX = 0, hitY = 0;  // where the first person was hit
        int x = 0, y = 0;        // where the figure starts (world), stacked clear of others
        int points = 0;          // summed over the catches
        int bonusChange = 0;
        int count = 1;           // catches merged into this figure
        int scoring = 0;         // of them, those that gave points
        int scoringKinds = 0;    // bit per relation of those (bit 31: not known)
        int source = -1;         // the bullet whose catches these are, and its age at the first
        int sourceAge = 0;
        int age = 0;
        // The catches that joined it at age `freshAge` (the latest frame it grew), and of them
        // those that scored: what a count of hits frame by frame reads.
        int freshAge = 0;
        int fresh = 0;
        int freshScoring = 0;
        Shown shown = Shown::NotYet;  // where the last Draw put it
    };

    // A catch alike in place and frame to one before (without a known bullet) merges into its
    // figure, as does any catch of the same bullet in the same blast. A catch that changed
    // nothing (no points, the bonus already at 0) shows nothing unless it joins a figure.
    void Add(const Catch& caught);
    void Add(int worldX, int worldY, int points, int bonusChange);
    void Step();                             // one frame older
    void Draw(const FigureView& view);       // in view at the person, else at the nearest edge
    int ActiveCount() const;
    const Figure& At(int index) const { return figures_[index]; }

    // The lines of a figure as they read: the points line (empty when none) and the bonus line
    // (empty when the bonus did not change).
    static void Lines(const Figure& figure, char* points, char* bonus, int size);
    // Size of a figure's text block in pixels, as laid out (an estimate of the font's width).
    static int Width(const Figure& figure);
    static int Height(const Figure& figure);

private:
    Figure figures_[Capacity] = {};
};

}  // namespace Scene
