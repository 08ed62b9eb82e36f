#pragma once
// A seeded random player for long unattended runs (--monkey): it holds random sets of player 1's
// pad buttons for short random spans, so it plays game after game by itself.
//
// It draws from a generator of its own, so the game's random numbers stay exactly those of
// --seed, and a recording of its run replays like any input script.
//
// Two rules keep a run going:
// - it never presses Escape (or any button beyond the six the game reads), which would end the run;
// - on the title it passes on nothing but Z. The title menu moves its selection only on Up or
//   Down and every new title starts on PLAY, so Z there always confirms PLAY, never EXIT.
#include <cstdint>

#include "platform/Random.h"

namespace App {

class Monkey {
public:
    // Pad mask bits the monkey may press: down, left, right, up, Z (gift, confirm), X (bomb).
    static constexpr int DownBit = 0x1;
    static constexpr int LeftBit = 0x2;
    static constexpr int RightBit = 0x4;
    static constexpr int UpBit = 0x8;
    static constexpr int ConfirmBit = 0x10;  // Z: Button1
    static constexpr int BombBit = 0x20;     // X: Button2
    static constexpr int PlayableBits = DownBit | LeftBit | RightBit | UpBit | ConfirmBit | BombBit;
    static constexpr int LongestSpan = 24;  // frames a choice of buttons is held at most

    explicit Monkey(std::uint64_t seed) : random_(seed) {}

    // Player 1's mask for the next frame; `onTitle` when that frame belongs to the title scene.
    int NextMask(bool onTitle);

private:
    void ChooseNextSpan();

    Platform::RandomGenerator random_;
    int heldMask_ = 0;
    int framesLeft_ = 0;  // frames the current choice is still held
};

}  // namespace App
