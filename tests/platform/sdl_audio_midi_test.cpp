// MIDI music: the check of the file made when it is loaded, and the players of our FluidSynth
// synthesiser, whose sound bank is read on a thread of its own while the game goes on.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/SoundFiles.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlAudioMidi.h"
#include "platform/sdl/SdlAudioTestHooks.h"
#include "platform/sdl/SdlBackends.h"
#include "support/TestMap.h"
#include "tests/platform/SoundBank.h"
#include "tests/platform/SoundFixtures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The chord tune with one byte of its header replaced.
Bytes ChordWith(std::size_t at, std::uint8_t value) {
    // The offsets used with this are those of the MIDI header: length in bytes 4 to 7, format in 8
    // and 9, number of tracks in 10 and 11, time division in 12 and 13, high byte first.
    Bytes bytes = PlatformTest::MakeChordMidi();
    bytes[at] = value;
    return bytes;
}

// A chunk: its tag, its length and that many bytes.
Bytes Chunk(const char* tag, const Bytes& body) {
    // The tag must have at least four characters; its terminating zero is not copied.
    Bytes out(tag, tag + 4);
    const auto length = static_cast<std::uint32_t>(body.size());
    // MIDI lengths are big-endian, unlike those of WAV. A body of 4 bytes is announced as 0, 0, 0,
    // 4.
    PlatformTest::Append(out, {static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                               static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(MidiFile, OnlyAWholeStandardFileIsMusic) {
    const Bytes chord = PlatformTest::MakeChordMidi();
    // An event is a delta time followed by the event itself: here no delay, then the meta event
    // 0x2F with length 0.
    const Bytes endOfTrack = {0x00, 0xFF, 0x2F, 0x00};
    // Format 1, two tracks and 96 ticks to a quarter note. The number of tracks is a promise that
    // the chunks after it have to keep.
    const Bytes twoTracks = Chunk("MThd", {0, 1, 0, 2, 0, 96});
    // The two extra bytes are covered by the chunk's own length, so a reader must step by that
    // length and not by a fixed 6.
    const Bytes longHeader = Chunk("MThd", {0, 1, 0, 2, 0, 96, 0xAA, 0xBB});
    const Bytes track = Chunk("MTrk", endOfTrack);
    // One note of a beat (96 ticks, half a second at the standard tempo).
    const Bytes noteTrack = Chunk("MTrk", {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
    const Bytes oneTrack = Chunk("MThd", {0, 0, 0, 1, 0, 96});
    struct Case {
        const char* name;
        Bytes bytes;
        bool music;
    };
    // In the running-status case, 0x10, 62, 64 is a second note that reuses status 0x90, 0xC0
    // takes a single data byte, the sysex gives its length as 2, and the delta 0x81 0x00 is 128
    // ticks. A reader that gets one of these sizes wrong loses its place. Replacing byte 6 by 1
    // turns a header length of 6 into 262, more than the file holds.
    const std::vector<Case> cases = {
        {"the chord tune", chord, true},
        {"format 1, two tracks", Join({twoTracks, noteTrack, noteTrack}), true},
        {"format 1, a note track and an empty one", Join({twoTracks, track, noteTrack}), true},
        {"a header of 8 bytes", Join({longHeader, noteTrack, track}), true},
        {"another kind of chunk between the tracks", Join({twoTracks, track, Chunk("XFIH", {1, 2, 3}), noteTrack}), true},
        {"bytes after the last track", Join({chord, {0, 0, 0}}), true},
        {"cut in half", Bytes(chord.begin(), chord.begin() + static_cast<long>(chord.size() / 2)), false},
        {"the last byte missing", Bytes(chord.begin(), chord.end() - 1), false},
        {"one of two tracks", Join({twoTracks, track}), false},
        {"the header alone", Bytes(chord.begin(), chord.begin() + 14), false},
        {"the tag alone", {'M', 'T', 'h', 'd'}, false},
        {"cut inside the header", Bytes(chord.begin(), chord.begin() + 13), false},
        {"header length 5", ChordWith(7, 5), false},
        {"header longer than the file", ChordWith(6, 1), false},
        {"format 3", ChordWith(9, 3), false},
        {"no tracks", ChordWith(11, 0), false},
        {"time division 0", [&] { Bytes b = ChordWith(12, 0); b[13] = 0; return b; }(), false},
        // Events: each must end inside its track, or the player reads on for ever.
        {"running status, program change, sysex, no end-of-track event",
         Join({oneTrack, Chunk("MTrk", {0x00, 0x90, 60, 64, 0x10, 62, 64, 0x00, 0xC0, 5, 0x00, 0xF0, 0x02, 0x7E, 0xF7,
                                         0x81, 0x00, 0x80, 60, 0})}),
         true},
        {"bytes after the end-of-track event",
         Join({oneTrack, Chunk("MTrk", {0x00, 0x90, 60, 1, 0x60, 0xFF, 0x2F, 0x00, 0x99, 0x99})}), true},
        {"a note cut short", Join({oneTrack, Chunk("MTrk", {0x00, 0x90, 60})}), false},
        {"a meta event longer than its track", Join({oneTrack, Chunk("MTrk", {0x00, 0xFF, 0x03, 0x50, 'a', 'b'}), track}),
         false},
        {"a delta time cut short", Join({oneTrack, Chunk("MTrk", {0x00, 0x90, 60, 64, 0x81})}), false},
        {"data with no status before it", Join({oneTrack, Chunk("MTrk", {0x00, 60, 64})}), false},
        {"a track shorter than its events", [&] {
             Bytes b = Join({twoTracks, Chunk("MTrk", {0x00, 0x90, 60, 64, 0x00, 0xFF, 0x2F, 0x00}), track});
             // The first track starts at 14, after 8 bytes of chunk header and 6 of body, so the
             // low byte of its length is at 21. Cutting 8 to 6 ends the track right after 0xFF, in
             // the middle of the meta event.
             b[14 + 7] = 6;  // the first track's length loses its end-of-track event's last two bytes
             return b;
         }(),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::IsStandardMidiFile(c.bytes.data(), c.bytes.size()), c.music) << c.name;
        // The two functions must agree: a refused file is reported as Unknown even when it begins
        // with the MIDI tag.
        EXPECT_EQ(Platform::IdentifySoundFile(c.bytes.data(), c.bytes.size()),
                  c.music ? Platform::SoundFileKind::Midi : Platform::SoundFileKind::Unknown)
            << c.name;
    }
}

// Tunes that are whole files but never end or never start when they loop: refused at load.
TEST(MidiFile, OnlyATuneThatTakesTimeIsMusic) {
    const Bytes endOfTrack = {0x00, 0xFF, 0x2F, 0x00};
    const auto header = [](std::uint8_t format, std::uint8_t tracks, std::uint8_t divisionHigh, std::uint8_t divisionLow) {
        return Chunk("MThd", {0, format, 0, tracks, divisionHigh, divisionLow});
    };
    // A note of 96 ticks after an optional tempo event (meta 0x51 with the given bytes).
    const auto noteAfterTempo = [](Bytes tempo) {
        Bytes body = {0x00, 0xFF, 0x51, static_cast<std::uint8_t>(tempo.size())};
        body.insert(body.end(), tempo.begin(), tempo.end());
        // The note is released 0x60, or 96, ticks after it starts, so the tempo set before it
        // decides how long the piece lasts.
        PlatformTest::Append(body, {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
        return Chunk("MTrk", body);
    };
    const Bytes note = Chunk("MTrk", {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
    // Same events as the note above, but released at delta 0: the track has events and still lasts
    // no time.
    const Bytes allAtOnce = Chunk("MTrk", {0x00, 0x90, 60, 100, 0x00, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
    struct Case {
        const char* name;
        Bytes bytes;
        bool music;
    };
    // A tempo is the microseconds in a quarter note, high byte first: 0x0F4240 is 1000000, one
    // second, and 0x07A120 would be half a second. Divisions 23 and 24 mark the lowest one
    // accepted. In 0xE7 the top bit is set, which means time code: it is -25 as a signed byte. The
    // last case still lasts half a second, as its 96 ticks pass before the tempo changes.
    const std::vector<Case> cases = {
        {"a note of a beat", Join({header(0, 1, 0, 96), note}), true},
        {"a beat of a microsecond (tempo 1)", Join({header(0, 1, 0, 96), noteAfterTempo({0, 0, 1})}), false},
        {"a slow tempo", Join({header(0, 1, 0, 96), noteAfterTempo({0x0F, 0x42, 0x40})}), true},
        {"only an end-of-track event", Join({header(0, 1, 0, 96), Chunk("MTrk", endOfTrack)}), false},
        {"two tracks of only end-of-track events", Join({header(1, 2, 0, 96), Chunk("MTrk", endOfTrack),
                                                         Chunk("MTrk", endOfTrack)}), false},
        {"every event at delta 0", Join({header(0, 1, 0, 96), allAtOnce}), false},
        {"extra empty tracks around nothing", Join({header(1, 3, 0, 96), Chunk("MTrk", {}), allAtOnce,
                                                    Chunk("MTrk", {})}), false},
        {"tempo 0", Join({header(0, 1, 0, 96), noteAfterTempo({0, 0, 0})}), false},
        {"a tempo event of two bytes", Join({header(0, 1, 0, 96), noteAfterTempo({0x07, 0xA1})}), false},
        {"a tempo event of four bytes", Join({header(0, 1, 0, 96), noteAfterTempo({0x07, 0xA1, 0x20, 0})}), false},
        {"division 1", Join({header(0, 1, 0, 1), note}), false},
        {"division 23", Join({header(0, 1, 0, 23), note}), false},
        {"division 24", Join({header(0, 1, 0, 24), note}), true},
        {"a time-code division (25 frames, 40 ticks)", Join({header(0, 1, 0xE7, 40), note}), false},
        {"a tempo change after the last note does not count", Join({header(0, 1, 0, 96),
            Chunk("MTrk", {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40,
                           0x00, 0xFF, 0x2F, 0x00})}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::IsStandardMidiFile(c.bytes.data(), c.bytes.size()), c.music) << c.name;
    }
}

TEST(MidiFile, ABrokenFileIsNotLoadedAsMusic) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = Platform::CreateSdlAudio(true);
    audio->Init();
    const Bytes chord = PlatformTest::MakeChordMidi();
    // Without its last byte the final track is shorter than its length says, so the file is
    // refused although its header is intact.
    TestSupport::TempFile broken(Bytes(chord.begin(), chord.end() - 1));
    TestSupport::TempFile good(PlatformTest::MakeChordMidi());
    EXPECT_EQ(audio->LoadMusic(broken.CPath()), -1) << "the loading screen must be able to name it";
    EXPECT_GE(audio->LoadMusic(good.CPath()), 0);
    audio->End();
}

// A mixer opened on the dummy driver with the system's sound bank, and players of our own
// rendering into it.
class MidiPlayersOnDummy : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once and the test body is not run, but TearDown is,
        // with both pointers still null.
        if (!PlatformTest::SoundBankInstalled()) GTEST_SKIP() << PlatformTest::kNoSoundBank;
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = Platform::CreateSdlAudio(true);
        audio_->Init();
        int frequency = 0, channels = 0;
        bool nativeFloat32 = false;
        ASSERT_TRUE(Platform::SdlTestHooks::MixerOutput(frequency, channels, nativeFloat32)) << "the dummy device did not open";
        // Made last, once the mixer is known to be open, because the players render into it.
        players_ = std::make_unique<Platform::SdlAudioDetail::MidiPlayers>();
    }
    void TearDown() override {
        players_.reset();  // before the mixer closes
        // Null when the test was skipped for want of a sound bank.
        if (audio_) audio_->End();
    }

    std::unique_ptr<Platform::AudioBackend> audio_;
    std::unique_ptr<Platform::SdlAudioDetail::MidiPlayers> players_;
};

TEST_F(MidiPlayersOnDummy, MusicAskedForBeforeTheSynthesiserIsBuiltStartsOnceItIs) {
    const int piece = players_->Add(PlatformTest::MakeChordMidi());
    EXPECT_FALSE(players_->IsBuilt(piece)) << "the sound bank is read away from the caller";
    // The request is kept until the synthesiser exists. Until then IsPlaying stays false, although
    // music has been asked for.
    players_->Play(piece, true);
    EXPECT_FALSE(players_->IsPlaying());
    // Does more than wait: the remembered request has been started by the time it returns, as the
    // checks after it show.
    players_->WaitUntilBuilt();
    ASSERT_TRUE(players_->IsBuilt(piece));
    EXPECT_TRUE(players_->IsPlaying());
    // Starts counts pieces that really began, not calls to Play.
    EXPECT_EQ(players_->Starts(), 1);

    players_->Halt();
    EXPECT_FALSE(players_->IsPlaying());
    players_->Play(piece, false);  // built by now: starts at once
    EXPECT_TRUE(players_->IsPlaying());
    // The synthesiser exists by now, so a new piece is ready as soon as it is added, with no
    // second wait.
    const int later = players_->Add(PlatformTest::MakeChordMidi());
    EXPECT_TRUE(players_->IsBuilt(later)) << "the sound bank is read once, not for every tune";
    players_->Play(later, true);
    EXPECT_TRUE(players_->IsPlaying());
    // The three are the delayed start, the start after Halt and the start of the later piece. That
    // last one needs no Halt before it, though another piece is playing.
    EXPECT_EQ(players_->Starts(), 3);
}

TEST_F(MidiPlayersOnDummy, MusicStoppedOrReplacedBeforeTheSynthesiserIsBuiltNeverStarts) {
    const int first = players_->Add(PlatformTest::MakeChordMidi());
    const int second = players_->Add(PlatformTest::MakeChordMidi());
    players_->Play(first, true);
    // Halt has to drop the waiting request too, or the music would begin once the bank is read,
    // after the game had asked for silence.
    players_->Halt();
    players_->WaitUntilBuilt();
    EXPECT_FALSE(players_->IsPlaying()) << "stopped while it was being built";
    // A count of zero also rules out a piece that began and was stopped again, which IsPlaying
    // alone would not show.
    EXPECT_EQ(players_->Starts(), 0);
    players_->Clear();

    // Clear makes numbering begin at 0 again, so first and second name these new pieces and the
    // returned numbers can be ignored.
    players_->Add(PlatformTest::MakeChordMidi());
    players_->Add(PlatformTest::MakeChordMidi());
    players_->Play(first, true);
    // Only one request is remembered, and the newest wins. The count of 1 below also relies on the
    // first call still waiting, so pieces added after Clear have to wait for a build again.
    players_->Play(second, false);  // replaces the first before either could start
    players_->WaitUntilBuilt();
    EXPECT_TRUE(players_->IsPlaying());
    EXPECT_EQ(players_->Starts(), 1) << "only the second started";
}

TEST_F(MidiPlayersOnDummy, ClearingDuringABuildEndsCleanlyAndNewPiecesStillBuild) {
    for (int i = 0; i < 3; ++i) players_->Add(PlatformTest::MakeChordMidi());
    // Piece 2 is the last of the three just added. The request gives Clear a waiting start to drop
    // as well as the tunes.
    players_->Play(2, true);
    players_->Clear();  // the sound bank is being read; the tunes are dropped
    EXPECT_FALSE(players_->IsPlaying());
    // Asking about a number that no longer names a piece is allowed and gives false.
    EXPECT_FALSE(players_->IsBuilt(0)) << "no piece is left";

    const int piece = players_->Add(PlatformTest::MakeChordMidi());
    // Numbers are handed out from 0 again, so one kept from before Clear would now name a
    // different piece.
    EXPECT_EQ(piece, 0);
    players_->Play(piece, true);
    // The build that Clear interrupted must not keep the new one from finishing, nor start the
    // dropped request.
    players_->WaitUntilBuilt();
    EXPECT_TRUE(players_->IsPlaying());
}

TEST_F(MidiPlayersOnDummy, APieceThatTakesNoTimeLoopsWithoutHoldingTheMixer) {
    // Refused when loaded from a file (IsStandardMidiFile); the players themselves must still
    // never let such a piece hold the audio lock, however it is handed to them.
    const Bytes nothing = Join({Chunk("MThd", {0, 1, 0, 2, 0, 96}), Chunk("MTrk", {0x00, 0xFF, 0x2F, 0x00}),
                                Chunk("MTrk", {0x00, 0xFF, 0x2F, 0x00})});
    // Add takes the bytes as they are, so this gets past the check made when a file is loaded.
    const int piece = players_->Add(nothing);
    players_->WaitUntilBuilt();
    // Looping is what makes this hard: a piece with no length is at its end as soon as it starts,
    // so a player that restarts until it has filled its buffer would never return.
    players_->Play(piece, true);
    // Gives the audio thread time to ask the players for sound, so that the loop is really running
    // when it is stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Halt and Clear run on another thread so that this one can notice if they hang. Called
    // directly, they would block the test with no message.
    auto halted = std::async(std::launch::async, [this] {
        players_->Halt();
        players_->Clear();
    });
    if (halted.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "stopping a looping piece that takes no time did not return";
        // An ordinary return would hang as well: the destructor of a future from std::async waits
        // for its task, and TearDown needs the mixer. _Exit runs no destructors, and its status 1
        // still marks the run as failed.
        std::_Exit(1);  // the audio thread holds the mixer: nothing else can end
    }
    // Reached only when the task has finished, so no other thread of the test is using the
    // players.
    EXPECT_FALSE(players_->IsPlaying());
}

}  // namespace
