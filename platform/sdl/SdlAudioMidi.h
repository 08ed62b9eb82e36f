#pragma once
// MIDI music on the desktop: one FluidSynth synthesiser for the program, rendered by us into the
// mixer's music slot (Mix_HookMusic), so that the music mixes under the sound effects at any
// level of its volume curve. The sound bank is read once, on a thread of its own, because that
// takes far longer than a frame: the loading screen only checks the files and goes on, and a
// tune asked to play before the synthesiser is ready starts as soon as it is.
//
// Each play gets a FluidSynth player of its own, made and primed (its file read, its first
// block rendered) outside the mixer's audio thread; the audio thread only renders. Looping is
// ours: once a looping tune's playing time has been rendered (its last event; never less than
// kMinTuneSeconds, so that a tune that takes no time cannot spin), the builder thread starts it
// again while the last notes die away. A tune played once stops at its end.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/MusicSamples.h"

struct _fluid_hashtable_t;  // fluid_settings_t
struct _fluid_synth_t;
struct _fluid_player_t;

namespace Platform::SdlAudioDetail {

class MidiPlayers {
public:
    // Plays through the open mixer, in its output format (hooked when the first tune is added).
    MidiPlayers() = default;
    // Renders only when Render is called, in the given format (no mixer needed).
    explicit MidiPlayers(const MusicSamples::Output& output) : detached_(true), output_(output), outputKnown_(true) {}
    MidiPlayers(const MidiPlayers&) = delete;
    MidiPlayers& operator=(const MidiPlayers&) = delete;
    ~MidiPlayers() { Clear(); }

    // Takes the bytes of a MIDI file and returns the tune's index. The first tune starts the
    // synthesiser's building.
    int Add(std::vector<std::uint8_t> bytes);

    // Stops the music and plays `piece` from its start, looping or once; before the synthesiser
    // is ready it starts as soon as it is (unless Halt or another Play comes first). A tune the
    // synthesiser cannot read stays silent.
    void Play(int piece, bool loop);
    void Halt();                 // stops the music; a tune waiting to start no longer will
    void SetLevel(int level);    // hundredths of a decibel (AudioVolume::MusicLevel), from the next buffer
    void SetPaused(bool paused); // a paused tune renders nothing and stands still

    bool IsBuilt(int piece);     // the synthesiser is ready for it (or could not be made: silent)
    void WaitUntilBuilt();       // the synthesiser is ready (or failed) for every tune added so far
    bool IsPlaying();            // a tune has started and has not ended or been stopped
    void WaitUntilRestarted();   // a looping tune that has ended has been started again (or stopped)
    int Starts();                // tunes started since the last Clear, restarts included

    // Drops the tunes, waits for the sound bank being read, unhooks the mixer and frees all.
    void Clear();

    // Writes `bytes` of music in the output format into `stream` (silence when nothing plays).
    // The mixer calls it on its audio thread; it allocates nothing.
    void Render(std::uint8_t* stream, int bytes);

private:
    static constexpr int kBlockFrames = 64;      // the synthesiser's own block
    static constexpr int kScratchFrames = 4096;  // rendered at a time

    void HookMixer();
    void BuildAndRestart();
    void StartLocked(int piece, bool loop);
    void StopLocked(bool soundsOff);
    bool PlayerDoneLocked() const;
    void FreeSynthLocked();

    std::mutex mutex_;  // everything below but the atomics; held by Render while it renders
    std::condition_variable changed_;
    struct Piece {
        std::vector<std::uint8_t> bytes;
        double seconds = 0;  // its playing time, at least kMinTuneSeconds
    };
    std::vector<std::unique_ptr<Piece>> pieces_;  // by index

    bool detached_ = false;
    bool hooked_ = false;                 // the mixer calls Render (touched by Add and Clear only)
    MusicSamples::Output output_{};
    bool outputKnown_ = false;            // output_ is set: the synthesiser is worth building

    enum class SynthState { None, Building, Ready };
    SynthState synthState_ = SynthState::None;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;     // null while building, or when it could not be made

    _fluid_player_t* player_ = nullptr;   // the tune playing, or ended and not yet replaced
    int playingPiece_ = -1;
    bool looping_ = false;
    std::uint64_t tuneFrames_ = 0;        // its playing time in frames
    bool restartDue_ = false;             // looping, and its playing time rendered since its start
    std::uint64_t framesSinceStart_ = 0;
    int starts_ = 0;
    int waitingPiece_ = -1;               // asked to play before the synthesiser was ready
    bool waitingLoop_ = false;

    std::array<float, 2 * kBlockFrames> preroll_{};  // the primed first block of a start
    int prerollFrames_ = 0;
    int prerollAt_ = 0;
    std::vector<float> scratch_ = std::vector<float>(2 * kScratchFrames);

    std::atomic<int> level_{0};
    std::atomic<bool> paused_{false};
    bool stopping_ = false;
    std::thread builder_;  // started with the first tune
};

}  // namespace Platform::SdlAudioDetail
