#pragma once
// The model of a vertical menu whose selection glides from item to item: item heights, the
// selected item, an animated scroll position that follows it at a fixed speed, and wrapping.
// It draws nothing; the title lays out its items and highlight band from `current` and
// `position`.
#include <memory>

#include "framework/resources/ResourceTypes.h"

namespace Framework {

class ScrollMenu {
public:
    ScrollMenu() = default;
    ScrollMenu(const ScrollMenu&) = delete;
    ScrollMenu& operator=(const ScrollMenu&) = delete;
    ~ScrollMenu() = default;

    void Init(int count);                           // `count` items, every height 1.0
    void SetItemHeight(double height, int index);   // an index outside the menu is ignored
    double ItemPosition(int index) const;           // sum of the heights above item `index`
    int Move(int delta);                            // 0 when the selection changed, else -1
    bool Animate(double speed);                     // one frame of the glide; true when at rest
    bool AtRest() const;                            // `position` is exactly on the selected item

    int itemCount = 0;
    int current = 0;
    double position = 0.0;
    bool wrap = false;
    const Rc::SoundHandle* cursorSound = nullptr;  // played when the selection changes; not owned
    std::unique_ptr<double[]> heights;             // itemCount entries
};

}  // namespace Framework
