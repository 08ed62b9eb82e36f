/*
 * Puts scripted devices in place of the machine, with one shared Tape holding both what a test
 * sets and the calls noted so far. The setters near the end write to the Tape, and the video,
 * input and system devices read it at the moment they are asked, so a change shows at the next
 * query. Notes are appended in order of arrival, and random draws join the same list through an
 * observer that lives as long as the system device. Loaded sounds are kept apart from the Tape, in
 * the audio device, so Reset does not forget them.
 */
#include "platform/RecordingBackend.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileBytes.h"
#include "platform/Platform.h"
#include "platform/PlatformLog.h"
#include "platform/Random.h"
#include "platform/Recording.h"
#include "platform/SoundFiles.h"

namespace Platform::Recording {

namespace {

// What the tests have set, and what was recorded.
struct Tape {
    std::vector<Call> calls;
    int milliseconds = 0;
    bool sleepMovesClock = false;
    std::array<int, 2> padMasks{};
    std::array<bool, 256> keys{};
    bool windowClosed = false;
    PointerState pointer;
    // Written by the video device's own SetFullScreen, not by a test setter, so that FullScreen
    // reads back the last request.
    bool fullScreen = false;
    int initResult = 0;
    ViewSize picture;
};

// Built on first use and never tied to a device, so tests can script input before a backend is
// chosen and read calls after it is gone.
Tape& State() {
    static Tape tape;
    return tape;
}

}  // namespace

// Arguments and text are copied into the Call, so the caller's buffers may be reused as soon as
// this returns.
void Note(const char* op, std::initializer_list<long long> ints, std::initializer_list<double> reals,
          std::string_view text) {
    State().calls.push_back(Call{op, ints, reals, std::string(text)});
}

namespace {

class RecordingVideo final : public VideoBackend {
public:
    int Init(const VideoConfig&, ImageStore&) override { return State().initResult; }
    void End() override {}
    void SetWindowTitle(const std::string&) override {}
    void Clear() override {}
    void Present() override {}
    int PumpMessages() override { return State().windowClosed ? 1 : 0; }
    void DrawImage(const DrawState&, int, int, double, double, int, bool, bool) override {}
    void DrawRect(const DrawState&, int, int, int, int, std::uint32_t, bool) override {}
    void DrawCircle(const DrawState&, int, int, int, std::uint32_t, bool) override {}
    void DrawLine(const DrawState&, int, int, int, int, std::uint32_t, int) override {}
    void DrawText(const DrawState&, int, int, const char*, std::uint32_t, int) override {}
    int SaveScreenshot(const char*) override { return -1; }  // nothing is drawn, so no picture
    PointerState Pointer() override { return State().pointer; }
    void SetFullScreen(bool full) override { State().fullScreen = full; }
    bool FullScreen() override { return State().fullScreen; }
    ViewSize Picture() const override { return State().picture; }
};

class RecordingInput final : public InputBackend {
public:
    int PadMask(int padIndex) override {
        const auto& masks = State().padMasks;
        // The range is checked on the signed value first, as a negative index cast to size_t would
        // become a huge one. A pad outside 0 and 1 reads as nothing pressed.
        return padIndex >= 0 && padIndex < static_cast<int>(masks.size()) ? masks[static_cast<std::size_t>(padIndex)] : 0;
    }
    bool KeyDown(int code) override {
        const auto& keys = State().keys;
        return code >= 0 && code < static_cast<int>(keys.size()) && keys[static_cast<std::size_t>(code)];
    }
    void EndFrame() override {}
};

// Loads succeed like on the real backend, judged by the file's content; nothing is decoded.
class RecordingAudio final : public AudioBackend {
public:
    void Init() override {}
    // Numbering restarts at 0 after this, so a handle kept from before may name a different sound
    // once new ones are loaded.
    void End() override { kinds_.clear(); }
    int LoadSoundEffect(const char* path, int) override {
        const SoundFileKind kind = Identify(path);
        if (kind != SoundFileKind::Wav && kind != SoundFileKind::Mp3) {
            Platform::Log::Line("sound effect %s was not loaded", path != nullptr ? path : "(null)");
            return -1;
        }
        return Add(kind);
    }
    int LoadMusic(const char* path) override {
        if (Identify(path) != SoundFileKind::Midi) {
            Platform::Log::Line("music %s was not loaded", path != nullptr ? path : "(null)");
            return -1;
        }
        return Add(SoundFileKind::Midi);
    }
    // Music shares the numbering of effects but is refused here: with a WAV loaded as 0 and a MIDI
    // file as 1, playing 0 gives 0 and playing 1 gives -1.
    int PlaySound(int handle, int, bool) override { return IsSampled(handle) ? 0 : -1; }
    void StopSound(int) override {}
    void SetSoundVolume(int, int) override {}
    void PlayMusic(int, int) override {}
    void StopMusic(int) override {}
    void SetMusicVolume(int) override {}

private:
    static SoundFileKind Identify(const char* path) {
        std::vector<std::uint8_t> bytes;
        // A failed read counts as Unknown, which both loaders turn into -1.
        if (!ReadFileBytes(path, bytes, kMaxSoundFileBytes)) return SoundFileKind::Unknown;
        return IdentifySoundFile(bytes.data(), bytes.size());
    }
    int Add(SoundFileKind kind) {
        kinds_.push_back(kind);
        return static_cast<int>(kinds_.size()) - 1;
    }
    bool IsSampled(int handle) const {
        if (handle < 0 || handle >= static_cast<int>(kinds_.size())) return false;
        const SoundFileKind kind = kinds_[static_cast<std::size_t>(handle)];
        return kind == SoundFileKind::Wav || kind == SoundFileKind::Mp3;
    }

    std::vector<SoundFileKind> kinds_;  // index = handle
};

// Notes the bound, not the number drawn: RandomInt(10) is recorded with ints {10}.
void NoteDraw(int n) { Note("RandomInt", {n}, {}, {}); }

// The machine under the recording devices: the tests' clock, no sleeping, no box. While it is
// in use the game's random draws are noted too, in order among the calls.
class RecordingSystem final : public SystemBackend {
public:
    RecordingSystem() { ObserveDraws(NoteDraw); }
    ~RecordingSystem() override { ObserveDraws(nullptr); }
    // The observer is a single global slot, so destroying a copy would silence the draws while the
    // original is still in use.
    RecordingSystem(const RecordingSystem&) = delete;
    RecordingSystem& operator=(const RecordingSystem&) = delete;

    std::unique_ptr<VideoBackend> CreateVideo() override { return std::make_unique<RecordingVideo>(); }
    std::unique_ptr<InputBackend> CreateInput() override { return std::make_unique<RecordingInput>(); }
    std::unique_ptr<AudioBackend> CreateAudio() override { return std::make_unique<RecordingAudio>(); }
    int Milliseconds() override { return State().milliseconds; }
    void Sleep(int ms) override {
        // Zero and negative lengths are ignored, so a sleep can't turn the clock back. With the
        // switch on, a clock at 100 reads 116 after Sleep(16).
        if (State().sleepMovesClock && ms > 0) State().milliseconds += ms;
    }
    void ShowErrorBox(const char*, const char*) override {}
    void Shutdown() override {}
};

}  // namespace

std::unique_ptr<SystemBackend> CreateSystem() { return std::make_unique<RecordingSystem>(); }

// ---- The tests' side --------------------------------------------------------------------------

const std::vector<Call>& Calls() { return State().calls; }

void ClearCalls() { State().calls.clear(); }

// Returns copies, which outlast ClearCalls and Reset; the list behind Calls() is emptied by both.
std::vector<Call> CallsNamed(const std::string& op) {
    std::vector<Call> named;
    for (const Call& call : State().calls) {
        if (call.op == op) named.push_back(call);
    }
    return named;
}

void SetMilliseconds(int ms) { State().milliseconds = ms; }

void SetSleepMovesClock(bool moves) { State().sleepMovesClock = moves; }

void SetPadMask(int padIndex, int mask) {
    auto& masks = State().padMasks;
    if (padIndex >= 0 && padIndex < static_cast<int>(masks.size())) masks[static_cast<std::size_t>(padIndex)] = mask;
}

void SetKeyDown(int dikScanCode, bool down) {
    auto& keys = State().keys;
    // Codes outside 0..255 are dropped silently, matching KeyDown, which reports them as up.
    if (dikScanCode >= 0 && dikScanCode < static_cast<int>(keys.size())) keys[static_cast<std::size_t>(dikScanCode)] = down;
}

void SetWindowClosed(bool closed) { State().windowClosed = closed; }

void SetPointer(const PointerState& pointer) { State().pointer = pointer; }

void SetInitResult(int result) { State().initResult = result; }

void SetPictureSize(const ViewSize& picture) { State().picture = picture; }

// Assigns in place, so a reference from Calls() still refers to the live, now empty, list.
void Reset() { State() = Tape{}; }

DrawState CurrentDrawState() {
    // Under another backend the answer is a default DrawState, not that backend's current one.
    return ActiveBackend() == BackendKind::Recording ? DrawStateInUse() : DrawState{};
}

}  // namespace Platform::Recording
