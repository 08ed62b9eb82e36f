// Small levels for tests: text rows to FMF bytes to a loaded Game::Stage.
#include "support/TestMap.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace TestSupport {

namespace {

// Turns drawn rows or plain codes into a loaded stage by way of a real file. CodesOf maps
// characters to codes, FmfFromCodes packs them into cells behind the header from FmfBytes, and
// TempFile holds the bytes while Build has the game load them. Build then publishes the stage
// through Game::CurrentStage, which is shared by the whole program, so nested stages should end in
// reverse order.
void PutLittle32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The process id keeps test programs running side by side apart, and the atomic counter separates
// files within one process, across threads too.
std::string UniqueTempPath() {
    static std::atomic<unsigned> counter{0};
    const auto name = "tinselwick-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".fmf";
    return (std::filesystem::temp_directory_path() / name).string();
}

}  // namespace

// Built once on first use and kept until the program ends, so the reference stays valid. The loop
// adds the partial tiles: k = 4 gives '4' as 20 and 'd' as 28.
const Legend& DefaultLegend() {
    static const Legend legend = [] {
        Legend l = {{'.', 0},   {'#', 16}, {'@', 24},  {'=', 34}, {'S', 10}, {'P', 240},
                    {'<', 32},  {'>', 33}, {'o', 241}, {'x', 5},  {'X', 48}};
        for (unsigned k = 1; k <= 7; ++k) {
            l.emplace_back(static_cast<char>('0' + k), 16 + k);
            l.emplace_back(static_cast<char>('a' + k - 1), 24 + k);
        }
        return l;
    }();
    return legend;
}

// The first match wins, also between duplicates within one legend.
unsigned int CodeOf(char cell, const Legend& extra) {
    for (const auto& [c, code] : extra) {
        if (c == cell) return code;
    }
    for (const auto& [c, code] : DefaultLegend()) {
        if (c == cell) return code;
    }
    throw std::invalid_argument(std::string("no tile code for the character '") + cell + "'");
}

std::vector<std::vector<unsigned int>> CodesOf(const std::vector<std::string>& rows, const Legend& extra) {
    std::vector<std::vector<unsigned int>> codes;
    for (const std::string& row : rows) {
        // The first row sets the width. With no rows the loop never runs, so front() is not called
        // on an empty list.
        if (row.size() != rows.front().size()) throw std::invalid_argument("ragged map rows");
        std::vector<unsigned int>& line = codes.emplace_back();
        for (char cell : row) line.push_back(CodeOf(cell, extra));
    }
    return codes;
}

std::vector<std::uint8_t> FmfBytes(const FmfHeader& header, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes(header.magic, header.magic + 4);
    PutLittle32(bytes, header.dataSize);
    // A negative size is written as its two's complement bytes, so -1 becomes four bytes of 255.
    PutLittle32(bytes, static_cast<std::uint32_t>(header.mapWidth));
    PutLittle32(bytes, static_cast<std::uint32_t>(header.mapHeight));
    bytes.push_back(header.chipWidth);
    bytes.push_back(header.chipHeight);
    bytes.push_back(header.layerCount);
    bytes.push_back(header.bitsPerCell);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// Cells go row by row, low byte first: 300 becomes 44, 1. With 8-bit cells just the 44 would
// remain, so the caller must choose wide cells for codes above 255.
std::vector<std::uint8_t> FmfFromCodes(const std::vector<std::vector<unsigned int>>& codes, std::uint8_t bitsPerCell) {
    std::vector<std::uint8_t> data;
    for (const auto& row : codes) {
        for (unsigned int code : row) {
            data.push_back(static_cast<std::uint8_t>(code));
            if (bitsPerCell != 8) data.push_back(static_cast<std::uint8_t>(code >> 8));
        }
    }
    FmfHeader header;
    header.dataSize = static_cast<std::uint32_t>(data.size());
    // Taken from the first row alone, so the rows must be equally long.
    header.mapWidth = codes.empty() ? 0 : static_cast<std::int32_t>(codes.front().size());
    header.mapHeight = static_cast<std::int32_t>(codes.size());
    header.bitsPerCell = bitsPerCell;
    return FmfBytes(header, data);
}

TempFile::TempFile(const std::vector<std::uint8_t>& bytes) : path(UniqueTempPath()) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened, as writing to such a stream fails.
    if (!out) throw std::runtime_error("cannot write the temporary file " + path);
}

TempFile::~TempFile() {
    // The overload with an error code is used because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

TestStage::TestStage(const std::vector<std::string>& rows, const Legend& extra, int tileWidth, int tileHeight) {
    Build(CodesOf(rows, extra), tileWidth, tileHeight, false);
}

TestStage TestStage::FromCodes(const std::vector<std::vector<unsigned int>>& codes, int tileWidth, int tileHeight,
                               bool forceWide) {
    // Returned without a copy or move, which are deleted; the address already stored in
    // Game::CurrentStage thus stays right.
    return TestStage(FromCodesTag{}, codes, tileWidth, tileHeight, forceWide);
}

TestStage::TestStage(FromCodesTag, const std::vector<std::vector<unsigned int>>& codes, int tileWidth,
                     int tileHeight, bool forceWide) {
    Build(codes, tileWidth, tileHeight, forceWide);
}

void TestStage::Build(const std::vector<std::vector<unsigned int>>& codes, int tileWidth, int tileHeight,
                      bool forceWide) {
    bool wide = forceWide;
    for (const auto& row : codes) {
        for (unsigned int code : row) wide = wide || code > 255;
    }
    // Lives until Build returns, so the file is there for the load and gone afterwards, also when
    // the setup throws.
    const TempFile file(FmfFromCodes(codes, wide ? 16 : 8));
    if (Game::SetupStageFromFile(stage, file.CPath(), tileWidth, tileHeight) != 0) {
        throw std::runtime_error("the test stage could not be set up");
    }
    // Reached only after a successful load, so a failed one leaves the current stage as it was.
    previous = Game::CurrentStage;
    Game::CurrentStage = &stage;
}

TestStage::~TestStage() {
    // Puts the old stage back only if this one is still current; a stage set by someone else in
    // the meantime is kept.
    if (Game::CurrentStage == &stage) Game::CurrentStage = previous;
}

}  // namespace TestSupport
