// The platform operations as the game sees them, through the recording backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Recording.h"
#include "support/TestMap.h"

namespace {

namespace Rec = Platform::Recording;

// Starts the platform on the recording backend with an empty call list. Tests feed keys, pads,
// clock and window state in through Rec and read back what the platform made of them.
class PlatformOps : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UseBackend(Platform::BackendKind::Recording);
        Rec::Reset();
        ASSERT_EQ(Platform::PlatformInit(), 0);
        // Cleared once more after the start, so that the list holds the test's own calls alone.
        // StateChangingCallsAreRecordedWithTheirArguments compares its exact length.
        Rec::ClearCalls();
    }
    void TearDown() override {
        // Blend mode is kept even when the backend changes, as
        // ANewBackendTakesOverWhatWasSetBeforeIt shows, so the drawing state has to be put back by
        // hand or it would reach the next test.
        Platform::SetBlendMode(0, 0);
        Platform::SetDrawBrightness(255, 255, 255);
        Platform::PlatformEnd();
        // Several tests end with keys or pads still held and leave it to this reset, and the one
        // in SetUp, to release them.
        Rec::Reset();
    }
};

// Scan codes of player 1's keys and the mask bit each one sets.
struct KeyCase { int key; int bit; };
// Bits 0 to 3 are down, left, right and up, with an arrow key and a keypad key for each. Codes
// from 0x80 up are the extended keys, so 0xC8 is the Up arrow and 0x48 is keypad 8.
const KeyCase kKeys[] = {
    {0xD0, 0}, {0x50, 0}, {0xCB, 1}, {0x4B, 1}, {0xCD, 2}, {0x4D, 2}, {0xC8, 3}, {0x48, 3}, {0x2C, 4},
    {0x2D, 5}, {0x2E, 6}, {0x1E, 7}, {0x1F, 8}, {0x20, 9}, {0x10, 10}, {0x11, 11}, {0x01, 12}, {0x39, 13},
    {0x19, 13},  // P pauses like Space
};

TEST_F(PlatformOps, EveryPlayerOneKeySetsItsBit) {
    for (const KeyCase& c : kKeys) {
        Rec::SetKeyDown(c.key, true);
        // One key is held at a time, so the whole mask must equal its bit: 0xC8 gives 1 << 3 = 8.
        // The release at the end of the loop keeps the next key's result clean.
        EXPECT_EQ(Platform::GetPadInput(0x1001), 1 << c.bit) << "key 0x" << std::hex << c.key;
        EXPECT_EQ(Platform::GetPadInput(0x0001), 0) << "without 0x1000 the keyboard is not read";
        EXPECT_EQ(Platform::GetPadInput(0x1002), 0) << "the second pad has no keys";
        Rec::SetKeyDown(c.key, false);
    }
    Rec::SetKeyDown(0x1C, true);  // Enter is not bound
    EXPECT_EQ(Platform::GetPadInput(0x1001), 0);
}

TEST_F(PlatformOps, PadAndKeyboardCombine) {
    Rec::SetPadMask(0, 0x0010 | 0x0004);   // button 1, stick right
    Rec::SetPadMask(1, 0x0100);            // second pad: button 5
    Rec::SetKeyDown(0xC8, true);           // Up arrow
    Rec::SetKeyDown(0x48, true);           // keypad 8: the same bit
    Rec::SetKeyDown(0x2D, true);           // X
    // The sources are joined with OR, not added: the two Up keys give 0x0008 once, and the total
    // is 0x003C.
    EXPECT_EQ(Platform::GetPadInput(0x1001), 0x0010 | 0x0004 | 0x0008 | 0x0020);
    EXPECT_EQ(Platform::GetPadInput(0x0001), 0x0010 | 0x0004);
    EXPECT_EQ(Platform::GetPadInput(0x1002), 0x0100);
    // The low part of the argument is a pad number, not a set of bits. 3 means a third pad, not
    // pads 1 and 2 together.
    EXPECT_EQ(Platform::GetPadInput(0x0003), 0) << "no third pad";
    // The keyboard flag needs pad number 1 beside it; alone it yields 0 although keys are held.
    EXPECT_EQ(Platform::GetPadInput(0x1000), 0) << "pad number 0 selects nothing";
}

// The platform only reads devices: a pad's ninth button is not the Escape key, and the key is
// the key whatever the pads hold.
TEST_F(PlatformOps, EscapeIsAKeyNotAPadBit) {
    // 0x1000 has two meanings here. In the argument of GetPadInput it asks for the keyboard, and
    // in the result it is bit 12, which the Escape key or a pad button can set.
    Rec::SetPadMask(0, 0x1000);
    EXPECT_EQ(Platform::GetPadInput(Platform::FirstPad | Platform::PadWithKeyboard), 0x1000);
    // The pad sets the same mask bit as Escape, yet the key query stays 0. Code that must tell the
    // two apart has to ask for the key.
    EXPECT_EQ(Platform::IsKeyPressed(0x01), 0);
    Rec::SetPadMask(0, 0);
    Rec::SetKeyDown(0x01, true);
    EXPECT_EQ(Platform::IsKeyPressed(0x01), 1);
    EXPECT_EQ(Platform::GetPadInput(Platform::FirstPad), 0) << "without the keyboard the key sets no bit";
    EXPECT_EQ(Platform::GetPadInput(Platform::FirstPad | Platform::PadWithKeyboard), 0x1000);
}

TEST_F(PlatformOps, EnterCountsAsZOnlyWhileConfirmKeysAreActive) {
    Rec::SetKeyDown(0x1C, true);  // Enter
    EXPECT_EQ(Platform::GetPadInput(0x1001), 0) << "inactive by default";
    Platform::SetConfirmKeys(true);
    // Bit 4, the one Z sets, so a caller cannot tell Enter from Z in the mask.
    EXPECT_EQ(Platform::GetPadInput(0x1001), 0x0010);
    EXPECT_EQ(Platform::GetPadInput(0x0001), 0) << "a keyboard key, so only with 0x1000";
    EXPECT_EQ(Platform::GetPadInput(0x1002), 0) << "player 1 only";
    Rec::SetKeyDown(0xB8, true);  // right Alt: Alt+Enter is the full-screen toggle
    // Enter is still held; right Alt alone suppresses it, so switching to full screen does not
    // also confirm a menu entry.
    EXPECT_EQ(Platform::GetPadInput(0x1001), 0);
    Rec::SetKeyDown(0xB8, false);
    // The fixture does not reset this setting, so the test turns it off itself. Enter is still
    // down for the last check, which shows that the setting decides and not the key.
    Platform::SetConfirmKeys(false);
    EXPECT_EQ(Platform::GetPadInput(0x1001), 0);
}

TEST_F(PlatformOps, BlendParameterAndBrightnessAreClamped) {
    struct Case { int param, stored; };
    // The values sit on and just beyond both ends of the range 0 to 255: 255 is kept and 256
    // becomes 255.
    for (const Case c : {Case{-20, 0}, Case{0, 0}, Case{128, 128}, Case{255, 255}, Case{256, 255}, Case{9999, 255}}) {
        Platform::SetBlendMode(Platform::BlendAlpha, c.param);
        EXPECT_EQ(Rec::CurrentDrawState().blendMode, Platform::BlendAlpha);
        EXPECT_EQ(Rec::CurrentDrawState().blendParam, c.stored) << "param " << c.param;
    }
    Platform::SetDrawBrightness(-1, 300, 77);
    const Platform::DrawState state = Rec::CurrentDrawState();
    EXPECT_EQ(state.brightR, 0);
    EXPECT_EQ(state.brightG, 255);
    EXPECT_EQ(state.brightB, 77);
    // The call itself is recorded as the game made it.
    EXPECT_EQ(Rec::CallsNamed("SetBlendMode").back().ints, (std::vector<long long>{1, 9999}));
}

TEST_F(PlatformOps, DrawTextFormatFormatsIntoItsBuffer) {
    Platform::DrawTextFormat(994, 0, Platform::MakeColor(255, 0, 0), "%3d", 7);
    Platform::DrawTextFormat(10, 20, 0xFFFFFF, "SCORE %06d  %s", 1500, "x2");
    // 3000 characters overrun the buffer. The result is cut to 2047 because the closing null takes
    // the last place.
    Platform::DrawTextFormat(0, 0, 0, "%s", std::string(3000, 'a').c_str());
    const auto calls = Rec::CallsNamed("DrawTextFormat");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "  7");
    EXPECT_EQ(calls[0].ints, (std::vector<long long>{994, 0, 0xFF0000}));
    EXPECT_EQ(calls[1].text, "SCORE 001500  x2");
    EXPECT_EQ(calls[2].text, std::string(2047, 'a')) << "cut to the 2048-character buffer";
}

TEST_F(PlatformOps, MakeColorGivesRrggbb) {
    EXPECT_EQ(Platform::MakeColor(255, 0, 0), 0xFF0000u);
    EXPECT_EQ(Platform::MakeColor(0x12, 0x34, 0x56), 0x123456u);
    // Channels are clamped before they are packed. Unclamped, 300 = 0x12C would spill a bit above
    // the red byte, and a negative green would overwrite its neighbours.
    EXPECT_EQ(Platform::MakeColor(300, -4, 255), 0xFF00FFu);
}

TEST_F(PlatformOps, StateChangingCallsAreRecordedWithTheirArguments) {
    Platform::SetBlendMode(Platform::BlendAdd, 200);
    Platform::SetDrawBrightness(1, 2, 3);
    Platform::ClearBackBuffer();
    Platform::DrawImageRotated(5, 6, 1.5, 0.25, 42, true, false);
    Platform::PlaySoundHandle(3, Platform::PlayOnce, true);
    Platform::SetSoundVolume(128, 3);
    Platform::PresentFrame();
    const std::vector<std::string> expectedOps = {"SetBlendMode",     "SetDrawBrightness", "ClearBackBuffer",
                                                  "DrawImageRotated", "PlaySoundHandle",   "SetSoundVolume",
                                                  "PresentFrame"};
    // The length is asserted first because the lines below index into the list. It also catches an
    // operation that records a second call of its own.
    ASSERT_EQ(Rec::Calls().size(), expectedOps.size());
    for (std::size_t i = 0; i < expectedOps.size(); ++i) EXPECT_EQ(Rec::Calls()[i].op, expectedOps[i]);
    const Rec::Call& image = Rec::Calls()[3];
    // Whole numbers and flags go into ints in argument order, true as 1 and false as 0. The two
    // fractional arguments go into reals, so a value's index there is not its place in the call.
    EXPECT_EQ(image.ints, (std::vector<long long>{5, 6, 42, 1, 0}));
    EXPECT_EQ(image.reals, (std::vector<double>{1.5, 0.25}));
    EXPECT_EQ(Rec::Calls()[5].ints, (std::vector<long long>{128, 3}));
}

TEST_F(PlatformOps, ClockWindowAndInitResultAreSettable) {
    Rec::SetMilliseconds(123456);
    EXPECT_EQ(Platform::GetMilliseconds(), 123456);
    // Under this backend a sleep does not advance the time, so tests that depend on the clock set
    // it themselves.
    Platform::SleepMilliseconds(1);
    EXPECT_EQ(Platform::GetMilliseconds(), 123456) << "the recorded clock moves only when set";
    EXPECT_EQ(Platform::PumpMessages(), 0);
    Rec::SetWindowClosed(true);
    EXPECT_NE(Platform::PumpMessages(), 0);

    // The fixture has already started the platform, so it is ended first and the next start meets
    // the prepared failure.
    Platform::PlatformEnd();
    Rec::SetInitResult(-1);
    EXPECT_NE(Platform::PlatformInit(), 0);
    Rec::SetInitResult(0);
    // Started again so that TearDown ends a running platform, as it does after the other tests.
    EXPECT_EQ(Platform::PlatformInit(), 0);
}

TEST_F(PlatformOps, SoundLoadsAreJudgedByContent) {
    // Just enough for recognition: the RIFF and WAVE marks with no format or sample data. The MP3
    // samples below are as short, one starting with an ID3 tag and one with a bare frame header.
    const std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    const std::vector<std::uint8_t> mp3Tag = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> mp3Frame = {0xFF, 0xFB, 0x90, 0x64, 0, 0};
    // One track of 12 bytes: note 60 on, off after 96 ticks, then the end of the track. At 96
    // ticks a beat the note lasts one beat.
    const std::vector<std::uint8_t> midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  // a note of a beat
                                            'M', 'T', 'r', 'k', 0, 0, 0, 12, 0, 0x90, 60, 100, 96, 0x80, 60, 0,
                                            0, 0xFF, 0x2F, 0};
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'};
    TestSupport::TempFile wavFile(wav), mp3TagFile(mp3Tag), mp3FrameFile(mp3Frame), midiFile(midi), textFile(text);

    EXPECT_GE(Platform::LoadSoundEffect(wavFile.CPath(), 3), 0);
    EXPECT_GE(Platform::LoadSoundEffect(mp3TagFile.CPath(), 3), 0);
    EXPECT_GE(Platform::LoadSoundEffect(mp3FrameFile.CPath(), 3), 0);
    // This MIDI file is valid, and LoadMusicMem accepts it below. It is refused here because
    // effects must be sampled sound, just as music refuses the WAV file.
    EXPECT_EQ(Platform::LoadSoundEffect(midiFile.CPath(), 3), -1);
    EXPECT_EQ(Platform::LoadSoundEffect(textFile.CPath(), 3), -1);
    EXPECT_EQ(Platform::LoadSoundEffect("no/such/sound.wav", 3), -1);
    const int music = Platform::LoadMusicMem(midiFile.CPath());
    EXPECT_GE(music, 0);
    EXPECT_EQ(Platform::LoadMusicMem(wavFile.CPath()), -1);
    EXPECT_EQ(Platform::LoadMusicMem("no/such/music.mid"), -1);

    const int effect = Platform::LoadSoundEffect(wavFile.CPath(), 3);
    EXPECT_EQ(Platform::PlaySoundHandle(effect, Platform::PlayOnce, true), 0);
    EXPECT_EQ(Platform::PlaySoundHandle(music, Platform::PlayOnce, true), -1) << "music is not a sampled sound";
    // -1 is what a failed load returns, so playing the result of one without checking it gives an
    // error and nothing worse.
    EXPECT_EQ(Platform::PlaySoundHandle(-1, Platform::PlayOnce, true), -1);

    const auto loads = Rec::CallsNamed("LoadSoundEffect");
    ASSERT_FALSE(loads.empty());
    // The first recorded load is the first one made above, and the 3 in ints is its second
    // argument.
    EXPECT_EQ(loads[0].text, wavFile.Path());
    EXPECT_EQ(loads[0].ints, (std::vector<long long>{3}));
}

TEST_F(PlatformOps, ErrorBoxGoesToStderrWithUnixLineEnds) {
    ::testing::internal::CaptureStderr();
    Platform::ShowErrorBox("Error", "Resource/sound/bell02\r\nwas not found");
    // The title and text are joined with a colon, CR LF becomes LF, and one line end closes the
    // message on stderr. The recorded text has no such closing line end.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Resource/sound/bell02\nwas not found\n");
    EXPECT_EQ(Rec::CallsNamed("ShowErrorBox").at(0).text, "Error: Resource/sound/bell02\nwas not found");
}

TEST_F(PlatformOps, ExecutablePathNamesThisProgram) {
    const std::string path = Platform::ExecutablePath();
    ASSERT_FALSE(path.empty());
    // A leading slash means an absolute path, so the result does not depend on the working
    // directory.
    EXPECT_EQ(path.front(), '/');
    // Ties the test to the name of its executable; renaming the test program means changing this
    // string too.
    EXPECT_NE(path.find("test_platform"), std::string::npos) << path;
}

// Uses no fixture, since PlatformInit must not have run. The calls without an EXPECT pass by
// returning at all, and the queries must give their idle or error values.
TEST(PlatformBeforeStart, CallsBeforeInitAreHarmless) {
    Platform::UseBackend(Platform::BackendKind::Headless);
    Platform::SetWindowTitle("Tinselwick");
    Platform::ChangeWindowMode(true);
    Platform::SetScreenMode(1024, 768);
    Platform::SetMusicVolume(255);
    Platform::SetBlendMode(1, 128);
    Platform::DrawRect(0, 0, 10, 10, 0xFFFFFF, true);
    Platform::ClearBackBuffer();
    Platform::PresentFrame();
    EXPECT_EQ(Platform::PumpMessages(), 0);
    EXPECT_EQ(Platform::GetPadInput(0x1001), 0);
    EXPECT_EQ(Platform::IsKeyPressed(1), 0);
    EXPECT_EQ(Platform::LoadSoundEffect("no/such.wav", 3), -1);
    EXPECT_EQ(Platform::PlaySoundHandle(0, Platform::PlayOnce, true), -1);
    EXPECT_GE(Platform::GetMilliseconds(), 0);
    // The blend mode set above outlives the platform's end, so it is put back for the tests that
    // follow.
    Platform::SetBlendMode(0, 0);
    Platform::PlatformEnd();
}

TEST(PlatformBackends, TheHeadlessClockHasLongBeenRunningAndSleepWaits) {
    Platform::UseBackend(Platform::BackendKind::Headless);
    const int start = Platform::GetMilliseconds();
    // The clock counts from the machine's start, not the program's: the main loop's first
    // frame-rate sample closes on the first frame, which then shows 1.
    EXPECT_GE(start, 1000);
    Platform::SleepMilliseconds(30);
    const int waited = Platform::GetMilliseconds() - start;
    // A sleep may run over but not fall short, so the lower bound is exact. The upper one is wide,
    // so that a busy machine does not fail the test.
    EXPECT_GE(waited, 30);
    EXPECT_LT(waited, 10000);
}

TEST(PlatformBackends, ANewBackendTakesOverWhatWasSetBeforeIt) {
    Platform::UseBackend(Platform::BackendKind::Headless);
    // Random seed, blend state and font size are set under one backend and read under another, so
    // they must be kept outside the backends or be handed over.
    Platform::SeedRandom(4242);
    Platform::SetBlendMode(Platform::BlendAdd, 77);
    Platform::SetDefaultFontSize(21);
    Platform::UseBackend(Platform::BackendKind::Recording);
    // The reset drops the recorded calls, so the count of RandomInt below starts from zero. It
    // must leave the settings carried over from the first backend as they are.
    Rec::Reset();
    Platform::RandomGenerator expected(4242);
    // A second generator with the same seed gives the number to expect. A backend that reseeded on
    // taking over, or drew a number first, would give a different one.
    EXPECT_EQ(Platform::RandomInt(1000000), expected.Below(1000000));
    EXPECT_EQ(Rec::CurrentDrawState().blendMode, Platform::BlendAdd);
    EXPECT_EQ(Rec::CurrentDrawState().blendParam, 77);
    EXPECT_EQ(Platform::GetDefaultFontSize(), 21);
    EXPECT_EQ(Rec::CallsNamed("RandomInt").size(), 1u) << "the recording backend notes the calls it is given";
    // There is no fixture to tidy up here, so the carried-over settings are put back by hand.
    Platform::SetBlendMode(0, 0);
    Platform::SetDefaultFontSize(16);
    Rec::Reset();
}

}  // namespace
