#pragma once
// The figures floating up from the persons hit. Drawing only: nothing here changes the game.
namespace Scene {

// Short-lived figures at the persons hit: points gained (yellow) and the bonus change (green
// up, red down). A fixed set; a new figure takes the place of the oldest when all are in use.
class HitFigures {
public:
    static constexpr int Capacity = 32;
    static constexpr int Lifetime = 80;  // frames

    void Add(int worldX, int worldY, int points, int bonusChange);
    void Step();                                  // one frame older
    void Draw(int scrollX, int scrollY) const;    // in world space, moved by the camera
    int ActiveCount() const;

private:
    struct Figure {
        bool active = false;
        int x = 0, y = 0;
        int points = 0;
        int bonusChange = 0;
        int age = 0;
    };
    Figure figures_[Capacity] = {};
};

}  // namespace Scene
