// The two pieces of music written by midigen: valid format-1 MIDI files that loop cleanly,
// at the right tempo and length, with the intended instruments and the right tunes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content_audio/ContentFiles.h"
#include "content_audio/SmfReader.h"

namespace {

using ContentTest::ParseSmf;
using ContentTest::ReadBytes;
using ContentTest::ResourceFile;
using ContentTest::Smf;
using ContentTest::SmfTrack;

// General MIDI families, numbered from 0 as in the file.
bool IsPianoOrBells(int program) { return program >= 0 && program <= 15; }
bool IsOrgan(int program) { return program >= 16 && program <= 23; }
bool IsBass(int program) { return program >= 32 && program <= 39; }
bool IsStrings(int program) { return program >= 40 && program <= 51; }
bool IsBrass(int program) { return program >= 56 && program <= 63; }
constexpr int PercussionChannel = 9;  // channel 10
constexpr int JingleBell = 83;

struct PieceCase {
    const char* name;
    int tracks;  // the conductor track included
    double bpmLow, bpmHigh;
    int beatsPerBar, beatUnit;
    std::vector<int> melodyStart;  // the first keys of the melody track
};

const PieceCase Pieces[] = {
    // Joy to the World in D: "Joy to the world, the Lord is come; let earth receive her King"
    {"morobito_l", 6, 95, 105, 2, 4, {74, 73, 71, 69, 67, 66, 64, 62, 69, 71, 71, 73, 73, 74}},
    // Jingle Bells in G, an octave up on the celesta: "Dashing through the snow, in a one-horse open sleigh"
    {"jinglebells_l", 7, 140, 160, 4, 4, {74, 83, 81, 79, 74, 74, 74, 74, 83, 81, 79, 76}},
};

const SmfTrack* TrackNamed(const Smf& smf, const std::string& name) {
    for (const auto& t : smf.tracks)
        if (t.name == name) return &t;
    return nullptr;
}

bool AnyTrack(const Smf& smf, bool (*family)(int)) {
    return std::any_of(smf.tracks.begin(), smf.tracks.end(), [&](const SmfTrack& t) { return family(t.program); });
}

class Music : public ::testing::TestWithParam<PieceCase> {
protected:
    void SetUp() override {
        auto path = ResourceFile(std::string("sound/") + GetParam().name + ".mid");
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " missing: build the music target";
        smf = ParseSmf(ReadBytes(path));
        ASSERT_EQ(smf.problem, "");
        ASSERT_EQ(static_cast<int>(smf.tracks.size()), GetParam().tracks);
    }
    Smf smf;
};

TEST_P(Music, IsFormatOneWithEveryTrackEndingAtTheLoopPoint) {
    EXPECT_EQ(smf.format, 1);
    EXPECT_GT(smf.division, 0);
    long loop = smf.LengthTicks();
    long bar = static_cast<long>(smf.division) * 4 * smf.beatsPerBar / smf.beatUnit;
    EXPECT_EQ(loop % bar, 0) << "the loop is not a whole number of bars";
    for (const auto& t : smf.tracks) {
        EXPECT_TRUE(t.hasEndOfTrack) << t.name;
        EXPECT_EQ(t.endTick, loop) << t.name;
        EXPECT_TRUE(t.problems.empty()) << t.name << ": " << (t.problems.empty() ? "" : t.problems.front());
    }
}

TEST_P(Music, ReleasesEveryNoteBeforeTheLoopPoint) {
    long loop = smf.LengthTicks();
    int notes = 0;
    for (const auto& t : smf.tracks) {
        for (const auto& n : t.notes) {
            ++notes;
            EXPECT_GT(n.end, n.start) << t.name << " key " << n.key << " at tick " << n.start;
            EXPECT_LE(n.end, loop) << t.name << " key " << n.key << " at tick " << n.start;
        }
    }
    EXPECT_GT(notes, 200);
}

TEST_P(Music, HasItsTempoMetreAndLength) {
    ASSERT_EQ(smf.tempos.size(), 1u);
    EXPECT_EQ(smf.tempos[0].first, 0);
    double bpm = 60e6 / static_cast<double>(smf.tempos[0].second);
    EXPECT_GE(bpm, GetParam().bpmLow);
    EXPECT_LE(bpm, GetParam().bpmHigh);
    EXPECT_EQ(smf.beatsPerBar, GetParam().beatsPerBar);
    EXPECT_EQ(smf.beatUnit, GetParam().beatUnit);
    double seconds = smf.Seconds(smf.LengthTicks());
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
}

TEST_P(Music, MelodyStartsWithTheTune) {
    const SmfTrack* melody = TrackNamed(smf, "Melody");
    ASSERT_NE(melody, nullptr);
    const auto& expected = GetParam().melodyStart;
    ASSERT_GE(melody->notes.size(), expected.size());
    std::vector<int> keys;
    for (std::size_t i = 0; i < expected.size(); ++i) keys.push_back(melody->notes[i].key);
    EXPECT_EQ(keys, expected);
}

// The conductor track opens with a copyright event (FF 02, length) naming the licence.
TEST_P(Music, CarriesTheContentLicence) {
    const auto bytes = ReadBytes(ResourceFile(std::string("sound/") + GetParam().name + ".mid"));
    const std::vector<std::uint8_t> header = {0xFF, 0x02, static_cast<std::uint8_t>(ContentTest::ContentNotice.size())};
    EXPECT_TRUE(ContentTest::HoldsAfter(bytes, header, ContentTest::ContentNotice));
}

INSTANTIATE_TEST_SUITE_P(BothPieces, Music, ::testing::ValuesIn(Pieces),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Every piece of content/manifest.def is described here, in the same order.
TEST(MusicPieces, AreTheRowsOfTheContentList) {
    std::vector<std::string> listed, checked;
#define TW_MUSIC(name) listed.push_back(#name);
#include "content/manifest.def"
    for (const auto& piece : Pieces) checked.push_back(piece.name);
    EXPECT_EQ(checked, listed);
}

TEST(MusicArrangement, JoyToTheWorldIsBrassOrOrganOverStringsAndAWalkingBass) {
    Smf smf = ParseSmf(ReadBytes(ResourceFile("sound/morobito_l.mid")));
    const SmfTrack* melody = TrackNamed(smf, "Melody");
    ASSERT_NE(melody, nullptr);
    EXPECT_TRUE(IsBrass(melody->program) || IsOrgan(melody->program)) << melody->program;
    EXPECT_TRUE(AnyTrack(smf, IsStrings));
    const SmfTrack* bass = TrackNamed(smf, "Bass");
    ASSERT_NE(bass, nullptr);
    EXPECT_TRUE(IsBass(bass->program));
    // A walking bass moves: more than four notes in five differ from the note before.
    int moves = 0;
    for (std::size_t i = 1; i < bass->notes.size(); ++i) moves += bass->notes[i].key != bass->notes[i - 1].key;
    EXPECT_GT(moves * 10, static_cast<int>(bass->notes.size()) * 8);
    // The opening rhythm: a quarter, a dotted eighth and a sixteenth.
    ASSERT_GE(melody->notes.size(), 3u);
    EXPECT_EQ(melody->notes[1].start - melody->notes[0].start, smf.division);
    EXPECT_EQ(melody->notes[2].start - melody->notes[1].start, smf.division * 3 / 4);
}

TEST(MusicArrangement, JingleBellsHasSleighBellsBassAndABellLikeMelody) {
    Smf smf = ParseSmf(ReadBytes(ResourceFile("sound/jinglebells_l.mid")));
    const SmfTrack* melody = TrackNamed(smf, "Melody");
    ASSERT_NE(melody, nullptr);
    EXPECT_TRUE(IsPianoOrBells(melody->program)) << melody->program;
    EXPECT_TRUE(AnyTrack(smf, IsBass));
    int jingles = 0;
    for (const auto& t : smf.tracks)
        for (const auto& n : t.notes) jingles += n.channel == PercussionChannel && n.key == JingleBell;
    EXPECT_GE(jingles, 64);
    // The chorus, "Jingle bells, jingle bells, jingle all the way": B4 B B, B B B, B D5 G4 A4 B4,
    // which the celesta plays an octave higher.
    const std::vector<int> chorus = {71, 71, 71, 71, 71, 71, 71, 74, 67, 69, 71};
    std::vector<int> keys;
    for (const auto& n : melody->notes) keys.push_back(n.key - 12);
    EXPECT_NE(std::search(keys.begin(), keys.end(), chorus.begin(), chorus.end()), keys.end());
}

struct BadNotes {
    const char* label;
    const char* text;
    const char* message;  // expected right after the file name
};

const BadNotes BadNoteTexts[] = {
    {"overfull_bar", "time 4/4\ntrack A\nC4:4 C4 C4 C4 C4 |\n", ":3:18: bar line after 2400 ticks"},
    {"unknown_note", "track A\nC4:4 H4 C4 C4 |\n", ":2:6: unknown note 'H4'"},
    {"bad_duration", "track A\nC4:3 C4:4 |\n", ":2:1: bad duration '3'"},
    {"uneven_tracks", "track A\nC4:1 |\ntrack B\nC4:1 | C4:1 |\n", ":3:1: track 'B' lasts 2 bars but track 'A' lasts 1"},
    {"repeat_without_end", "track A\nrepeat 2\nC4:1 |\n", ":2:1: 'repeat' without its 'end'"},
    {"shared_channel", "track A\nchannel 10\nvolume 90\nkick:1 |\ntrack B\nchannel 10\nvolume 80\nhat:1 |\n",
     ":5:1: tracks 'A' and 'B' share channel 10"},
    {"setting_after_notes", "track A\nC4:1 |\nprogram 5\n", ":3:1: 'program' belongs before the track's first note"},
};

class MidigenRejects : public ::testing::TestWithParam<BadNotes> {};

TEST_P(MidigenRejects, WithFileLineAndColumnAndNoOutput) {
    ContentTest::ScratchFolder folder;
    auto source = folder.Write("bad.notes", GetParam().text);
    auto output = folder.path / "bad.mid";
    auto run = ContentTest::Run(ContentTest::Quoted(ContentTest::ToolPath("midigen")) + " " +
                                ContentTest::Quoted(source) + " " + ContentTest::Quoted(output));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(source.string() + GetParam().message), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(output));
}

INSTANTIATE_TEST_SUITE_P(BadNoteTexts, MidigenRejects, ::testing::ValuesIn(BadNoteTexts),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
