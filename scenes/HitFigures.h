#pragma once
// The figures floating up from the persons hit, and their stand-ins at the screen's edge for
// hits out of view. Drawing only: nothing here changes the game.
namespace Scene {

// What part of the screen the figures may use, and where the world is on it.
struct FigureView {
    int scrollX = 0;  // world-to-screen offset
    int scrollY = 0;
    int width = 0;
    int height = 0;
    int top = 0;      // edge figures stay below this line (the score and time lines)
    int right = 0;    // ...and left of this one above `rightBelow` (the town map)
    int rightBelow = 0;
};

// Short-lived figures at the persons hit: points gained (yellow) and the bonus change (sky blue
// up, orange down), outlined so they read on any wall. A fixed set; a new figure takes the
// place of the oldest when all are in use. Equal hits in one place and frame merge ("+180 x2");
// a figure that would cover another is set above it, so figures never overlap.
class HitFigures {
public:
    static constexpr int Capacity = 32;
    static constexpr int Lifetime = 80;  // frames

    enum class Shown { NotYet, InView, AtEdge };

    struct Figure {
        bool active = false;
        int hitX = 0, hitY = 0;  // where the person was hit
        int x = 0, y = 0;        // where the figure starts (world), stacked clear of others
        int points = 0;
        int bonusChange = 0;
        int count = 1;           // equal hits merged into this figure
        int age = 0;
        Shown shown = Shown::NotYet;  // where the last Draw put it
    };

    void Add(int worldX, int worldY, int points, int bonusChange);
    void Step();                             // one frame older
    void Draw(const FigureView& view);       // in view at the person, else at the nearest edge
    int ActiveCount() const;
    const Figure& At(int index) const { return figures_[index]; }

    // Size of a figure's text block in pixels, as laid out (an estimate of the font's width).
    static int Width(const Figure& figure);
    static int Height(const Figure& figure);

private:
    Figure figures_[Capacity] = {};
};

}  // namespace Scene
