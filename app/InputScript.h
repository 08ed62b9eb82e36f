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
//   version 2         first of its lines: a mask is the buttons alone, and the run ends only at
//                     an `end` line. Without it (version 1, every script written before), Escape
//                     (0x1000) in a mask also ends the run after that frame, as the key does.
//   version 3         as 2, and the results ignore drop presses (Button1) in their first second;
//                     scripts of version 1 and 2 press through them as they always did
//   end 2400          the run ends after frame 2400, as the one recorded did (the Escape key or
//                     the window ended it there), whatever the scene
//   town 2            its games are played in town 2 (framework/Towns.h); without it, town 1
//   day 2027-01-04    its game is that UTC date's town of the day (its town and generator start;
//                     a `town` line beside it names the town it was played in)
// `town` and `day` lines may come anywhere after `version`, once each.
// A mask holds from its frame until the next line. Frames count from 0 and must increase.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/GameChoice.h"
#include "framework/InputSource.h"
#include "platform/Platform.h"

namespace App {

struct MaskChange {
    int frame = 0;
    int mask = 0;
};

// The script format the recorder writes: a pad's button 9, which shares Escape's bit, is a
// button like any other in it, and the results hold drop presses in their first second.
constexpr int CurrentScriptVersion = 3;
// The first version whose results ignore drop presses in their first second.
constexpr int ResultsHoldDropsVersion = 3;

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
    // The last frame the script says anything about: its last change or its `end`.
    int LastFrame() const;
    int version = 1;
    // Whether Escape's bit in a mask ends the run after that frame (version 1 only).
    bool EscapeBitEnds() const { return version < 2; }
    // Whether the results ignore drop presses in their first second (version 3 on).
    bool ResultsHoldDrops() const { return version >= ResultsHoldDropsVersion; }
    bool hasEnd = false;
    int endFrame = 0;  // an `end` line: the run ends after this frame
    bool hasSeed = false;
    std::uint64_t seed = 0;
    std::vector<MaskChange> changes;  // frames strictly increasing
    std::vector<RandomAt> randomAt;   // frames strictly increasing
    const RandomAt* RandomAtFrame(int frame) const;  // null when none is set at that frame
    // A `game` line: the frames of `changes` count from the game's own frame 0. Never together
    // with `random` lines.
    bool hasGame = false;
    Platform::RandomState gameStart;
    // Its `town` and `day` lines.
    bool hasTown = false;
    int town = 1;
    bool hasDay = false;
    Framework::DayDate day;
    // The game its games are built as: the town, or the day's game (in the `town` line's town
    // when there is one, else the day's town by today's towns).
    Framework::GameChoice Choice() const;
};

// The lines that say in a script which game it holds: none for an ordinary game of town 1
// (every script before towns), `town N` for another town, and `town N` then `day YYYY-MM-DD` for
// the town of the day. Each line ends in a newline. Recordings and saved best runs write these.
std::string GameChoiceLines(const Framework::GameChoice& choice);

// Player 1's buttons from a script instead of the devices; its `random` lines set the game's
// chance at the start of their frame, before anything of that frame draws. A script with a
// `game` line gives no buttons until its game is built, then the game's frames from 0.
class ScriptInput final : public Framework::InputSource {
public:
    explicit ScriptInput(const InputScript& script) : script_(script) {}
    int FrameMask(const Framework::Application& app) override;
    bool EscapePressed(int frameMask) const override;
    bool EndsRun() const override { return atEnd_; }
    bool StartsGame(const Framework::Application& app) override;

    const InputScript& Script() const { return script_; }
    // The application's frame the script's game was built in; -1 before (or without) one.
    int GameFrame0() const { return gameFrame0_; }

private:
    const InputScript& script_;
    int gameFrame0_ = -1;
    bool atEnd_ = false;  // the frame just given is the script's `end`
};

// Writes the masks player 1 actually had, in the script format (the current version), one line
// per change, and where the run ended if the Escape key or the window ended it.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // `version`: what the recording's masks mean; a replay of an older script records the
    // results as that script played them.
    bool Open(const std::string& path, std::uint64_t seed, std::string& error, int version = CurrentScriptVersion);
    // A recording of a replay starts its game as the replayed script does: its `game` line (the
    // recorded frames then count from that game, see ScriptInput::GameFrame0) or its `random`
    // lines. Called right after Open.
    void StartLike(const InputScript& replayed);
    // The game being recorded was built as `choice`: its lines (GameChoiceLines), written once,
    // at the first game. A script says one town for all its games: a later game of another
    // town or day is said on stderr, once (its replay is played as the first game's).
    void RecordChoice(const Framework::GameChoice& choice);
    void Record(int frame, int mask);  // call once per frame, frames increasing
    void RecordEnd(int frame);         // the run ended after `frame`, the last one recorded
    bool Close();                      // false when the file could not be written completely

private:
    std::FILE* file_ = nullptr;
    bool anyRecorded_ = false;
    bool choiceRecorded_ = false;
    bool choiceChangeTold_ = false;
    Framework::GameChoice recordedChoice_;
    int lastMask_ = 0;
};

}  // namespace App
