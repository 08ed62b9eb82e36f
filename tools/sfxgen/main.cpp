// sfxgen: synthesises sound effects from recipe files.
//
//   sfxgen [-v] -o <output folder> <recipe.sfx>...
//
// Each recipe becomes <output folder>/<name>.wav (16-bit PCM mono, 44100 Hz), where <name> is
// the recipe's 'name'. -v prints each effect's length, peak and loudness.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SfxRecipe.h"
#include "Synth.h"
#include "WavFile.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: sfxgen [-v] -o <output folder> <recipe.sfx>...\n");
    return 2;
}

}  // namespace

// Reads all arguments before any work, so options may stand between recipes and the last -o
// counts. Returns 2 for wrong usage, 1 if at least one recipe failed and 0 otherwise.
int main(int argc, char** argv) {
    std::string outputDir;
    bool verbose = false;
    std::vector<std::string> recipes;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A final -o without a folder fails this test and ends in the usage message below.
        if (arg == "-o" && i + 1 < argc) {
            outputDir = argv[++i];
        } else if (arg == "-v") {
            verbose = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            recipes.push_back(arg);
        }
    }
    if (outputDir.empty() || recipes.empty()) return Usage();

    std::error_code ec;
    // An existing folder is no error. This overload reports through ec instead of throwing; if the
    // folder cannot be made, the writes below fail and are counted.
    std::filesystem::create_directories(outputDir, ec);
    int failures = 0;
    for (const std::string& path : recipes) {
        SfxGen::Recipe recipe;
        std::string error;
        if (!SfxGen::ReadRecipe(path, recipe, error)) {
            std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
            // A bad recipe is reported and counted, and the rest are still rendered.
            ++failures;
            continue;
        }
        SfxGen::RenderStats stats;
        auto samples = SfxGen::Render(recipe, &stats);
        // The recipe's name decides the file name, not its path: a.sfx with 'name laser' becomes
        // laser.wav.
        std::string out = (std::filesystem::path(outputDir) / (recipe.name + ".wav")).string();
        if (!SfxGen::WriteFile(out, SfxGen::WavBytes(samples, SfxGen::SampleRate))) {
            std::fprintf(stderr, "sfxgen: %s: cannot write\n", out.c_str());
            ++failures;
            continue;
        }
        if (verbose)
            std::printf("%-10s %6.3f s  peak %6.2f dBFS  loudest 50 ms %6.2f dBFS\n", recipe.name.c_str(),
                        static_cast<double>(samples.size()) / SfxGen::SampleRate, stats.peakDb,
                        stats.loudestWindowDb);
    }
    return failures == 0 ? 0 : 1;
}
