/*
 * Cuts pictures into grids of cells and hands out integer handles for them. Both loaders end in
 * AddGrid, which checks the grid, decodes the picture, cuts the cells and only then adds them to
 * the store. A handle is firstHandle_ plus the cell's index plus 1, and Find undoes that sum.
 * DeleteAll moves firstHandle_ past the handles given out, so old ones find nothing. Growing or
 * clearing the vector can invalidate pointers from Find, so Changing runs before either.
 */
#include "platform/ImageStore.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/FileBytes.h"
#include "platform/ImageDecode.h"
#include "platform/PlatformLog.h"
#include "platform/Translate.h"

namespace Platform {

namespace {

// Cuts `total` cells out of the picture, row by row. Fails when a cell's top-left corner lies
// outside the picture; a cell reaching past the right or bottom edge is cut short there.
bool CutGrid(const DecodedImage& image, int total, int columns, int cellW, int cellH,
             std::vector<ImageStore::Cell>& cells) {
    cells.reserve(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) {
        // Cell 7 in 5 columns of 32 x 48 starts at left 2 * 32 = 64 and top 1 * 48 = 48. The
        // products are 64-bit so that large cell sizes cannot overflow.
        const long long left = static_cast<long long>(i % columns) * cellW;
        const long long top = static_cast<long long>(i / columns) * cellH;
        if (left >= image.width || top >= image.height) return false;
        ImageStore::Cell cell;
        cell.width = static_cast<int>(std::min<long long>(cellW, image.width - left));
        cell.height = static_cast<int>(std::min<long long>(cellH, image.height - top));
        cell.pixels.resize(static_cast<std::size_t>(cell.width) * static_cast<std::size_t>(cell.height));
        for (int y = 0; y < cell.height; ++y) {
            const std::uint32_t* source =
                &image.pixels[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(image.width) +
                              static_cast<std::size_t>(left)];
            std::copy(source, source + cell.width, &cell.pixels[static_cast<std::size_t>(y) * cell.width]);
        }
        const auto alpha = [](std::uint32_t p) { return p >> 24; };
        // Needs one pixel that is not fully transparent and one that is not fully opaque: alpha 0
        // throughout counts as no alpha, just as 255 throughout does.
        cell.usesAlpha = std::any_of(cell.pixels.begin(), cell.pixels.end(), [&](std::uint32_t p) { return alpha(p) != 0; }) &&
                         std::any_of(cell.pixels.begin(), cell.pixels.end(), [&](std::uint32_t p) { return alpha(p) != 255; });
        cells.push_back(std::move(cell));
    }
    return true;
}

// Decodes the picture and adds its cells; `source` names it in the one log line of a failure.
int AddGrid(std::vector<ImageStore::Cell>& store, int firstHandle, const void* data, std::size_t size, int total,
            int columns, int rows, int cellW, int cellH, int* handles, const char* source) {
    // The grid must hold the cells asked for; every handle must stay a positive int. Handles
    // count from 1, so a zero-initialised cell never names a picture.
    const bool argumentsValid = handles != nullptr && total > 0 && columns > 0 && rows > 0 && cellW > 0 &&
                                cellH > 0 && static_cast<long long>(columns) * rows >= total;
    const long long nextHandle = static_cast<long long>(firstHandle) + static_cast<long long>(store.size()) + 1;
    if (!argumentsValid || nextHandle + total > INT_MAX) {
        Log::Line(Tr("picture %s: invalid grid (%d cells, %d x %d of %d x %d)"), source, total, columns, rows, cellW,
                  cellH);
        return -1;
    }
    DecodedImage image;
    if (!DecodeImage(data, size, image)) {
        Log::Line(Tr("picture %s: not a picture we can read (%zu bytes)"), source, size);
        return -1;
    }
    // Cut apart from the store, so a failure halfway leaves the store and the caller's handles as
    // they were.
    std::vector<ImageStore::Cell> cut;
    if (!CutGrid(image, total, columns, cellW, cellH, cut)) {
        Log::Line(Tr("picture %s: %d x %d is too small for %d cells of %d x %d in %d columns"), source, image.width,
                  image.height, total, cellW, cellH, columns);
        return -1;
    }
    for (int i = 0; i < total; ++i) {
        handles[i] = static_cast<int>(nextHandle) + i;
        store.push_back(std::move(cut[static_cast<std::size_t>(i)]));
    }
    return 0;
}

}  // namespace

// The callback runs while the old cells are still there. The generation goes up even when the load
// that follows fails.
void ImageStore::Changing() {
    if (beforeChange_ != nullptr) beforeChange_(beforeChangeContext_);
    ++generation_;
}

int ImageStore::LoadGrid(const char* path, int total, int columns, int rows, int cellW, int cellH, int* handles) {
    std::vector<std::uint8_t> bytes;
    if (path == nullptr || !ReadFileBytes(path, bytes, kMaxPictureFileBytes)) {
        Log::Line(Tr("picture %s: cannot be read"), path != nullptr ? path : "(null)");
        return -1;
    }
    // Comes after the read, so an unreadable file neither calls back nor raises the generation.
    Changing();
    return AddGrid(cells_, firstHandle_, bytes.data(), bytes.size(), total, columns, rows, cellW, cellH, handles, path);
}

int ImageStore::LoadGridFromMemory(const void* data, std::size_t size, int total, int columns, int rows, int cellW,
                                   int cellH, int* handles) {
    Changing();
    return AddGrid(cells_, firstHandle_, data, size, total, columns, rows, cellW, cellH, handles, "in memory");
}

const ImageStore::Cell* ImageStore::Find(int handle) const {
    // With firstHandle_ 5, handle 6 gives index 0, while handle 5 gives -1 and is refused.
    const long long index = static_cast<long long>(handle) - firstHandle_ - 1;
    if (index < 0 || index >= static_cast<long long>(cells_.size())) return nullptr;
    return &cells_[static_cast<std::size_t>(index)];
}

void ImageStore::DeleteAll() {
    Changing();
    // Must come before the clear, which loses the count. With firstHandle_ 0 and 5 cells, handles
    // 1 to 5 were in use and the next one is 6. The sum fits an int because AddGrid caps the
    // handles.
    firstHandle_ += static_cast<int>(cells_.size());
    cells_.clear();
}

}  // namespace Platform
