// midigen: turns note text (content/music/*.notes) into standard MIDI files.
//
//   midigen [-v] <input.notes> <output.mid>
//
// -v prints the tracks, their note counts and the playing time.
#include <cstdio>
#include <string>

#include "NoteText.h"
#include "SmfWriter.h"
#include "common/ToolArgs.h"

int main(int argc, char** argv) {
    ToolArgs::InputOutput args;
    if (!ToolArgs::ReadInputOutput(argc, argv, "midigen [-v] <input.notes> <output.mid>", args)) return 2;
    MidiGen::Song song;
    std::string error;
    if (!MidiGen::ReadNoteText(args.input, song, error)) {
        std::fprintf(stderr, "midigen: %s\n", error.c_str());
        return 1;
    }
    if (!ToolArgs::WriteWholeFile("midigen", args.output, MidiGen::SmfBytes(song))) return 1;
    if (args.verbose) {
        double seconds = song.lengthTicks / static_cast<double>(MidiGen::TicksPerQuarter) * 60.0 / song.tempo;
        std::printf("%s: %zu tracks, %.1f s (%d ticks)\n", song.title.c_str(), song.tracks.size(), seconds,
                    song.lengthTicks);
        for (const auto& t : song.tracks)
            std::printf("  %-16s channel %2d program %3d  %zu notes\n", t.name.c_str(), t.channel + 1, t.program + 1,
                        t.notes.size());
    }
    return 0;
}
