/*
 * Remembers the item last pointed at or clicked and walks the selection towards it one press per
 * ready frame, confirming a click only once that item is selected.
 */
#include "framework/MenuPointer.h"

namespace Framework {

int MenuPointer::Step(const Platform::PointerState& pointer, int hovered, int current, bool ready) {
    if (hovered >= 0 && (pointer.moved || pointer.clicked)) target_ = hovered;
    if (hovered >= 0 && pointer.clicked) confirm_ = true;
    if (!ready || target_ < 0) return 0;
    if (target_ != current) return target_ < current ? PointerUpBit : PointerDownBit;
    const int bits = confirm_ ? PointerConfirmBit : 0;
    Forget();
    return bits;
}

void MenuPointer::Forget() {
    target_ = -1;
    confirm_ = false;
}

}  // namespace Framework
