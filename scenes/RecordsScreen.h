#pragma once
// The records screen, over the title: for one town at a time its medal and goals and its ten
// best games (date, score, bonus and the six counts), and under them the best of each day's
// town of the day. Left/Right (or a click on the arrows) changes the town; R, Escape, X, Q or a
// click anywhere else goes back. It reads the player's records and changes nothing.
#include "framework/PlayerRecords.h"
#include "framework/SceneOverlay.h"

namespace Scene {

class RecordsScreen final : public Framework::SceneOverlay {
public:
    static constexpr int Key = 0x13;  // R, which opens it from the title and closes it again
    static constexpr int DaysShown = 7;

    explicit RecordsScreen(const Framework::PlayerRecords* records);
    bool Update(const Framework::ButtonState* buttons, const Platform::PointerState& pointer) override;
    void Draw() const override;

    int town = 1;  // the town shown

private:
    void ChangeTown(int direction);
    void DrawTown() const;
    void DrawGames() const;
    void DrawDays() const;

    const Framework::PlayerRecords* records;
    bool keyWasDown = true;  // the press that opened it is not the one that closes it
    bool closed = false;
};

// Whether (x, y) is on the arrow before (-1) or after (+1) the town's name; 0 elsewhere.
int RecordsTownArrowAt(int x, int y);

}  // namespace Scene
