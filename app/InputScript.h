#pragma once
// Input scripts: player 1's button mask by frame, as text.
//   # comment
//   seed 12345        random seed of the run
//   0 0x0             from frame 0 on: nothing pressed
//   120 0x10          from frame 120 on: Z (Button1) held
//   random 68 0x... 0x...  at the start of frame 68 the random generator takes this state and
//                     increment (best runs saved before `game` lines: the state a game started with)
//   game 0x... 0x...  the script holds one game: it is built as soon as the title is up, with
//                     the generator at this state and increment, and frames count from the
//                     frame it is built in (0) instead of from program start
// A mask holds from its frame until the next line. Frames count from 0 and must increase.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/InputSource.h"
#include "platform/Platform.h"

namespace App {

struct MaskChange {
    int frame = 0;
    int mask = 0;
};

struct RandomAt {
    int frame = 0;
    std::uint64_t state = 0;
    std::uint64_t increment = 1;
};

class InputScript {
public:
    // False with `error` naming the line ("line 3: ...") for anything that is not a valid line.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& path, std::string& error);

    int MaskAt(int frame) const;  // 0 before the first line
    bool hasSeed = false;
    std::uint64_t seed = 0;
    std::vector<MaskChange> changes;  // frames strictly increasing
    std::vector<RandomAt> randomAt;   // frames strictly increasing
    const RandomAt* RandomAtFrame(int frame) const;  // null when none is set at that frame
    // A `game` line: the frames of `changes` count from the game's own frame 0. Never together
    // with `random` lines.
    bool hasGame = false;
    Platform::RandomState gameStart;
};

// Player 1's buttons from a script instead of the devices; its `random` lines set the game's
// chance at the start of their frame, before anything of that frame draws. A script with a
// `game` line gives no buttons until its game is built, then the game's frames from 0.
class ScriptInput final : public Framework::InputSource {
public:
    explicit ScriptInput(const InputScript& script) : script_(script) {}
    int FrameMask(const Framework::Application& app) override;
    bool StartsGame(const Framework::Application& app) override;

private:
    const InputScript& script_;
    int gameFrame0_ = -1;  // the application's frame the script's game was built in; -1 not yet
};

// Writes the masks player 1 actually had, in the script format, one line per change.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool Open(const std::string& path, std::uint64_t seed, std::string& error);
    void Record(int frame, int mask);  // call once per frame, frames increasing
    bool Close();                      // false when the file could not be written completely

private:
    std::FILE* file_ = nullptr;
    bool anyRecorded_ = false;
    int lastMask_ = 0;
};

}  // namespace App
