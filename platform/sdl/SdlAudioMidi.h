#pragma once
// MIDI music for the SDL_mixer backend, with each piece's player built on a thread of its own.
// FluidSynth reads the whole sound bank into every player it makes, which takes far longer than
// a frame: the loading screen only checks the file and goes on, and a piece asked to play
// before its player is ready starts as soon as it is.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct _Mix_Music;

namespace Platform::SdlAudioDetail {

class MidiPlayers {
public:
    MidiPlayers() = default;
    MidiPlayers(const MidiPlayers&) = delete;
    MidiPlayers& operator=(const MidiPlayers&) = delete;
    ~MidiPlayers() { Clear(); }

    // Takes the bytes of a MIDI file (an open mixer must exist) and queues its player; returns
    // the piece's index. Players are built in the order the pieces were added.
    int Add(std::vector<std::uint8_t> bytes);

    // Stops the music and plays `piece` from its start, looping (started again each time its
    // playing time is over) or once; when its player is not
    // built yet, it starts as soon as it is (unless Halt or another Play comes first). A piece
    // the mixer cannot play stays silent.
    void Play(int piece, bool loop);
    void Halt();                     // stops the music; a piece waiting to start no longer will
    void SetVolume(int mixerVolume); // 0..128, applied at once and to every piece started later

    bool IsBuilt(int piece);         // its player is built (or could not be: then it is silent)
    void WaitUntilBuilt();           // every piece added so far is built
    // Drops the players not started yet, waits for the one under way, halts and frees all.
    void Clear();

private:
    struct Piece {
        std::vector<std::uint8_t> bytes;  // the file, read by its player for as long as it lives
        std::chrono::steady_clock::duration length{};  // its playing time, at least kMinTuneSeconds
        _Mix_Music* music = nullptr;
        bool built = false;
    };

    void BuildInTurn();
    void StartLocked(int piece, bool loop);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<Piece>> pieces_;  // by index; a Piece never moves
    std::size_t nextToBuild_ = 0;
    int waitingPiece_ = -1;   // asked to play before it was built
    bool waitingLoop_ = false;
    int loopingPiece_ = -1;   // playing, and started again by the builder thread at restartAt_
    std::chrono::steady_clock::time_point restartAt_;
    int volume_ = 128;
    bool stopping_ = false;
    std::thread builder_;     // started with the first piece
};

}  // namespace Platform::SdlAudioDetail
