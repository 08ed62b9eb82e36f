#include "platform/sdl/SdlAudioMidi.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <utility>

namespace Platform::SdlAudioDetail {

namespace {

Mix_Music* LoadPlayer(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return nullptr;
#ifdef __EMSCRIPTEN__
    return Mix_LoadMUS_RW(stream, 1);  // the page's rendered tunes (Ogg): the mixer tells by the contents
#else
    return Mix_LoadMUSType_RW(stream, MUS_MID, 1);
#endif
}

}  // namespace

int MidiPlayers::Add(std::vector<std::uint8_t> bytes) {
    auto piece = std::make_unique<Piece>();
    piece->bytes = std::move(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    pieces_.push_back(std::move(piece));
#ifdef __EMSCRIPTEN__
    // No threads in the browser, and nothing slow to build there (no sound bank): at once.
    Piece& added = *pieces_.back();
    added.music = LoadPlayer(added.bytes);
    added.built = true;
    nextToBuild_ = pieces_.size();
    return static_cast<int>(pieces_.size()) - 1;
#endif
    if (!builder_.joinable()) {
        stopping_ = false;
        builder_ = std::thread([this] {
            BuildInTurn();
            SDL_TLSCleanup();  // SDL keeps per-thread data (its error text) it frees only for its own threads
        });
    }
    changed_.notify_all();
    return static_cast<int>(pieces_.size()) - 1;
}

void MidiPlayers::Play(int piece, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    Mix_HaltMusic();
    waitingPiece_ = -1;
    if (piece < 0 || piece >= static_cast<int>(pieces_.size())) return;
    const Piece& wanted = *pieces_[static_cast<std::size_t>(piece)];
    if (wanted.built) {
        StartLocked(wanted, loop);
    } else {
        waitingPiece_ = piece;
        waitingLoop_ = loop;
    }
}

void MidiPlayers::Halt() {
    std::lock_guard<std::mutex> lock(mutex_);
    waitingPiece_ = -1;
    Mix_HaltMusic();
}

void MidiPlayers::SetVolume(int mixerVolume) {
    std::lock_guard<std::mutex> lock(mutex_);
    volume_ = mixerVolume;
    Mix_VolumeMusic(volume_);
}

bool MidiPlayers::IsBuilt(int piece) {
    std::lock_guard<std::mutex> lock(mutex_);
    return piece >= 0 && piece < static_cast<int>(pieces_.size()) && pieces_[static_cast<std::size_t>(piece)]->built;
}

void MidiPlayers::WaitUntilBuilt() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return nextToBuild_ >= pieces_.size() || stopping_; });
}

void MidiPlayers::Clear() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        waitingPiece_ = -1;
    }
    changed_.notify_all();
    if (builder_.joinable()) builder_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!pieces_.empty()) Mix_HaltMusic();
    for (const std::unique_ptr<Piece>& piece : pieces_) {
        if (piece->music != nullptr) Mix_FreeMusic(piece->music);
    }
    pieces_.clear();
    nextToBuild_ = 0;
    stopping_ = false;
}

// The builder thread: one player after another, then it sleeps until a piece is added.
void MidiPlayers::BuildInTurn() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || nextToBuild_ < pieces_.size(); });
        if (stopping_) return;
        const std::size_t index = nextToBuild_;
        Piece& piece = *pieces_[index];
        lock.unlock();
        Mix_Music* music = LoadPlayer(piece.bytes);
        // The game runs on without this music rather than stopping: told once per run.
        static bool told = false;
        if (music == nullptr && !told) {
            told = true;
            std::fprintf(stderr, "tinselwick: MIDI music cannot be played: %s\n", Mix_GetError());
        }
        lock.lock();
        piece.music = music;
        piece.built = true;
        nextToBuild_ = index + 1;
        if (waitingPiece_ == static_cast<int>(index)) {
            waitingPiece_ = -1;
            StartLocked(piece, waitingLoop_);
        }
        changed_.notify_all();
    }
}

void MidiPlayers::StartLocked(const Piece& piece, bool loop) {
    if (piece.music == nullptr) return;
    Mix_PlayMusic(piece.music, loop ? -1 : 0);
    Mix_VolumeMusic(volume_);
}

}  // namespace Platform::SdlAudioDetail
