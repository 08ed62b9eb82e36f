#include "platform/sdl/SdlAudioMidi.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/FileBytes.h"
#include "platform/PlatformLog.h"
#include "platform/SoundFiles.h"
#include "platform/Translate.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlAudioVolume.h"

namespace Platform::SdlAudioDetail {

namespace {

// FluidSynth's own gain at which the music had its full level when SDL_mixer drove the
// synthesiser (its 1.2 at the mixer's full music volume): v = 255 keeps that loudness.
constexpr double kSynthGain = 1.2;

// Voices the synthesiser keeps ready, each with its buffers: the game's tunes sound at most 99
// at once (notes ringing out into a loop's next start included), and with 128 they render
// sample for sample as with FluidSynth's 256, at 1.4 MB less memory.
constexpr int kPolyphony = 128;

void SDLCALL RenderForMixer(void* players, Uint8* stream, int bytes) {
    static_cast<MidiPlayers*>(players)->Render(stream, bytes);
}

// The sound banks to read, in order: the user's SDL_SOUNDFONTS (a list separated by ';', as
// SDL_mixer reads it), else the first bank found in the system's usual places.
std::vector<std::string> SoundBanks() {
    std::vector<std::string> banks;
    const char* userChoice = SDL_getenv("SDL_SOUNDFONTS");
    if (userChoice != nullptr && userChoice[0] != '\0') {
        std::string list = userChoice;
        std::size_t from = 0;
        while (from <= list.size()) {
            const std::size_t end = std::min(list.find(';', from), list.size());
            const std::string bank = list.substr(from, end - from);
            // The synthesiser opens the banks itself: only regular files, never a pipe to wait on.
            if (end > from && IsRegularFileWithin(bank.c_str(), kMaxSoundBankBytes)) {
                banks.push_back(bank);
            } else if (end > from) {
                Log::Always("SDL_SOUNDFONTS: %s is not a sound bank file that can be read", bank.c_str());
            }
            from = end + 1;
        }
        return banks;
    }
    const std::string found = FindSoundFont();
    if (!found.empty()) banks.push_back(found);
    return banks;
}

// The game runs on without music rather than stopping: told once per run.
void TellOnce(const char* why) {
    static bool told = false;
    if (told) return;
    told = true;
    Log::Always(Tr("MIDI music cannot be played: %s"), why);
}

// FluidSynth built with OpenMP reads a bank's samples on every core, each thread spinning while
// it waits for work: four times the processor time of one thread reading, and a dozen threads
// kept for the rest of the program. The thread that reads the banks keeps the reading to itself
// (as OMP_NUM_THREADS=1 would, for this thread only). Without OpenMP there is nothing to set.
void ReadBanksOnThisThreadOnly() {
    using SetThreadCount = void (*)(int);
    auto setThreadCount = reinterpret_cast<SetThreadCount>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    if (setThreadCount != nullptr) setThreadCount(1);
}

// A synthesiser at the output's rate with the sound banks read, or null (settings freed too).
fluid_synth_t* MakeSynth(const MusicSamples::Output& output, fluid_settings_t*& settings) {
    ReadBanksOnThisThreadOnly();
    settings = new_fluid_settings();
    if (settings == nullptr) return nullptr;
    fluid_settings_setint(settings, "synth.cpu-cores", 1);  // rendering on the audio thread alone
    // Only the instruments a tune selects are read from the bank, when it selects them (a tune
    // selects them as it starts, which is primed here, on this thread): a few hundred
    // kilobytes of the bank's megabytes.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setnum(settings, "synth.sample-rate", output.frequency);
    fluid_settings_setnum(settings, "synth.gain", kSynthGain);
    fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
    // Driven by the samples we render: no timer thread of its own.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    const std::vector<std::string> banks = SoundBanks();
    int read = 0;
    for (const std::string& bank : banks) {
        if (synth != nullptr && fluid_synth_sfload(synth, bank.c_str(), 1) != FLUID_FAILED) ++read;
    }
    if (synth != nullptr && read > 0) return synth;
    // No bank at all was told about when the sound device opened.
    if (!banks.empty()) TellOnce(synth == nullptr ? "the synthesiser could not be made" : "the sound bank cannot be read");
    if (synth != nullptr) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    settings = nullptr;
    return nullptr;
}

// Reading a bank leaves megabytes this thread's heap freed again (the bank's lists as read, the
// instruments selected before a tune chose its own): handed back to the system, not kept resident.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

int MidiPlayers::Add(std::vector<std::uint8_t> bytes) {
    HookMixer();
    auto piece = std::make_unique<Piece>();
    piece->seconds = std::min(std::max(MidiPlayingSeconds(bytes.data(), bytes.size()), kMinTuneSeconds), 1e9);
    piece->bytes = std::move(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    pieces_.push_back(std::move(piece));
    if (!builder_.joinable()) {
        stopping_ = false;
        builder_ = std::thread([this] {
            BuildAndRestart();
            SDL_TLSCleanup();  // SDL keeps per-thread data (its error text) it frees only for its own threads
        });
    }
    changed_.notify_all();
    return static_cast<int>(pieces_.size()) - 1;
}

// Called without the lock: the mixer holds its audio lock while it calls Render, which takes ours.
void MidiPlayers::HookMixer() {
    if (detached_ || hooked_) return;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 1) return;  // no mixer: silent
    if (format != AUDIO_S16SYS && format != AUDIO_F32SYS) {
        TellOnce("the sound device's sample format is not 16-bit or float");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        output_.frequency = frequency;
        output_.channels = channels;
        output_.format = format == AUDIO_F32SYS ? MusicSamples::Format::Float32 : MusicSamples::Format::Signed16;
        outputKnown_ = true;
    }
    Mix_HookMusic(RenderForMixer, this);
    hooked_ = true;
}

void MidiPlayers::Play(int piece, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    StopLocked(true);
    waitingPiece_ = -1;
    if (piece >= 0 && piece < static_cast<int>(pieces_.size())) {
        if (synthState_ == SynthState::Ready) {
            StartLocked(piece, loop);
        } else {
            waitingPiece_ = piece;
            waitingLoop_ = loop;
        }
    }
    changed_.notify_all();
}

void MidiPlayers::Halt() {
    std::lock_guard<std::mutex> lock(mutex_);
    waitingPiece_ = -1;
    StopLocked(true);
    changed_.notify_all();
}

void MidiPlayers::SetLevel(int level) { level_.store(level); }

void MidiPlayers::SetPaused(bool paused) { paused_.store(paused); }

bool MidiPlayers::IsBuilt(int piece) {
    std::lock_guard<std::mutex> lock(mutex_);
    return piece >= 0 && piece < static_cast<int>(pieces_.size()) && synthState_ == SynthState::Ready;
}

void MidiPlayers::WaitUntilBuilt() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return pieces_.empty() || synthState_ == SynthState::Ready || stopping_; });
}

bool MidiPlayers::IsPlaying() {
    std::lock_guard<std::mutex> lock(mutex_);
    return player_ != nullptr && (looping_ || (framesSinceStart_ < tuneFrames_ && !PlayerDoneLocked()));
}

void MidiPlayers::WaitUntilRestarted() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !restartDue_ || stopping_; });
}

int MidiPlayers::Starts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return starts_;
}

void MidiPlayers::Clear() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        waitingPiece_ = -1;
    }
    changed_.notify_all();
    if (builder_.joinable()) builder_.join();  // a sound bank being read is finished first
    if (hooked_) {
        if (Mix_GetMusicHookData() == this) Mix_HookMusic(nullptr, nullptr);  // waits for a Render under way
        hooked_ = false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    StopLocked(true);
    FreeSynthLocked();
    pieces_.clear();
    outputKnown_ = detached_;
    starts_ = 0;
    stopping_ = false;
}

void MidiPlayers::Render(std::uint8_t* stream, int bytes) {
    const float gain = AudioVolume::MusicGain(level_.load());
    std::lock_guard<std::mutex> lock(mutex_);
    const int frameBytes = MusicSamples::BytesPerFrame(output_);
    const int frames = std::max(bytes, 0) / frameBytes;
    // A tune played once renders until its last notes have died away (FluidSynth's player is
    // done then), and nothing after.
    const bool over = player_ != nullptr && !looping_ && PlayerDoneLocked();
    if (synth_ == nullptr || player_ == nullptr || over || paused_.load()) {
        std::memset(stream, 0, static_cast<std::size_t>(std::max(bytes, 0)));
        return;
    }
    std::uint8_t* at = stream;
    for (int done = 0; done < frames;) {
        int chunk = 0;
        if (prerollAt_ < prerollFrames_) {
            chunk = std::min(frames - done, prerollFrames_ - prerollAt_);
            MusicSamples::Write(preroll_.data() + 2 * prerollAt_, chunk, gain, output_, at);
            prerollAt_ += chunk;
        } else {
            chunk = std::min(frames - done, kScratchFrames);
            fluid_synth_write_float(synth_, chunk, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
            MusicSamples::Write(scratch_.data(), chunk, gain, output_, at);
        }
        at += static_cast<std::ptrdiff_t>(chunk) * frameBytes;
        done += chunk;
    }
    std::memset(at, 0, static_cast<std::size_t>(bytes - frames * frameBytes));
    framesSinceStart_ += static_cast<std::uint64_t>(frames);
    if (looping_ && !restartDue_ && framesSinceStart_ >= tuneFrames_) {
        restartDue_ = true;  // the builder thread makes its next player
        changed_.notify_all();
    }
}

// The builder thread: reads the sound bank once, then starts looping tunes again when they end.
void MidiPlayers::BuildAndRestart() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (stopping_) return;
        if (synthState_ == SynthState::None && !pieces_.empty()) {
            synthState_ = SynthState::Building;
            const MusicSamples::Output output = output_;
            const bool audible = outputKnown_;
            lock.unlock();
            fluid_settings_t* settings = nullptr;
            fluid_synth_t* synth = audible ? MakeSynth(output, settings) : nullptr;
            lock.lock();
            settings_ = settings;
            synth_ = synth;
            synthState_ = SynthState::Ready;
            if (waitingPiece_ >= 0) {
                StartLocked(waitingPiece_, waitingLoop_);
                waitingPiece_ = -1;
            }
            changed_.notify_all();
            lock.unlock();
            ReturnFreedMemory();
            lock.lock();
            continue;
        }
        if (restartDue_ && player_ != nullptr && looping_) {
            StartLocked(playingPiece_, true);
            changed_.notify_all();
            continue;
        }
        changed_.wait(lock);
    }
}

// The player is made, given the file and primed here, never on the audio thread: priming
// renders its first block, in which FluidSynth reads the file and sends the first events.
// A tune started again after its end lets its last notes ring on into its new start.
void MidiPlayers::StartLocked(int piece, bool loop) {
    StopLocked(!(restartDue_ && piece == playingPiece_));
    if (synth_ == nullptr) return;
    const Piece& tune = *pieces_[static_cast<std::size_t>(piece)];
    const std::vector<std::uint8_t>& bytes = tune.bytes;
    fluid_player_t* player = new_fluid_player(synth_);
    if (player == nullptr) return;
    if (fluid_player_add_mem(player, bytes.data(), bytes.size()) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
        delete_fluid_player(player);
        return;
    }
    fluid_synth_write_float(synth_, kBlockFrames, preroll_.data(), 0, 2, preroll_.data(), 1, 2);
    prerollFrames_ = kBlockFrames;
    prerollAt_ = 0;
    player_ = player;
    playingPiece_ = piece;
    looping_ = loop;
    tuneFrames_ = static_cast<std::uint64_t>(std::ceil(tune.seconds * output_.frequency));
    ++starts_;
}

// soundsOff: silence at once and reset the synthesiser, so that the next tune starts as on a
// fresh one; otherwise the notes still sounding are released and ring on.
void MidiPlayers::StopLocked(bool soundsOff) {
    if (player_ != nullptr) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    if (synth_ != nullptr) {
        if (soundsOff) {
            fluid_synth_all_sounds_off(synth_, -1);
            fluid_synth_system_reset(synth_);
        } else {
            fluid_synth_all_notes_off(synth_, -1);
        }
    }
    playingPiece_ = -1;
    looping_ = false;
    tuneFrames_ = 0;
    restartDue_ = false;
    framesSinceStart_ = 0;
    prerollFrames_ = 0;
    prerollAt_ = 0;
}

bool MidiPlayers::PlayerDoneLocked() const { return fluid_player_get_status(player_) == FLUID_PLAYER_DONE; }

void MidiPlayers::FreeSynthLocked() {
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
    synth_ = nullptr;
    settings_ = nullptr;
    synthState_ = SynthState::None;
}

}  // namespace Platform::SdlAudioDetail
