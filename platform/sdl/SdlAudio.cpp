// Sampled sounds through SDL_mixer, MIDI music rendered by our own FluidSynth synthesiser into
// the mixer's music slot. Each sampled sound owns a group of mixer channels (its playback
// buffers); the synthesiser reads its General MIDI sound bank away from the main thread
// (SdlAudioMidi.h). On the web page the mixer plays rendered tunes instead (platform/web/WebMusicPlayers.h).
// Without a sound device everything still loads and plays silently.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/FileBytes.h"
#include "platform/Platform.h"
#include "platform/PlatformLog.h"
#include "platform/SoundFiles.h"
#include "platform/Translate.h"
#include "platform/sdl/OutputLimiter.h"
#include "platform/sdl/SdlAudioVolume.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/web/WebMusic.h"
#include "platform/web/WebMusicPlayers.h"

namespace Platform {

namespace {

using MusicChoice::kMixerFormat;
using MusicChoice::kMixerInit;
using MusicChoice::MusicPlayers;

// Where Debian and its neighbours keep General MIDI sound banks, in order of preference. The
// system's chosen bank comes first, uncompressed before compressed: FluidSynth decodes every
// sample of an .sf3 bank when it reads it.
constexpr const char* kSoundFontPlaces[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf3/MuseScore_General.sf3",
    "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

// Overlapping effects are summed; the master level leaves about 3 dB of headroom so that two
// loud effects at once rarely reach the clipping point (the mixer saturates, it never wraps).
constexpr int kEffectsMasterVolume = 91;

constexpr int kMaxBuffersPerSound = 16;

// Problems the player should hear about are told once per run, whatever the log setting.
void NoticeOnce(bool& told, const char* text, const char* detail) {
    if (told) return;
    told = true;
    Log::Always("%s%s%s", text, detail[0] != '\0' ? ": " : "", detail);
}
bool toldNoDevice = false;
bool toldNoSoundFont = false;

struct Sound {
    SoundFileKind kind = SoundFileKind::Unknown;
    Mix_Chunk* chunk = nullptr;       // sampled sound; null while running silent
    int firstChannel = 0;             // its playback buffers: channels first .. first + count - 1
    int channelCount = 0;
    int nextBuffer = 0;               // the buffer the next play uses
    int mixerVolume = AudioVolume::kMixerFull;
    int midiPiece = -1;               // MIDI: its piece in the players; -1 while running silent
};

class SdlAudio final : public AudioBackend {
public:
    explicit SdlAudio(bool headless) : headless_(headless) {}
    ~SdlAudio() override { End(); }

    void Init() override {
        const bool pickDummy = headless_ && SDL_getenv("SDL_AUDIODRIVER") == nullptr;
        if (pickDummy) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        const bool up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (pickDummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!up) {
            NoticeOnce(toldNoDevice, Tr("no sound device, the game runs silent"), SDL_GetError());
            return;
        }
        subsystemUp_ = true;
        if (!MusicChoice::kRenderedTunes) TellWhenNoSoundFont();  // a page carries no sound bank
        Mix_Init(kMixerInit);
        if (Mix_OpenAudio(44100, kMixerFormat, 2, 1024) != 0) {
            NoticeOnce(toldNoDevice, Tr("no sound device, the game runs silent"), Mix_GetError());
            return;
        }
        deviceOpen_ = true;
        Mix_AllocateChannels(0);  // every channel belongs to one sound's group
        Mix_MasterVolume(kEffectsMasterVolume);
        midi_.SetLevel(musicLevel_);
        // The whole mix, music and effects, passes the limiter last (float output only: a
        // device in whole numbers has its sum clamped by the mixer before we could see it).
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_F32SYS && channels > 0) {
            limiterChannels_ = channels;
            Mix_SetPostMix(LimitMix, this);
        }
    }

    void End() override {
        if (deviceOpen_) Mix_SetPostMix(nullptr, nullptr);
        if (deviceOpen_) Mix_HaltChannel(-1);
        midi_.Clear();
        for (Sound& sound : sounds_) {
            if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
        }
        sounds_.clear();
        channelsUsed_ = 0;
        if (deviceOpen_) {
            Mix_CloseAudio();
            deviceOpen_ = false;
        }
        if (subsystemUp_) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystemUp_ = false;
        }
    }

    int LoadSoundEffect(const char* path, int bufferCount) override {
        std::vector<std::uint8_t> bytes;
        const bool read = ReadFileBytes(path, bytes, kMaxSoundFileBytes);
        const SoundFileKind kind = read ? IdentifySoundFile(bytes.data(), bytes.size()) : SoundFileKind::Unknown;
        if (kind != SoundFileKind::Wav && kind != SoundFileKind::Mp3) {
            Log::Line(Tr("sound effect %s: %s"), path != nullptr ? path : "(null)",
                      read ? Tr("neither WAV nor MP3") : Tr("cannot be read"));
            return -1;
        }
        if (kind == SoundFileKind::Wav) ClampWavChunkSizes(bytes.data(), bytes.size());
        if (!SoundFitsDecoded(bytes.data(), bytes.size())) {
            Log::Line(Tr("sound effect %s: its sample rate or playing time is out of range"), path);
            return -1;
        }
        Sound sound;
        sound.kind = kind;
        sound.channelCount = std::clamp(bufferCount, 1, kMaxBuffersPerSound);
        const int handle = static_cast<int>(sounds_.size());
        if (deviceOpen_) {
            // The stream is closed here, not by the mixer: on some failed loads (an MP3 with
            // no whole frame) the mixer leaves a stream it was told to close open.
            SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            sound.chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 0) : nullptr;
            if (stream != nullptr) SDL_RWclose(stream);
            if (sound.chunk == nullptr) {
                Log::Line(Tr("sound effect %s cannot be decoded: %s"), path, Mix_GetError());
                return -1;
            }
            sound.firstChannel = channelsUsed_;
            const int wanted = channelsUsed_ + sound.channelCount;
            if (Mix_AllocateChannels(wanted) != wanted) {
                Mix_FreeChunk(sound.chunk);
                Log::Line(Tr("sound effect %s: no mixer channels left"), path);
                return -1;
            }
            Mix_GroupChannels(sound.firstChannel, wanted - 1, handle);
            channelsUsed_ = wanted;
        }
        sounds_.push_back(std::move(sound));
        return handle;
    }

    // The file is checked here; the synthesiser is built on the players' own thread. A valid
    // file keeps its handle even when no synthesiser can play it: the game then runs without
    // music instead of stopping at the loading screen.
    int LoadMusic(const char* path) override {
        std::vector<std::uint8_t> bytes;
        // The page plays the tune rendered beside the MIDI file and ships no MIDI file.
        const bool rendered = MusicChoice::kRenderedTunes && Web::PreferRenderedTune(path, bytes);
        if (!rendered) {
            const bool read = ReadFileBytes(path, bytes, kMaxMusicFileBytes);
            if (!read || IdentifySoundFile(bytes.data(), bytes.size()) != SoundFileKind::Midi) {
                Log::Line(Tr("music %s: %s"), path != nullptr ? path : "(null)",
                          read ? Tr("not a playable MIDI tune") : Tr("cannot be read"));
                return -1;
            }
        }
        Sound sound;
        sound.kind = SoundFileKind::Midi;
        if (deviceOpen_) sound.midiPiece = midi_.Add(std::move(bytes));
        sounds_.push_back(std::move(sound));
        return static_cast<int>(sounds_.size()) - 1;
    }

    int PlaySound(int handle, int playMode, bool /*fromStart*/) override {
        Sound* sound = Sampled(handle);
        if (sound == nullptr) return -1;
        if (sound->chunk == nullptr) return 0;  // running silent
        // The buffers take turns, so the one chosen is the one that started longest ago (free by
        // now, or cut off). A mixer channel cannot resume where it stopped: every play starts
        // from the beginning.
        const int channel = sound->firstChannel + sound->nextBuffer;
        sound->nextBuffer = (sound->nextBuffer + 1) % sound->channelCount;
        Mix_HaltChannel(channel);
        Mix_Volume(channel, sound->mixerVolume);
        const int loops = playMode == PlayLoop ? -1 : 0;
        return Mix_PlayChannel(channel, sound->chunk, loops) == -1 ? -1 : 0;
    }

    void StopSound(int handle) override {
        const Sound* sound = Sampled(handle);
        if (sound != nullptr && sound->chunk != nullptr) Mix_HaltGroup(handle);
    }

    void SetSoundVolume(int volume, int handle) override {
        Sound* sound = Sampled(handle);
        if (sound == nullptr) return;
        sound->mixerVolume = AudioVolume::MixerVolume(AudioVolume::SoundLevel(volume));
        if (sound->chunk == nullptr) return;
        for (int i = 0; i < sound->channelCount; ++i) Mix_Volume(sound->firstChannel + i, sound->mixerVolume);
    }

    void PlayMusic(int handle, int playMode) override {
        const Sound* sound = Find(handle);
        if (sound == nullptr || sound->kind != SoundFileKind::Midi || !deviceOpen_) return;
        midi_.Play(sound->midiPiece, playMode == PlayLoop);
    }

    void StopMusic(int /*handle*/) override {
        if (deviceOpen_) midi_.Halt();
    }

    void SetMusicVolume(int volume) override {
        musicLevel_ = AudioVolume::MusicLevel(volume);
        if (deviceOpen_) midi_.SetLevel(musicLevel_);
    }

    // The music is paused by its players: the mixer's own pause does not reach music rendered
    // into its music slot.
    void PauseAll(bool paused) override {
        if (!deviceOpen_) return;
        if (paused) {
            Mix_Pause(-1);
        } else {
            Mix_Resume(-1);
        }
        midi_.SetPaused(paused);
    }

private:
    // The synthesiser reads SDL_SOUNDFONTS when the user set it, otherwise the first bank found.
    static void TellWhenNoSoundFont() {
        const char* userChoice = SDL_getenv("SDL_SOUNDFONTS");
        if (userChoice != nullptr && userChoice[0] != '\0') return;
        if (!SdlAudioDetail::FindSoundFont().empty()) return;
        NoticeOnce(toldNoSoundFont,
                   Tr("no General MIDI sound bank found (install timgm6mb-soundfont or set SDL_SOUNDFONTS), "
                   "music will be silent"),
                   "");
    }

    Sound* Find(int handle) {
        if (handle < 0 || handle >= static_cast<int>(sounds_.size())) return nullptr;
        return &sounds_[static_cast<std::size_t>(handle)];
    }
    Sound* Sampled(int handle) {
        Sound* sound = Find(handle);
        const bool sampled = sound != nullptr && (sound->kind == SoundFileKind::Wav || sound->kind == SoundFileKind::Mp3);
        return sampled ? sound : nullptr;
    }

    // The mixer's last processing of each buffer, on its audio thread.
    static void LimitMix(void* self, Uint8* stream, int bytes) {
        auto* audio = static_cast<SdlAudio*>(self);
        const int frames = bytes / static_cast<int>(sizeof(float)) / audio->limiterChannels_;
        audio->limiter_.Process(reinterpret_cast<float*>(stream), frames, audio->limiterChannels_);
    }

    bool headless_;
    OutputLimiter limiter_;
    int limiterChannels_ = 2;
    bool subsystemUp_ = false;
    bool deviceOpen_ = false;
    std::vector<Sound> sounds_;  // index = handle
    int channelsUsed_ = 0;
    int musicLevel_ = 0;  // hundredths of a decibel
    MusicPlayers midi_;
};

}  // namespace

std::string SdlAudioDetail::FindSoundFont() {
    for (const char* place : kSoundFontPlaces) {
        if (IsRegularFileWithin(place, kMaxSoundBankBytes)) return place;
    }
    return "";
}

std::unique_ptr<AudioBackend> CreateSdlAudio(bool headless) { return std::make_unique<SdlAudio>(headless); }

}  // namespace Platform
