// libFuzzer harness for the picture loading of the resource loader: any bytes stored as
// Resource/image/<name>.img and loaded the way the game loads a picture row (first as an
// ordinary picture, then through the byte-inverted encoding) into the image store.
// The last input byte picks which row of the game's picture table gives the grid.
// A row loads exactly when one of the two readings decodes and holds the whole grid, and
// every handle it hands out names a stored cell no larger than asked for.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "framework/resources/RcLoader.h"
#include "framework/resources/ResourceTables.h"
#include "platform/ImageDecode.h"
#include "platform/ImageStore.h"
#include "platform/Platform.h"
#include "platform/Backend.h"

namespace {

using FuzzSupport::Check;

constexpr const char* BaseName = "fuzzpic";
constexpr int MaxCells = 256;
Framework::Rc::ImageCell cells[MaxCells];

// True when `image` holds every cell of the grid (each cell's top-left corner inside).
bool GridFits(const Platform::DecodedImage& image, const Framework::Rc::ImageEntry& row) {
    const int total = row.columns * row.rows;
    for (int i = 0; i < total; ++i) {
        const long long left = static_cast<long long>(i % row.columns) * row.cellWidth;
        const long long top = static_cast<long long>(i / row.columns) * row.cellHeight;
        if (left >= image.width || top >= image.height) return false;
    }
    return true;
}

bool Readable(std::vector<std::uint8_t> bytes, bool inverted, const Framework::Rc::ImageEntry& row) {
    if (inverted) {
        if (bytes.size() < 2) return false;
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(~b);
        bytes[0] = 'B';
        bytes[1] = 'M';
    }
    Platform::DecodedImage image;
    return !bytes.empty() && Platform::DecodeImage(bytes.data(), bytes.size(), image) && GridFits(image, row);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader reads Resource/image/ relative to the working directory: a folder of our own.
    const std::string folder = FuzzSupport::ScratchPath("image-fuzz", "");
    ::mkdir(folder.c_str(), 0700);
    ::mkdir((folder + "/Resource").c_str(), 0700);
    ::mkdir((folder + "/Resource/image").c_str(), 0700);
    if (::chdir(folder.c_str()) != 0) {
        std::perror("chdir");
        return 1;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Framework::Rc::ImageEntry& gameRow = Framework::Rc::ImageTable[data[size - 1] % Framework::Rc::ImageTableRows];
    const Framework::Rc::ImageEntry row{cells, BaseName, gameRow.columns, gameRow.rows, gameRow.cellWidth,
                                        gameRow.cellHeight};
    const std::vector<std::uint8_t> file(data, data + size - 1);

    const std::string path = std::string("Resource/image/") + BaseName + ".img";
    if (!FuzzSupport::WriteFile(path, file.data(), file.size())) return 0;

    for (Framework::Rc::ImageCell& cell : cells) cell = Framework::Rc::ImageCell{};
    Framework::Rc::RcLoader& loader = Framework::Rc::RcLoader::GetInstance();
    loader.imageTable = &row;
    loader.imageCount = 1;
    const int result = loader.LoadNextImage(0);
    std::remove(path.c_str());

    const bool expected = Readable(file, false, row) || Readable(file, true, row);
    Check((result == 1) == expected, "the row loads exactly when a reading holds the grid");
    Check(result == 1 || result == -1, "the step gives the next row or -1");
    Check(loader.hasError == (result == -1), "the error flag follows the result");
    if (result == 1) {
        for (int i = 0; i < row.columns * row.rows; ++i) {
            const Platform::ImageStore::Cell* stored = Platform::Images().Find(cells[i].handle);
            Check(stored != nullptr, "every handle names a stored cell");
            Check(stored->width > 0 && stored->width <= row.cellWidth && stored->height > 0 &&
                      stored->height <= row.cellHeight,
                  "a cell is never larger than asked for");
            Check(stored->pixels.size() == static_cast<std::size_t>(stored->width) * stored->height,
                  "one pixel per position of a cell");
            Check(cells[i].width == row.cellWidth && cells[i].height == row.cellHeight, "cell sizes as in the table");
        }
    } else {
        Check(std::string(loader.errorFileName) == std::string(BaseName) + ".img", "the error names the .img file");
    }
    Platform::DeleteAllImages();  // keeps the store from growing over the run
    return 0;
}
