#include "app/Monkey.h"

namespace App {

int Monkey::NextMask(bool onTitle) {
    if (framesLeft_ == 0) ChooseNextSpan();
    framesLeft_ -= 1;
    return onTitle ? (heldMask_ & ConfirmBit) : heldMask_;
}

// Every span takes the same number of draws, whatever is chosen.
void Monkey::ChooseNextSpan() {
    framesLeft_ = 1 + random_.Below(LongestSpan - 1);
    int mask = 0;
    switch (random_.Below(2)) {  // climb, sink or keep the height
        case 1: mask |= UpBit; break;
        case 2: mask |= DownBit; break;
        default: break;
    }
    const bool turn = random_.Below(7) == 0;  // now and then turn round
    const bool toLeft = random_.Below(1) == 0;
    if (turn) mask |= toLeft ? LeftBit : RightBit;
    if (random_.Below(2) == 0) mask |= ConfirmBit;  // a gift, or a confirmation
    if (random_.Below(3) == 0) mask |= BombBit;
    heldMask_ = mask;
}

}  // namespace App
