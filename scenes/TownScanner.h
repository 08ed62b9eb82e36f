#pragma once
// The map of the whole town in the top right corner while playing: the town's outline, the
// view's frame and the sleigh, every person walking (a single as a dot, a couple as two dots, a
// broken heart as a hollow square), every gift and bomb, blasts, bursts and the places hit.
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
    static constexpr int MaxWidth = 256;   // pixels on screen
    static constexpr int MaxHeight = 72;
    static constexpr int Margin = 8;       // from the screen's top and right edges

    // Chooses the scale and reads the town's outline; done once, when the game is built.
    void Measure(const Game::Stage& stage);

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
    // What the marks mean, under the map: shown in the first seconds of a game.
    void DrawLegend(int screenWidth) const;

private:
    int scale_ = 1;
    int width_ = 0;
    int height_ = 0;
    int townWidth_ = 0;
    int townHeight_ = 0;
    std::int16_t skyline_[MaxWidth] = {};  // per map column: the first row of solid ground
};

}  // namespace Scene
