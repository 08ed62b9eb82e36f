#include "platform/sdl/SdlAudioMidi.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/PlatformLog.h"
#include "platform/SoundFiles.h"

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
    const double seconds = std::max(MidiPlayingSeconds(bytes.data(), bytes.size()), kMinTuneSeconds);
    piece->length = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::min(seconds, 1e9)));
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
    loopingPiece_ = -1;
    if (piece < 0 || piece >= static_cast<int>(pieces_.size())) return;
    if (pieces_[static_cast<std::size_t>(piece)]->built) {
        StartLocked(piece, loop);
    } else {
        waitingPiece_ = piece;
        waitingLoop_ = loop;
    }
}

void MidiPlayers::Halt() {
    std::lock_guard<std::mutex> lock(mutex_);
    waitingPiece_ = -1;
    loopingPiece_ = -1;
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
        loopingPiece_ = -1;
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

// The builder thread: one player after another; in between, it starts a looping piece again
// each time its playing time is over. The synthesiser's player is only ever asked to play a
// piece once: looping on its own, it starts a piece that takes no time over and over inside
// the mixer, holding the audio lock for ever (and, played once, it never tells that it has
// ended). Here a piece starts again at most every kMinTuneSeconds.
void MidiPlayers::BuildInTurn() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (stopping_) return;
        if (nextToBuild_ >= pieces_.size()) {
            if (loopingPiece_ < 0) {
                changed_.wait(lock);
            } else if (std::chrono::steady_clock::now() >= restartAt_) {
                StartLocked(loopingPiece_, true);
            } else {
                changed_.wait_until(lock, restartAt_);
            }
            continue;
        }
        const std::size_t index = nextToBuild_;
        Piece& piece = *pieces_[index];
        lock.unlock();
        Mix_Music* music = LoadPlayer(piece.bytes);
        // The game runs on without this music rather than stopping: told once per run.
        static bool told = false;
        if (music == nullptr && !told) {
            told = true;
            Log::Always("MIDI music cannot be played: %s", Mix_GetError());
        }
        lock.lock();
        piece.music = music;
        piece.built = true;
        nextToBuild_ = index + 1;
        if (waitingPiece_ == static_cast<int>(index)) {
            waitingPiece_ = -1;
            StartLocked(static_cast<int>(index), waitingLoop_);
        }
        changed_.notify_all();
    }
}

void MidiPlayers::StartLocked(int index, bool loop) {
    const Piece& piece = *pieces_[static_cast<std::size_t>(index)];
    loopingPiece_ = -1;
    if (piece.music == nullptr) return;
#ifdef __EMSCRIPTEN__
    // The page's tunes are rendered recordings, which the mixer loops by itself; there is no
    // thread here to start them again.
    Mix_PlayMusic(piece.music, loop ? -1 : 0);
    Mix_VolumeMusic(volume_);
    return;
#endif
    Mix_PlayMusic(piece.music, 0);  // once: looping is ours (BuildInTurn)
    Mix_VolumeMusic(volume_);
    if (loop) {
        loopingPiece_ = index;
        restartAt_ = std::chrono::steady_clock::now() + piece.length;
        changed_.notify_all();
    }
}

}  // namespace Platform::SdlAudioDetail
