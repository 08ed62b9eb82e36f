// midigen: turns note text (content/music/*.notes) into standard MIDI files.
//
//   midigen [-v] <input.notes> <output.mid>
//
// -v prints the tracks, their note counts and the playing time.
#include <cstdio>
#include <fstream>
#include <string>

#include "NoteText.h"
#include "SmfWriter.h"

int main(int argc, char** argv) {
    int first = 1;
    bool verbose = false;
    if (argc > 1 && std::string(argv[1]) == "-v") {
        verbose = true;
        first = 2;
    }
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: midigen [-v] <input.notes> <output.mid>\n");
        return 2;
    }
    MidiGen::Song song;
    std::string error;
    if (!MidiGen::ReadNoteText(argv[first], song, error)) {
        std::fprintf(stderr, "midigen: %s\n", error.c_str());
        return 1;
    }
    auto bytes = MidiGen::SmfBytes(song);
    std::ofstream file(argv[first + 1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "midigen: %s: cannot write\n", argv[first + 1]);
        return 1;
    }
    if (verbose) {
        double seconds = song.lengthTicks / static_cast<double>(MidiGen::TicksPerQuarter) * 60.0 / song.tempo;
        std::printf("%s: %zu tracks, %.1f s (%d ticks)\n", song.title.c_str(), song.tracks.size(), seconds,
                    song.lengthTicks);
        for (const auto& t : song.tracks)
            std::printf("  %-16s channel %2d program %3d  %zu notes\n", t.name.c_str(), t.channel + 1, t.program + 1,
                        t.notes.size());
    }
    return 0;
}
