#pragma once
// What the resource loader fills and the game draws and plays from.

namespace Framework::Rc {

// One cell of a loaded picture grid.
struct ImageCell {
    int handle = -1;
    int width = 0;
    int height = 0;
};

enum SoundKind { SoundNone = 0, SoundSampled = 1, SoundMidi = 2 };

struct SoundHandle {
    int handle = -1;  // platform audio handle, -1 when nothing is loaded
    int kind = SoundNone;
};

}  // namespace Framework::Rc
