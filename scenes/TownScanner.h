#pragma once
// The map of the whole town in the top right corner while playing: the town's outline, the
// view's frame and the sleigh, every person walking (a single as a dot, a couple as two dots, a
// broken heart as a hollow square), every gift and bomb, blasts, bursts and the places hit. It
// takes a quarter of the picture's width (at most MaxWidth, a share of its height), and its
// marks grow with the picture: at least 4 pixels each on the classic 1024 x 768 one.
// Drawing only: it reads the game and changes nothing.
#include <cstdint>

namespace Game {
struct Stage;
class Actor;
class BulletPool;
class PersonPool;
}  // namespace Game

namespace Scene {

class HitFigures;

class TownScanner {
public:
    static constexpr int MaxWidth = 1024;         // pixels on screen, on the largest picture
    static constexpr int WidthShare = 4;          // of the picture's width: a quarter
    static constexpr int HeightPerPicture = 72;   // pixels of height for each ...
    static constexpr int PictureHeightUnit = 768; // ... this many of the picture's
    static constexpr int MarkSize = 4;            // a person's mark at least, on the classic picture
    static constexpr int Margin = 8;              // from the screen's top and right edges

    // Chooses the scale for a picture of that size and reads the town's outline: when the game
    // is built, and again when the picture's size changes (Fit).
    void Measure(const Game::Stage& stage, int pictureWidth, int pictureHeight);
    void Fit(const Game::Stage& stage, int pictureWidth, int pictureHeight);

    int Left(int screenWidth) const { return screenWidth - Margin - width_; }
    int Top() const { return Margin; }
    int Bottom() const { return Margin + height_; }
    int Width() const { return width_; }
    int Scale() const { return scale_; }  // town pixels per map pixel
    // True when a place of the town is inside the map (so a hit there is marked on it).
    bool Covers(int worldX, int worldY) const;

    struct Snapshot {
        const Game::PersonPool* persons;
        const Game::BulletPool* bullets;
        const Game::Actor* sleigh;
        const HitFigures* hits;
        int viewX, viewY;  // the view's top left in the town
        int viewWidth, viewHeight;
        int frameCount;
    };
    void Draw(int screenWidth, const Snapshot& snapshot) const;
    // What the marks mean, under the map: asked for, or in a player's first games.
    void DrawLegend(int screenWidth) const;
    // Under the map while the legend is hidden: how to show it.
    void DrawLegendHint(int screenWidth) const;
    int LegendBottom() const { return Bottom() + 6 + LegendHeight(); }
    int MarkUnit() const { return unit_; }  // pixels a mark's part takes (MarkSize at 1:1)
    // Whether (x, y) on the picture is on the map (a click there shows or hides the legend).
    bool At(int screenWidth, int x, int y) const {
        return x >= Left(screenWidth) - 2 && x < Left(screenWidth) + width_ + 2 && y >= Top() - 2 && y < LegendBottom();
    }

private:
    int LegendHeight() const { return 22 * unit_ / MarkSize; }

    int scale_ = 1;
    int unit_ = MarkSize;
    int pictureWidth_ = 0;  // measured for
    int pictureHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
    int townWidth_ = 0;
    int townHeight_ = 0;
    std::int16_t skyline_[MaxWidth] = {};  // per map column: the first row of solid ground
};

}  // namespace Scene
