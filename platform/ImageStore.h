#pragma once
// Decoded picture cells by handle, shared by every backend. Pictures are drawn from these
// pixels into the canvas; the store itself needs no device, so loading works in tests.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class ImageStore {
public:
    struct Cell {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;  // width * height, 0xAARRGGBB, row by row from the top
        // Some pixel is partly see-through: its alpha counts. A picture whose alpha is zero
        // everywhere carries no alpha at all, and one whose alpha is full everywhere is opaque.
        bool usesAlpha = false;
    };

    // Decodes the file or buffer and adds `total` cells; -1 and nothing added on failure.
    int LoadGrid(const char* path, int total, int columns, int rows, int cellW, int cellH, int* handles);
    int LoadGridFromMemory(const void* data, std::size_t size, int total, int columns, int rows, int cellW,
                           int cellH, int* handles);
    const Cell* Find(int handle) const;  // null for unknown or deleted handles
    void DeleteAll();                    // handles are never reused after this
    // Changes with every load and every deletion: drawing the same handles gives the same
    // picture as long as this stays the same.
    unsigned Generation() const { return generation_; }
    // Called before every load and deletion (null: nothing is): drawing still waiting to be
    // done is done on the pictures as they were.
    void SetBeforeChange(void (*beforeChange)(void* context), void* context) {
        beforeChange_ = beforeChange;
        beforeChangeContext_ = context;
    }

private:
    std::vector<Cell> cells_;   // index = handle - firstHandle_
    int firstHandle_ = 0;
    unsigned generation_ = 0;
    void (*beforeChange_)(void*) = nullptr;
    void* beforeChangeContext_ = nullptr;
    void Changing();
};

}  // namespace Platform
