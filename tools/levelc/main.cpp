// levelc: compiles a text level (content/levels/*.txt) into the game's FMF level file.
//
//   levelc [-v] <level.txt> <output.fmf>
//
// Problems are reported as file:line:column: message; on any error nothing is written and
// the exit status is 1. -v prints the size, the start and the doors.
#include <cstdio>

#include "FmfWriter.h"
#include "LevelText.h"
#include "common/ToolArgs.h"

int main(int argc, char** argv) {
    ToolArgs::InputOutput args;
    if (!ToolArgs::ReadInputOutput(argc, argv, "levelc [-v] <level.txt> <output.fmf>", args)) return 2;
    LevelC::Result result = LevelC::ReadLevel(args.input);
    for (const auto& w : result.warnings) std::fprintf(stderr, "%s\n", w.c_str());
    if (!result.errors.empty()) {
        for (const auto& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    const LevelC::Level& level = result.level;
    if (!ToolArgs::WriteWholeFile("levelc", args.output, LevelC::FmfBytes(level))) return 1;
    if (args.verbose) {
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
