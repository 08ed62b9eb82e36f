// Resource lookup order, error names, table stepping and image restore.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "framework/resources/RcLoader.h"
#include "framework/resources/ResourceTables.h"
#include "framework/resources/Resources.h"
#include "platform/Backend.h"
#include "platform/ImageStore.h"
#include "resources/ResourceFixtures.h"

namespace {

using namespace ResourceFixtures;
using Framework::Rc::ImageCell;
using Framework::Rc::ImageEntry;
using Framework::Rc::RcLoader;
using Framework::Rc::SoundEntry;
using Framework::Rc::SoundHandle;

// The colours differ in every pair, so loading the wrong file shows up as a wrong first pixel. Red
// and Blue also mirror each other, so a decoder that swapped those channels would turn one into
// the other.
constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t Blue = 0x0000FF;
constexpr std::uint32_t Green = 0x00FF00;

// The colour (0xRRGGBB) of the top-left pixel of a loaded cell, or -1 when the handle is unknown.
long long FirstPixel(int handle) {
    const Platform::ImageStore::Cell* cell = Platform::Images().Find(handle);
    // The empty check has to come before pixels[0] is read. The -1 cannot be mistaken for a
    // colour, because the mask below keeps real results within 0 to 0xFFFFFF.
    if (cell == nullptr || cell->pixels.empty()) return -1;
    // The mask drops everything above the low 24 bits, so the comparison holds whatever the top
    // byte contains.
    return cell->pixels[0] & 0xFFFFFF;
}

// Tests compare the whole returned list, so an extra load attempt fails them just as a missing one
// does. Failed attempts are in the log too, which is what makes the search order visible.
std::vector<std::string> PathsOf(const char* op) {
    std::vector<std::string> paths;
    for (const auto& call : Platform::Recording::CallsNamed(op)) paths.push_back(call.text);
    return paths;
}

// The loader is a single shared object that holds pointers to whichever tables it was last given,
// while googletest builds a new fixture for each test. SetUp therefore has to point the loader at
// this fixture's own tables before the test body runs.
class RcLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartRecording();
        ResetLoader(images, 1, sounds, 1, nullptr, 0);
    }

    RcLoader& loader = RcLoader::GetInstance();
    // Constructing this member makes a scratch folder the current directory, which is why the
    // relative "Resource/..." paths in the tests reach the files written through dir.
    ScratchDirectory dir;
    ImageCell titleCells[2] = {};
    // The row cuts the picture into 2 columns by 1 row of 4 x 4 cells, so an 8 x 4 picture fills
    // it exactly, one cell per entry of titleCells.
    ImageEntry images[1] = {{titleCells, "title", 2, 1, 4, 4}};
    SoundHandle effect;
    SoundEntry sounds[1] = {{&effect, "cursor18"}};
};

TEST_F(RcLoaderTest, BmpIsPreferredOverImg) {
    dir.Write("image/title.bmp", MakeBmp(8, 4, Red));
    dir.Write("image/title.img", MakeBmp(8, 4, Blue));

    // Passing -1 means "carry on from nextImage". The result is the index of the following row, so
    // loading row 0 gives 1.
    EXPECT_EQ(loader.LoadNextImage(-1), 1);
    EXPECT_FALSE(loader.hasError);
    // A single path in the log shows that the search stops at the first success and never opens
    // the .img file.
    EXPECT_EQ(PathsOf("LoadImageGrid"), std::vector<std::string>{"Resource/image/title.bmp"});
    EXPECT_EQ(FirstPixel(titleCells[0].handle), Red);
    EXPECT_EQ(FirstPixel(titleCells[1].handle), Red);
}

TEST_F(RcLoaderTest, PlainPictureInImgLoadsOnSecondAttempt) {
    dir.Write("image/title.img", MakeBmp(8, 4, Blue));

    EXPECT_EQ(loader.LoadNextImage(-1), 1);
    EXPECT_EQ(PathsOf("LoadImageGrid"),
              (std::vector<std::string>{"Resource/image/title.bmp", "Resource/image/title.img"}));
    // The .img file here is an ordinary BMP, so loading it by path succeeds and the in-memory
    // decoding step is not reached.
    EXPECT_TRUE(Platform::Recording::CallsNamed("CreateImageGridFromMemory").empty());
    EXPECT_EQ(FirstPixel(titleCells[0].handle), Blue);
}

TEST_F(RcLoaderTest, InvertedImgDecodesWhateverItsFirstTwoBytes) {
    for (const unsigned char junk : {0x00, 0x42, 0xFF}) {
        SCOPED_TRACE(static_cast<int>(junk));
        dir.Write("image/title.img", InvertForImg(MakeBmp(8, 4, Green), junk, junk));
        // The previous round left nextImage at 1, past the end of this one-row table. Without the
        // reset the next step would return -1 instead of loading.
        ResetLoader(images, 1, sounds, 1, nullptr, 0);
        Platform::Recording::ClearCalls();

        EXPECT_EQ(loader.LoadNextImage(-1), 1);
        EXPECT_FALSE(loader.hasError);
        // Both paths are tried directly first, .bmp then .img. Only after both fail is the
        // inverted data decoded and handed over from memory, once.
        EXPECT_EQ(PathsOf("LoadImageGrid").size(), 2u);
        const auto fromMemory = Platform::Recording::CallsNamed("CreateImageGridFromMemory");
        ASSERT_EQ(fromMemory.size(), 1u);
        EXPECT_EQ(FirstPixel(titleCells[0].handle), Green);
        EXPECT_EQ(FirstPixel(titleCells[1].handle), Green);
        EXPECT_EQ(titleCells[1].width, 4);
        EXPECT_EQ(titleCells[1].height, 4);
    }
}

TEST_F(RcLoaderTest, PictureThatCannotBeLoadedIsNamedAsImg) {
    struct Case {
        const char* what;
        bool write;
        Bytes img;
    };
    // Complementing a valid picture gives the cases below a starting point that would decode if it
    // were whole. The first 54 bytes are the two BMP headers with no pixel data, and the 4 x 4
    // picture is half the width the 2 x 1 grid needs.
    const Bytes inverted = InvertForImg(MakeBmp(8, 4, Red));
    const Case cases[] = {
        {"missing", false, {}},
        {"empty file", true, {}},
        {"one byte", true, {0x55}},
        {"two bytes", true, {0x55, 0x66}},
        {"junk", true, Bytes(300, 0x5A)},
        {"inverted header only", true, Bytes(inverted.begin(), inverted.begin() + 54)},
        {"inverted, too small for the grid", true, InvertForImg(MakeBmp(4, 4, Red))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a file, so one case's bytes cannot satisfy the next. Removing a
        // file that is not there simply returns false.
        std::filesystem::remove("Resource/image/title.img");
        if (c.write) dir.Write("image/title.img", c.img);
        ResetLoader(images, 1, sounds, 1, nullptr, 0);
        // These marker values differ from anything a 4 x 4 load would store, so a partial write to
        // the cells would be noticed.
        titleCells[0] = {77, 5, 6};
        titleCells[1] = {78, 5, 6};

        EXPECT_EQ(loader.LoadNextImage(-1), -1);
        EXPECT_TRUE(loader.hasError);
        EXPECT_STREQ(loader.errorFileName, "title.img");
        // The position does not move past a failed row, so the next call with -1 tries the same
        // row again.
        EXPECT_EQ(loader.nextImage, 0);
        EXPECT_EQ(titleCells[0].handle, 77);  // a failed row keeps what it had
        EXPECT_EQ(titleCells[1].width, 5);
    }
}

TEST_F(RcLoaderTest, TruncatedEncodedPictureFailsCleanlyAtEveryLength) {
    const Bytes whole = InvertForImg(MakeBmp(8, 4, Red));
    // An 8 x 4 picture has 24 bytes per row, so 96 pixel bytes plus 54 of header make 150. Lengths
    // 0 to 149 must all fail, and each write replaces the previous file's contents.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        dir.Write("image/title.img", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        ResetLoader(images, 1, sounds, 1, nullptr, 0);
        ASSERT_EQ(loader.LoadNextImage(-1), -1);
        ASSERT_STREQ(loader.errorFileName, "title.img");
    }
    // The complete 150 bytes must load, which proves that the failures above came from the cut and
    // not from the encoding.
    dir.Write("image/title.img", whole);
    ResetLoader(images, 1, sounds, 1, nullptr, 0);
    EXPECT_EQ(loader.LoadNextImage(-1), 1);
}

TEST_F(RcLoaderTest, SoundSearchOrderAndKind) {
    struct Case {
        const char* what;
        bool wav, mp3, mid;
        int kind;
        const char* loadedFrom;
    };
    const Case cases[] = {
        {"wav only", true, false, false, 1, "Resource/sound/cursor18.wav"},
        {"mp3 only", false, true, false, 1, "Resource/sound/cursor18.mp3"},
        {"mid only", false, false, true, 2, "Resource/sound/cursor18.mid"},
        {"wav wins over mid", true, false, true, 1, "Resource/sound/cursor18.wav"},
        {"mp3 wins over mid", false, true, true, 1, "Resource/sound/cursor18.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leftovers from the previous case would change which extension is found first, so all
        // three are removed before the wanted ones are written.
        for (const char* ext : {"wav", "mp3", "mid"}) std::filesystem::remove(std::string("Resource/sound/cursor18.") + ext);
        if (c.wav) dir.Write("sound/cursor18.wav", MakeWav());
        if (c.mp3) dir.Write("sound/cursor18.mp3", MakeMp3());
        if (c.mid) dir.Write("sound/cursor18.mid", MakeMidi());
        ResetLoader(images, 1, sounds, 1, nullptr, 0);
        effect = SoundHandle{};
        Platform::Recording::ClearCalls();

        EXPECT_EQ(loader.LoadNextSound(), 1);
        EXPECT_FALSE(loader.hasError);
        EXPECT_NE(effect.handle, -1);
        EXPECT_EQ(effect.kind, c.kind);
        // Sampled attempts and MIDI attempts are logged under different names. Joining them in
        // this order matches the search (wav, mp3, mid), so the last entry is the file that
        // loaded. For "mid only" the list holds all three paths and ends with the .mid one.
        std::vector<std::string> tried = PathsOf("LoadSoundEffect");
        for (const std::string& path : PathsOf("LoadMusicMem")) tried.push_back(path);
        ASSERT_FALSE(tried.empty());
        EXPECT_EQ(tried.back(), c.loadedFrom);
    }
}

TEST_F(RcLoaderTest, SampledSoundsAskForThreeBuffers) {
    dir.Write("sound/cursor18.wav", MakeWav());
    ASSERT_EQ(loader.LoadNextSound(), 1);
    const auto loads = Platform::Recording::CallsNamed("LoadSoundEffect");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].ints, std::vector<long long>{3});
}

TEST_F(RcLoaderTest, MissingSoundIsNamedByItsBareName) {
    effect = SoundHandle{42, 1};  // kind is left alone by a failed lookup
    EXPECT_EQ(loader.LoadNextSound(), -1);
    EXPECT_TRUE(loader.hasError);
    // Unlike a picture, which is reported with ".img" added, a sound is reported by its table name
    // without an extension.
    EXPECT_STREQ(loader.errorFileName, "cursor18");
    EXPECT_EQ(loader.nextSound, 0);
    // A failed sound lookup overwrites the old handle 42 with -1, whereas a failed picture row
    // leaves its cells as they were.
    EXPECT_EQ(effect.handle, -1);
    EXPECT_EQ(effect.kind, 1);
    EXPECT_EQ(PathsOf("LoadSoundEffect"),
              (std::vector<std::string>{"Resource/sound/cursor18.wav", "Resource/sound/cursor18.mp3"}));
    EXPECT_EQ(PathsOf("LoadMusicMem"), std::vector<std::string>{"Resource/sound/cursor18.mid"});
}

TEST_F(RcLoaderTest, MusicTableUsesTheSameSearch) {
    SoundHandle tune;
    const SoundEntry music[1] = {{&tune, "morobito_l"}};
    ResetLoader(nullptr, 0, nullptr, 0, music, 1);
    EXPECT_EQ(loader.LoadNextMusic(), -1);
    EXPECT_STREQ(loader.errorFileName, "morobito_l");

    dir.Write("sound/morobito_l.wav", MakeWav());
    // No reset happens between the two calls. The failed first call left nextMusic on the same
    // row, so it is found once the file exists, and the success also clears the earlier error.
    EXPECT_EQ(loader.LoadNextMusic(), 1);
    EXPECT_EQ(tune.kind, 1);
    EXPECT_FALSE(loader.hasError);
    EXPECT_STREQ(loader.errorFileName, "");
}

TEST_F(RcLoaderTest, StepAfterTheTableEndsReturnsMinusOneWithoutError) {
    dir.Write("image/title.bmp", MakeBmp(8, 4, Red));
    dir.Write("sound/cursor18.wav", MakeWav());
    ASSERT_EQ(loader.LoadNextImage(-1), 1);
    ASSERT_EQ(loader.LoadNextSound(), 1);

    // A failure first, so the end-of-table steps must also clear the error.
    loader.hasError = true;
    std::strcpy(loader.errorFileName, "stale");
    EXPECT_EQ(loader.LoadNextImage(-1), -1);
    EXPECT_FALSE(loader.hasError);
    EXPECT_STREQ(loader.errorFileName, "");
    EXPECT_EQ(loader.LoadNextSound(), -1);
    EXPECT_FALSE(loader.hasError);
    EXPECT_EQ(loader.LoadNextMusic(), -1);  // no music table at all
    EXPECT_FALSE(loader.hasError);
    // Stepping past the end leaves the positions at the table size, so they do not creep upward
    // with repeated calls.
    EXPECT_EQ(loader.nextImage, 1);
    EXPECT_EQ(loader.nextSound, 1);
}

class ShippedTableTest : public RcLoaderTest {
protected:
    // This replaces the base SetUp rather than adding to it, so recording has to be started here
    // as well. Only the picture table is supplied; the sound and music tables are empty.
    void SetUp() override {
        StartRecording();
        ResetLoader(Framework::Rc::ImageTable, Framework::Rc::ImageTableRows, nullptr, 0, nullptr, 0);
    }
};

TEST_F(ShippedTableTest, IndexedStepReloadsThatRow) {
    dir.Write("image/player1.bmp", MakeBmp(64, 16, Red));
    // Starting from 7 shows that an explicit row overrides the current position: loading row 4
    // returns 5 and moves nextImage back to 5.
    loader.nextImage = 7;

    EXPECT_EQ(loader.LoadNextImage(4), 5);
    EXPECT_EQ(loader.nextImage, 5);
    EXPECT_EQ(PathsOf("LoadImageGrid"), std::vector<std::string>{"Resource/image/player1.bmp"});
    const auto grid = Platform::Recording::CallsNamed("LoadImageGrid")[0].ints;
    EXPECT_EQ(grid, (std::vector<long long>{2, 2, 1, 32, 16}));  // total, columns, rows, cell size
    for (const ImageCell& cell : Framework::Rc::player1) {
        EXPECT_EQ(FirstPixel(cell.handle), Red);
        EXPECT_EQ(cell.width, 32);
        EXPECT_EQ(cell.height, 16);
    }
}

TEST_F(ShippedTableTest, CellSizesComeFromTheTableNotTheFile) {
    // Dividing this picture evenly into 16 x 16 cells would give cells 37 wide (600 / 16, rounded
    // down). Seeing 32 proves that the width comes from the table row.
    dir.Write("image/mapchip.bmp", MakeBmp(600, 520, Blue));  // larger than 16 x 16 cells of 32

    EXPECT_EQ(loader.LoadNextImage(3), 4);
    for (const ImageCell& cell : Framework::Rc::mapchip) {
        ASSERT_EQ(cell.width, 32);
        ASSERT_EQ(cell.height, 32);
    }
    // Index 255 is the last of the 256 cells. Looking it up in the image store checks the size of
    // the stored picture itself, not just the width noted in the table's cell.
    const Platform::ImageStore::Cell* last = Platform::Images().Find(Framework::Rc::mapchip[255].handle);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->width, 32);
}

// A picture outside the tables (a later town's, loaded with its game): cut as its row says, the
// loader's own progress untouched; a missing file leaves the cells empty.
TEST_F(ShippedTableTest, APictureOutsideTheTablesLoadsByItsRow) {
    dir.Write("image/tiles_later.bmp", MakeBmp(64, 32, Red));
    ImageCell cells[2];
    const Framework::Rc::ImageEntry row{cells, "tiles_later", 2, 1, 32, 32};
    // Any nonzero position would do here; 3 lets the check below tell "left alone" apart from both
    // a reset to 0 and a step forward to 4.
    loader.nextImage = 3;
    EXPECT_TRUE(Framework::Rc::RcLoader::LoadPicture(row));
    for (const ImageCell& cell : cells) {
        EXPECT_EQ(FirstPixel(cell.handle), Red);
        EXPECT_EQ(cell.width, 32);
        EXPECT_EQ(cell.height, 32);
    }
    EXPECT_EQ(loader.nextImage, 3);
    EXPECT_FALSE(loader.hasError);

    ImageCell missing[1];
    EXPECT_FALSE(Framework::Rc::RcLoader::LoadPicture({missing, "not_there", 1, 1, 32, 32}));
    EXPECT_EQ(missing[0].handle, -1);
    EXPECT_EQ(missing[0].width, 0);
}

}  // namespace
