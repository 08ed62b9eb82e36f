// libFuzzer harness for loading sound effects and music through the platform layer: any
// bytes written to a file and handed to LoadSoundEffect and LoadMusicMem with SDL's dummy
// audio driver behind them (the mixer decodes WAV and MP3 and reads MIDI as on a real device).
// A file is taken as an effect only when it looks like WAV or MP3, as music only when it
// looks like a playable standard MIDI tune; a handle it gets must play and stop without harm.
// Once, at the start, a tune that takes no time is handed straight to the MIDI players and
// looped: stopping it must return (a synthesiser looping it itself holds the mixer for ever).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "FuzzScratch.h"
#include "platform/Platform.h"
#include "platform/SoundFiles.h"
#include "platform/sdl/SdlAudioMidi.h"

namespace {

using FuzzSupport::Check;

// Loaded sounds and tunes are never freed by the game, and the synthesiser keeps its sound bank
// until the platform ends: restarting the platform every few inputs keeps memory in bounds.
constexpr int InputsPerStart = 25;
int inputsSinceStart = InputsPerStart;

void RestartPlatformWhenDue() {
    if (inputsSinceStart < InputsPerStart) {
        ++inputsSinceStart;
        return;
    }
    Platform::PlatformEnd();
    Check(Platform::PlatformInit() == 0, "the headless platform starts");
    inputsSinceStart = 1;
}

// Two tracks of nothing but their end: refused by the loader, and still harmless when looped.
void CheckThatALoopingTuneOfNoTimeStops() {
    const std::vector<std::uint8_t> nothing = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96,
                                               'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00,
                                               'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00};
    Check(!Platform::IsStandardMidiFile(nothing.data(), nothing.size()), "a tune of no time is refused");
    Platform::SdlAudioDetail::MidiPlayers players;
    players.Add(nothing);
    players.WaitUntilBuilt();
    players.Play(0, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto stopped = std::async(std::launch::async, [&players] {
        players.Halt();
        players.Clear();
    });
    if (stopped.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "check failed: a looping tune of no time could not be stopped\n");
        std::_Exit(1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    Platform::UseBackend(Platform::BackendKind::Headless);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RestartPlatformWhenDue();
    static bool loopChecked = false;
    if (!loopChecked) {
        loopChecked = true;
        CheckThatALoopingTuneOfNoTimeStops();
    }
    static const std::string path = FuzzSupport::ScratchPath("sound-fuzz", ".snd");
    if (!FuzzSupport::WriteFile(path, data, size)) return 0;

    const Platform::SoundFileKind kind = Platform::IdentifySoundFile(data, size);
    const int effect = Platform::LoadSoundEffect(path.c_str(), 3);
    const int music = Platform::LoadMusicMem(path.c_str());
    std::remove(path.c_str());

    if (kind != Platform::SoundFileKind::Wav && kind != Platform::SoundFileKind::Mp3) {
        Check(effect == -1, "only WAV and MP3 files become effects");
    }
    if (kind != Platform::SoundFileKind::Midi) {
        Check(music == -1, "only MIDI files become music");
    } else {
        Check(music >= 0, "a MIDI file keeps its handle even when it cannot be played");
    }
    if (effect >= 0) {
        Platform::SetSoundVolume(128, effect);
        Platform::PlaySoundHandle(effect, Platform::PlayOnce, true);
        Platform::StopSoundHandle(effect);
    }
    if (music >= 0) {
        Platform::PlayMusicHandle(music, Platform::PlayLoop);
        Platform::StopMusicHandle(music);
    }
    return 0;
}
