#pragma once
// Music on the web page: its tunes are rendered recordings (WebMusic.h) that
// SDL_mixer plays and loops by itself, at its 0..128 music volume. The page has no threads and
// no sound bank, so everything here happens at once. (The desktop game renders its MIDI tunes
// itself: SdlAudioMidi.h.)
#include <cstdint>
#include <vector>

struct _Mix_Music;

namespace Platform::Web {

class Tunes {
public:
    Tunes() = default;
    Tunes(const Tunes&) = delete;
    Tunes& operator=(const Tunes&) = delete;
    ~Tunes() { Clear(); }

    int Add(std::vector<std::uint8_t> bytes);  // an open mixer must exist; returns the tune's index
    void Play(int piece, bool loop);           // a tune the mixer cannot play stays silent
    void Halt();
    void SetLevel(int level);                  // hundredths of a decibel, rounded onto the mixer's scale
    void SetPaused(bool paused);
    void Clear();

private:
    struct Piece {
        std::vector<std::uint8_t> bytes;  // read by the mixer for as long as its music lives
        _Mix_Music* music = nullptr;
    };
    std::vector<Piece> pieces_;
    int volume_ = 128;
};

}  // namespace Platform::Web
