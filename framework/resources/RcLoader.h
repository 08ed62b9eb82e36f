#pragma once
// Loads the game's pictures, sound effects and music one table row per call, so the loading
// screen can move its progress bar between rows. Each row is loaded once: the platform keeps
// the pictures in its own memory (Platform::ImageStore), which a lost or reset display device
// does not take away, so there is never anything to reload.
#include "framework/resources/ResourceTypes.h"

namespace Framework::Rc {

// One row of the picture table: the cells to fill and how the file is cut into them.
struct ImageEntry {
    ImageCell* output;
    const char* baseName;
    int columns;
    int rows;
    int cellWidth;
    int cellHeight;
};

// One row of the sound-effect or music table.
struct SoundEntry {
    SoundHandle* output;
    const char* baseName;
};
using MusicEntry = SoundEntry;

class RcLoader {
public:
    // The one loader; the first call creates it.
    static RcLoader& GetInstance();

    RcLoader(const RcLoader&) = delete;
    RcLoader& operator=(const RcLoader&) = delete;
    virtual ~RcLoader() = default;  // platform handles are released when the platform ends

    // Loads the picture row at `index` (or at nextImage when index is -1). Returns the new
    // nextImage, or -1 when no row is left or the row failed (hasError tells which).
    int LoadNextImage(int index);
    int LoadNextSound();  // same results for the sound-effect table
    // One picture row outside the tables (a later town's tiles), its cells sized as the row
    // says; false when it cannot be loaded (its cells are then left as they were).
    static bool LoadPicture(const ImageEntry& row);
    int LoadNextMusic();  // same results for the music table

    // Tables and progress; the loading scene assigns the tables and reads the rest directly.
    const ImageEntry* imageTable = nullptr;
    const SoundEntry* soundTable = nullptr;
    const MusicEntry* musicTable = nullptr;
    int imageCount = 0;
    int soundCount = 0;
    int musicCount = 0;
    int nextImage = 0;  // index of the next row, also the number of rows loaded
    int nextSound = 0;
    int nextMusic = 0;
    bool imagesStarted = false;   // set by every picture step: picture loading has begun
    bool hasError = false;        // the most recent step failed
    char errorFileName[260] = {};  // what failed; empty without an error
    // (ours) The files the failed step looked for, one per line, each as a full path: what the
    // player is told, since errorFileName names a picture by an extension it may not have.
    char errorPaths[2048] = {};

private:
    RcLoader() = default;

    void ClearError();
    // Fills errorPaths with Resource/<folder>/<baseName>.<extension> for each extension, under
    // the working directory.
    void RecordTriedPaths(const char* folder, const char* baseName, const char* const* extensions, int count);
    int LoadNextSoundRow(const SoundEntry* table, int count, int& next);
    static bool LoadImageResource(const char* baseName, int columns, int rows, int cellWidth, int cellHeight,
                                  ImageCell* output);
    static bool LoadEncodedImage(const char* baseName, int columns, int rows, int cellWidth, int cellHeight,
                                 ImageCell* output);
    static void LoadSoundResource(const char* baseName, SoundHandle* output);
};

}  // namespace Framework::Rc
