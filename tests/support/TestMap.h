#pragma once
// Small levels for tests, drawn as text rows, without the resource loader.
//
//   TestSupport::TestStage stage({
//       "................",
//       "..P.......S.....",
//       "#######...######",
//   });
//   // stage->tileWidth == 32, Game::CurrentStage == &stage.stage until `stage` goes away.
//
// Each character is one cell; DefaultLegend() below names the common tile codes, and extra
// characters can be given (they take precedence over the defaults):
//
//   TestSupport::TestStage stage({"y.#"}, {{'y', 300}});   // 300 needs 16-bit cells: chosen itself
//
// TestStage writes the rows as an FMF file to a temporary file, loads it with the game's own
// reader through Game::SetupStageFromFile (so tile table, spawn points and sizes are exactly what
// the game computes) and removes the file again. The tile size is 32 x 32 unless given.
//
// For reader tests, FmfBytes builds a file image from header fields and raw cell bytes, and
// TempFile writes bytes to a temporary file that is deleted with the object.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "world/Stage.h"

namespace TestSupport {

// '.' 0 empty       '#' 16 whole tile     '@' 24 whole tile    '=' 34 one-way upper half
// 'S' 10 spawn      'P' 240 player start  '<' 32 left half     '>' 33 right half
// '1'..'7' 17..23: upper part of the tile, (8-k)/8 high ('4' = 20: upper 16 of 32 pixels)
// 'a'..'g' 25..31: lower part of the tile, (8-k)/8 high ('d' = 28: lower 16, 'g' = 31: lower 4)
// 'o' 241 outside code   'x' 5 drawn decoration, not solid   'X' 48 neither drawn nor solid
using Legend = std::vector<std::pair<char, unsigned int>>;
const Legend& DefaultLegend();

// The code of one character: the extra legend first, then the default one; throws
// std::invalid_argument for a character neither names.
unsigned int CodeOf(char cell, const Legend& extra = {});

// Codes of the rows, row by row; throws std::invalid_argument for ragged rows.
std::vector<std::vector<unsigned int>> CodesOf(const std::vector<std::string>& rows, const Legend& extra = {});

// Header fields of an FMF file, with the values a sound one-layer 8-bit file would have.
struct FmfHeader {
    char magic[4] = {'F', 'M', 'F', '_'};
    std::uint32_t dataSize = 0;
    std::int32_t mapWidth = 0;
    std::int32_t mapHeight = 0;
    std::uint8_t chipWidth = 32;
    std::uint8_t chipHeight = 32;
    std::uint8_t layerCount = 1;
    std::uint8_t bitsPerCell = 8;
};

// The 20 header bytes followed by `data` (dataSize is written as given, not computed).
std::vector<std::uint8_t> FmfBytes(const FmfHeader& header, const std::vector<std::uint8_t>& data = {});

// A whole one-layer file of the given codes (8-bit cells, or 16-bit when bitsPerCell != 8).
std::vector<std::uint8_t> FmfFromCodes(const std::vector<std::vector<unsigned int>>& codes,
                                       std::uint8_t bitsPerCell = 8);

// A uniquely named file in the temporary directory, deleted on destruction.
class TempFile {
public:
    explicit TempFile(const std::vector<std::uint8_t>& bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path; }
    const char* CPath() const { return path.c_str(); }

private:
    std::string path;
};

// A Game::Stage set up from text rows and published as Game::CurrentStage for its lifetime
// (the previous CurrentStage is put back on destruction). Throws std::runtime_error when the
// stage cannot be set up.
class TestStage {
public:
    explicit TestStage(const std::vector<std::string>& rows, const Legend& extra = {}, int tileWidth = 32,
                       int tileHeight = 32);
    // From codes directly; 16-bit cells are used when a code is above 255 or forceWide is set:
    //   auto stage = TestStage::FromCodes({{0, 1, 47}, {0x10A, 16, 16}});
    static TestStage FromCodes(const std::vector<std::vector<unsigned int>>& codes, int tileWidth = 32,
                               int tileHeight = 32, bool forceWide = false);
    ~TestStage();
    TestStage(const TestStage&) = delete;
    TestStage& operator=(const TestStage&) = delete;

    Game::Stage* operator->() { return &stage; }
    const Game::Stage* operator->() const { return &stage; }

    Game::Stage stage;

private:
    struct FromCodesTag {};
    TestStage(FromCodesTag, const std::vector<std::vector<unsigned int>>& codes, int tileWidth, int tileHeight,
              bool forceWide);
    void Build(const std::vector<std::vector<unsigned int>>& codes, int tileWidth, int tileHeight, bool forceWide);
    Game::Stage* previous = nullptr;
};

}  // namespace TestSupport
