// levelc: compiles a text level (content/levels/*.txt) into the game's FMF level file.
//
//   levelc [-v] <level.txt> <output.fmf>
//
// Problems are reported as file:line:column: message; on any error nothing is written and
// the exit status is 1. -v prints the size, the start and the doors.
#include <cstdio>
#include <fstream>
#include <string>

#include "FmfWriter.h"
#include "LevelText.h"

int main(int argc, char** argv) {
    int first = 1;
    bool verbose = false;
    if (argc > 1 && std::string(argv[1]) == "-v") {
        verbose = true;
        first = 2;
    }
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: levelc [-v] <level.txt> <output.fmf>\n");
        return 2;
    }
    LevelC::Result result = LevelC::ReadLevel(argv[first]);
    for (const auto& w : result.warnings) std::fprintf(stderr, "%s\n", w.c_str());
    if (!result.errors.empty()) {
        for (const auto& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    const LevelC::Level& level = result.level;
    auto bytes = LevelC::FmfBytes(level);
    std::ofstream file(argv[first + 1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "levelc: %s: cannot write\n", argv[first + 1]);
        return 1;
    }
    if (verbose) {
        std::printf("%d x %d cells (%d x %d pixels)\n", level.columns, level.rows, level.columns * 32, level.rows * 32);
        int doors = 0;
        for (int r = 0; r < level.rows; ++r)
            for (int c = 0; c < level.columns; ++c) {
                if (level.At(c, r) == LevelC::PlayerStartCode) std::printf("start: column %d, row %d\n", c, r);
                if (level.At(c, r) == LevelC::SpawnCode) {
                    std::printf("door %d: column %d, row %d\n", ++doors, c, r);
                }
            }
    }
    return 0;
}
