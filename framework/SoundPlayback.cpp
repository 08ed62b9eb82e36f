// Music and sound effects, switched and scaled by the player's sound settings.
#include "framework/SoundPlayback.h"

#include "framework/Application.h"
#include "platform/Platform.h"

namespace Framework {

Rc::SoundHandle currentBgm;

namespace {

// Read by PlayBgm and PlaySe, and set only by SilencedSounds.
bool silenced = false;

// Leaves currentBgm naming the stopped music; PlayBgm overwrites it right after.
void StopCurrentBgm() {
    if (currentBgm.handle >= 0) {
        if (currentBgm.kind == Rc::SoundSampled) {
            Platform::StopSoundHandle(currentBgm.handle);
        } else if (currentBgm.kind == Rc::SoundMidi) {
            Platform::StopMusicHandle(currentBgm.handle);
        }
    }
}

}  // namespace

// The old value is saved before the flag is set, so these objects can nest: the inner one's end
// puts back true, and sound returns only when the outermost ends.
SilencedSounds::SilencedSounds() : wasSilenced_(silenced) { silenced = true; }
SilencedSounds::~SilencedSounds() { silenced = wasSilenced_; }

int PlayBgm(const Rc::SoundHandle* music) {
    if (silenced) return 0;
    // The music already playing goes on; only its volume follows the settings.
    if (music != nullptr && music->handle == currentBgm.handle && music->kind == currentBgm.kind) {
        RefreshBgmVolume();
        return 0;
    }
    StopCurrentBgm();
    if (music == nullptr || !theApp->bgmEnabled) {
        // Forgetting the music lets a later call with the same one start it, rather than take it
        // as still playing.
        currentBgm = Rc::SoundHandle{};
        return 0;
    }
    if (music->kind == Rc::SoundSampled) {
        Platform::SetSoundVolume(theApp->bgmVolume, music->handle);
        Platform::PlaySoundHandle(music->handle, Platform::PlayLoop, true);
    } else if (music->kind == Rc::SoundMidi) {
        // Music volume is set without a handle, unlike a sampled sound's, and in both cases before
        // playback starts.
        Platform::SetMusicVolume(theApp->bgmVolume);
        Platform::PlayMusicHandle(music->handle, Platform::PlayLoop);
    }
    currentBgm.handle = music->handle;
    currentBgm.kind = music->kind;
    return 0;
}

// Does nothing when no music is recorded, so it can be called at any time.
void RefreshBgmVolume() {
    if (currentBgm.handle == -1 || currentBgm.kind == Rc::SoundNone) return;
    if (currentBgm.kind == Rc::SoundSampled) {
        Platform::SetSoundVolume(theApp->bgmVolume, currentBgm.handle);
    } else if (currentBgm.kind == Rc::SoundMidi) {
        Platform::SetMusicVolume(theApp->bgmVolume);
    }
}

// Unlike PlayBgm, this needs a real effect: `effect` is read without a null test.
int PlaySe(const Rc::SoundHandle* effect) {
    if (theApp->seEnabled && !silenced) {
        Platform::SetSoundVolume(theApp->seVolume, effect->handle);
        Platform::PlaySoundHandle(effect->handle, Platform::PlayOnce, true);
    }
    return 0;
}

}  // namespace Framework
