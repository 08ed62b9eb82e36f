// imagegen: makes every picture of the game from the readable sources in content/images.
//
//   imagegen --src DIR --out DIR [--preview DIR]   every picture of the table as BMP (+ PNG x2 copies)
//   imagegen --check FILE                          only parse and check one pixel-art file
//
// Exits with 1 and a "file:line: message" on the first bad source.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ImageFiles.h"
#include "Painters.h"
#include "PixelArt.h"
#include "PreviewScreen.h"
#include "TownLooks.h"

namespace {

using namespace ImageGen;

// The image table of the game (content/manifest.def): name, picture size, cell size.
struct PictureSpec {
    const char* name;
    int width, height, cellWidth, cellHeight;
};
// Each manifest row becomes one entry through the macro, with pixel sizes worked out from cell
// counts: 4 columns and 2 rows of 32 x 32 cells give a 128 x 64 picture. A new row also needs a
// painter in Generate, or the run stops.
constexpr PictureSpec Specs[] = {
#define TW_PICTURE(name, columns, rows, cellWidth, cellHeight) \
    {#name, (columns) * (cellWidth), (rows) * (cellHeight), cellWidth, cellHeight},
#include "content/manifest.def"
};

// Returns null for an unknown name, otherwise a pointer into the constant table, which stays valid
// for the whole run.
const PictureSpec* FindSpec(const std::string& name) {
    for (const PictureSpec& s : Specs)
        if (name == s.name) return &s;
    return nullptr;
}

// The name must be in the table, since the lookup is used without a null test. BuildSheet's last
// argument is the cell count: 128 x 64 with 32 x 32 cells gives 4 * 2 = 8.
Canvas SpriteSheet(const std::string& dir, const char* name) {
    const PictureSpec& s = *FindSpec(name);
    ArtSheet art = LoadArt(dir + "/" + name + ".txt");
    return BuildSheet(art, s.width, s.height, s.cellWidth, s.cellHeight, (s.width / s.cellWidth) * (s.height / s.cellHeight));
}

// Turns a false result into an exception, so a run ends at the first failed write.
void Write(const std::string& path, const Canvas& c, bool png) {
    if (!(png ? WritePng(path, c) : WriteBmp(path, c))) throw SourceError(path + ": cannot write the file");
}

int Check(const std::string& path) {
    ArtSheet art = LoadArt(path);
    // The stem picks the table entry, so art/player1.txt is checked as player1. With no entry the
    // file is only parsed; otherwise the sheet is built and dropped, just for the errors it may
    // throw.
    const PictureSpec* spec = FindSpec(std::filesystem::path(path).stem().string());
    if (spec)
        BuildSheet(art, spec->width, spec->height, spec->cellWidth, spec->cellHeight,
                   (spec->width / spec->cellWidth) * (spec->height / spec->cellHeight));
    std::printf("%s: ok\n", path.c_str());
    return 0;
}

int Generate(const std::string& src, const std::string& out, const std::string& preview) {
    std::filesystem::create_directories(out);
    std::vector<std::pair<std::string, Canvas>> pictures;
    Canvas player1 = SpriteSheet(src, "player1"), player2 = SpriteSheet(src, "player2");
    ArtSheet font = LoadArt(src + "/font.txt");
    pictures.emplace_back("background", PaintBackground());
    pictures.emplace_back("title", PaintTitle({&font, &player1, &player2}));
    pictures.emplace_back("snow", PaintSnow());
    // Kept in a variable because each later town repaints its own copy of these tiles.
    const Canvas firstTownTiles = PaintMapchip();
    pictures.emplace_back("mapchip", firstTownTiles);
    pictures.emplace_back("player1", player1);
    pictures.emplace_back("player2", player2);
    pictures.emplace_back("bullet", SpriteSheet(src, "bullet"));
    pictures.emplace_back("blast", PaintBlast());
    pictures.emplace_back("person", SpriteSheet(src, "person"));
    for (const TownLook& look : TownLooks()) {
        pictures.emplace_back(look.mapchip, RepaintTiles(firstTownTiles, look.tiles));
        pictures.emplace_back(look.background, look.paintBackdrop());
    }
    // Checked before the first BMP is written, so a table entry that nothing paints stops the run
    // with no picture written.
    for (const PictureSpec& s : Specs) {
        const bool painted = std::any_of(pictures.begin(), pictures.end(), [&](const auto& p) { return p.first == s.name; });
        if (!painted) throw SourceError(std::string(s.name) + ": in the picture table, but nothing paints it");
    }
    // The opposite check, then the size, then the write, one picture at a time: those before a
    // faulty one are already on disk when the error is thrown.
    for (const auto& [name, canvas] : pictures) {
        const PictureSpec* spec = FindSpec(name);
        if (spec == nullptr) throw SourceError(name + ": painted, but not in the picture table");
        const PictureSpec& s = *spec;
        if (canvas.Width() != s.width || canvas.Height() != s.height)
            throw SourceError(name + ": painted " + std::to_string(canvas.Width()) + "x" +
                              std::to_string(canvas.Height()) + ", the table needs " + std::to_string(s.width) +
                              "x" + std::to_string(s.height));
        Write(out + "/" + name + ".bmp", canvas, false);
    }
    if (!preview.empty()) {
        std::filesystem::create_directories(preview);
        for (const auto& [name, canvas] : pictures) {
            Write(preview + "/" + name + ".png", canvas.Scaled(2), true);
            // Integer division keeps the enlarged sheet within 768 pixels across, at most 8 times:
            // width 256 gives 3, width 100 gives 7, width 64 would give 12 and is held to 8.
            if (canvas.Width() <= 256)  // small sheets also close up, to see single pixels
                Write(preview + "/" + name + "_zoom.png", canvas.Scaled(std::min(8, 768 / canvas.Width())), true);
        }
        Write(preview + "/mock_gameplay.png", ComposeMockGameplay(pictures), true);
        for (const TownLook& look : TownLooks())
            Write(preview + "/mock_" + look.background + ".png",
                  ComposeMockGameplay(pictures, look.background, look.mapchip), true);
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: imagegen --src DIR --out DIR [--preview DIR]\n       imagegen --check FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string src, out, preview, check;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Every option takes a value, so a last argument standing alone is refused before its name
        // is looked at.
        if (i + 1 >= argc) return Usage();
        std::string v = argv[++i];
        if (a == "--src") src = v;
        else if (a == "--out") out = v;
        else if (a == "--preview") preview = v;
        else if (a == "--check") check = v;
        else return Usage();
    }
    try {
        // --check wins over the other options, which are then ignored. An empty value counts as
        // not given.
        if (!check.empty()) return Check(check);
        if (src.empty() || out.empty()) return Usage();
        return Generate(src, out, preview);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "imagegen: error: %s\n", e.what());
        return 1;
    }
}
