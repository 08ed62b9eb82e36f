#include "framework/ScrollMenu.h"

#include "framework/SoundPlayback.h"

namespace Framework {

void ScrollMenu::Init(int count) {
    itemCount = count > 0 ? count : 0;
    heights = std::make_unique<double[]>(static_cast<std::size_t>(itemCount));
    for (int i = 0; i < itemCount; ++i) heights[i] = 1.0;
}

void ScrollMenu::SetItemHeight(double height, int index) {
    if (index < 0 || index >= itemCount) return;
    heights[index] = height;
}

double ScrollMenu::ItemPosition(int index) const {
    // Indices past the list end at the list's total height rather than reading beyond it.
    const int end = index < itemCount ? index : itemCount;
    double sum = 0.0;
    for (int i = 0; i < end; ++i) sum += heights[i];
    return sum;
}

// Exact comparison on purpose: Animate snaps onto the target, so rest is an exact state.
bool ScrollMenu::AtRest() const { return position == ItemPosition(current); }

int ScrollMenu::Move(int delta) {
    if (!AtRest() || itemCount <= 0) return -1;
    const int previous = current;
    const int n = current + delta;
    if (n < 0) {
        // Wrapping by the remainder keeps the selection inside the list for any delta.
        current = wrap ? (n % itemCount + itemCount) % itemCount : 0;
    } else if (n > itemCount - 1) {
        current = wrap ? n % itemCount : itemCount - 1;
    } else {
        current = n;
    }
    if (current == previous) return -1;
    if (cursorSound != nullptr) PlaySe(cursorSound);
    return 0;
}

bool ScrollMenu::Animate(double speed) {
    const double step = speed < 0.0 ? 0.0 : speed;
    const double target = ItemPosition(current);
    if (target - step > position) {
        position += step;
        return false;
    }
    if (target + step < position) {
        position -= step;
        return false;
    }
    position = target;  // within one step: snap, so the rest test holds exactly
    return true;
}

}  // namespace Framework
