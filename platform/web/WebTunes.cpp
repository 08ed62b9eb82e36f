/*
 * Keeps the loaded tunes in a list and plays one at a time as SDL_mixer's music. Add returns the
 * index that Play takes, and the level stays in volume_ to be set again at each start. Clear ends
 * the music and makes all earlier indexes void.
 */
#include "platform/web/WebTunes.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

#include "platform/PlatformLog.h"
#include "platform/Translate.h"
#include "platform/sdl/SdlAudioVolume.h"

namespace Platform::Web {

int Tunes::Add(std::vector<std::uint8_t> bytes) {
    Piece piece;
    piece.bytes = std::move(bytes);
    pieces_.push_back(std::move(piece));
    // The stream points into the stored piece's buffer; its address survives when pieces_ grows,
    // because a moved vector keeps its buffer.
    Piece& added = pieces_.back();
    // The page's rendered tunes (Ogg): the mixer tells by the contents.
    SDL_RWops* stream = SDL_RWFromConstMem(added.bytes.data(), static_cast<int>(added.bytes.size()));
    added.music = stream != nullptr ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    static bool told = false;
    if (added.music == nullptr && !told) {
        told = true;
        Log::Always(Tr("MIDI music cannot be played: %s"), Mix_GetError());
    }
    // A tune that failed to load keeps its place, so later indexes do not shift.
    return static_cast<int>(pieces_.size()) - 1;
}

void Tunes::Play(int piece, bool loop) {
    Mix_HaltMusic();
    if (piece < 0 || piece >= static_cast<int>(pieces_.size())) return;
    Mix_Music* music = pieces_[static_cast<std::size_t>(piece)].music;
    if (music == nullptr) return;
    Mix_PlayMusic(music, loop ? -1 : 0);
    Mix_VolumeMusic(volume_);
}

void Tunes::Halt() { Mix_HaltMusic(); }

void Tunes::SetLevel(int level) {
    volume_ = AudioVolume::MixerVolume(level);
    Mix_VolumeMusic(volume_);
}

void Tunes::SetPaused(bool paused) {
    if (paused) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void Tunes::Clear() {
    if (!pieces_.empty()) Mix_HaltMusic();
    // Each music is freed before clear() frees the bytes it reads.
    for (Piece& piece : pieces_) {
        if (piece.music != nullptr) Mix_FreeMusic(piece.music);
    }
    pieces_.clear();
}

}  // namespace Platform::Web
