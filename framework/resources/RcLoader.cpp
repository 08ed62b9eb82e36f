// Resource lookup: pictures as .bmp, plain .img or byte-inverted .img; sounds as wav, mp3, mid.
#include "framework/resources/RcLoader.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>
#include <new>
#include <vector>

#include "platform/FileBytes.h"
#include "platform/Platform.h"

namespace Framework::Rc {
namespace {

// Loads table rows one per call into the cell and sound records that the rows point to. A picture
// step tries a plain .bmp, then the .img as an ordinary picture, then the same .img with its bytes
// inverted; a sound step tries each extension in turn until one gives a handle. The tables must be
// assigned before the first step, since a null table just yields -1. Each step clears the previous
// error first, so -1 with no error set means the table is finished. A failed row does not advance
// its counter.
constexpr int PathLength = 260;
constexpr const char* ResourceFolder = "Resource";
constexpr const char* ImageFolder = "image";
constexpr const char* SoundFolder = "sound";

// Where a sound may be stored, in the order tried, and how each kind is played.
struct SoundFileKind {
    const char* extension;
    bool midi;  // loaded as MIDI music instead of a sampled sound
    int kind;
};
constexpr SoundFileKind SoundFileKinds[] = {
    {"wav", false, SoundSampled},
    {"mp3", false, SoundSampled},
    {"mid", true, SoundMidi},
};

constexpr const char* ImageExtensions[] = {"bmp", "img"};
// Used only for the error text, so a kind added to or moved in SoundFileKinds must be changed here
// too, or the player is told the wrong files.
constexpr const char* SoundExtensions[] = {"wav", "mp3", "mid"};  // as in SoundFileKinds

constexpr int SoundBufferCount = 3;  // up to three plays of one effect overlap

// Called only once a whole grid has loaded, so a failed attempt never leaves some of the caller's
// cells overwritten. The output must have room for as many cells as there are handles.
void StoreHandles(const std::vector<int>& handles, ImageCell* output) {
    for (std::size_t i = 0; i < handles.size(); ++i) output[i].handle = handles[i];
}

// The inverted encoding stores the complement of a BMP file whose first two bytes are
// meaningless; undoing it gives back an ordinary BMP image.
void DecodeInvertedBitmap(unsigned char* data, std::size_t size) {
    // The complement is computed as an int, so the cast keeps just the low byte: a stored 0xFF
    // becomes 0x00.
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>(~data[i]);
    // Written whatever the size is, so the caller must pass at least two bytes.
    data[0] = 'B';
    data[1] = 'M';
}

}  // namespace

RcLoader& RcLoader::GetInstance() {
    static RcLoader instance;
    return instance;
}

void RcLoader::ClearError() {
    hasError = false;
    errorFileName[0] = '\0';
    errorPaths[0] = '\0';
}

// Builds the list in the working directory at the time of the failure, falling back to "." when
// that directory cannot be read.
void RcLoader::RecordTriedPaths(const char* folder, const char* baseName, const char* const* extensions, int count) {
    std::error_code failed;
    std::string directory = std::filesystem::current_path(failed).string();
    if (failed) directory = ".";
    // The root directory already ends in a slash, so none is added there.
    if (directory.empty() || directory.back() != '/') directory += '/';
    std::size_t used = 0;
    errorPaths[0] = '\0';
    for (int i = 0; i < count; ++i) {
        const int written = std::snprintf(errorPaths + used, sizeof errorPaths - used, "%s%s%s/%s/%s.%s",
                                          i == 0 ? "" : "\n", directory.c_str(), ResourceFolder, folder, baseName,
                                          extensions[i]);
        // snprintf returns the length it wanted, not what fitted. With 2000 of 2048 bytes used, a
        // 60-byte line is cut short but still terminated, and stopping here keeps the remaining
        // size from wrapping below zero.
        if (written < 0 || used + static_cast<std::size_t>(written) >= sizeof errorPaths) break;
        used += static_cast<std::size_t>(written);
    }
}

int RcLoader::LoadNextImage(int index) {
    imagesStarted = true;
    ClearError();
    // The jump stays in effect even if the row then fails, so a following call with -1 tries that
    // same row again.
    if (index >= 0) nextImage = index;
    if (imageTable == nullptr || nextImage >= imageCount) return -1;

    const ImageEntry& row = imageTable[nextImage];
    if (!LoadPicture(row)) {
        hasError = true;
        std::snprintf(errorFileName, sizeof errorFileName, "%s.img", row.baseName);
        RecordTriedPaths(ImageFolder, row.baseName, ImageExtensions, static_cast<int>(std::size(ImageExtensions)));
        return -1;
    }
    // Loading row 0 returns 1, which is both the next index and a result distinct from -1.
    return ++nextImage;
}

bool RcLoader::LoadPicture(const ImageEntry& row) {
    if (!LoadImageResource(row.baseName, row.columns, row.rows, row.cellWidth, row.cellHeight, row.output)) {
        return false;
    }
    // Sizes come from the table row, not from the loaded picture, and are set only after the
    // handles are in place.
    const int cells = row.columns * row.rows;
    for (int i = 0; i < cells; ++i) {
        row.output[i].width = row.cellWidth;
        row.output[i].height = row.cellHeight;
    }
    return true;
}

int RcLoader::LoadNextSound() { return LoadNextSoundRow(soundTable, soundCount, nextSound); }

int RcLoader::LoadNextMusic() { return LoadNextSoundRow(musicTable, musicCount, nextMusic); }

// Takes the counter by reference so effects and music share this code while each keeps its own
// progress.
int RcLoader::LoadNextSoundRow(const SoundEntry* table, int count, int& next) {
    ClearError();
    if (table == nullptr || next >= count) return -1;

    const SoundEntry& row = table[next];
    LoadSoundResource(row.baseName, row.output);
    // LoadSoundResource returns nothing; the handle it resets to -1 before trying is the only sign
    // of failure.
    if (row.output->handle == -1) {
        hasError = true;
        std::snprintf(errorFileName, sizeof errorFileName, "%s", row.baseName);
        RecordTriedPaths(SoundFolder, row.baseName, SoundExtensions, static_cast<int>(std::size(SoundExtensions)));
        return -1;
    }
    return ++next;
}

bool RcLoader::LoadImageResource(const char* baseName, int columns, int rows, int cellWidth, int cellHeight,
                                 ImageCell* output) {
    const int total = columns * rows;
    // Also keeps a negative product from turning into a huge vector size below.
    if (total <= 0) return false;
    std::vector<int> handles(static_cast<std::size_t>(total), -1);
    char path[PathLength];

    std::snprintf(path, sizeof path, "%s/%s/%s.bmp", ResourceFolder, ImageFolder, baseName);
    if (Platform::LoadImageGrid(path, total, columns, rows, cellWidth, cellHeight, handles.data()) == 0) {
        StoreHandles(handles, output);
        return true;
    }
    // An .img file may also hold an ordinary picture.
    std::snprintf(path, sizeof path, "%s/%s/%s.img", ResourceFolder, ImageFolder, baseName);
    if (Platform::LoadImageGrid(path, total, columns, rows, cellWidth, cellHeight, handles.data()) == 0) {
        StoreHandles(handles, output);
        return true;
    }
    return LoadEncodedImage(baseName, columns, rows, cellWidth, cellHeight, output);
}

bool RcLoader::LoadEncodedImage(const char* baseName, int columns, int rows, int cellWidth, int cellHeight,
                                ImageCell* output) {
    const int total = columns * rows;
    if (total <= 0) return false;
    char path[PathLength];
    std::snprintf(path, sizeof path, "%s/%s/%s.img", ResourceFolder, ImageFolder, baseName);

    // Read with the same cap as any picture file. Fewer than two bytes cannot hold the
    // signature the decoding writes back.
    std::vector<std::uint8_t> data;
    // The size check runs before decoding because the signature is written to the first two bytes
    // unconditionally.
    if (!Platform::ReadFileBytes(path, data, Platform::kMaxPictureFileBytes) || data.size() < 2) return false;

    DecodeInvertedBitmap(data.data(), data.size());
    std::vector<int> handles(static_cast<std::size_t>(total), -1);
    if (Platform::CreateImageGridFromMemory(data.data(), data.size(), total, columns, rows, cellWidth, cellHeight,
                                            handles.data()) != 0) {
        return false;
    }
    StoreHandles(handles, output);
    return true;
}

// The first file that loads wins, so a wav hides an mp3 or mid of the same name. When none loads,
// kind keeps its earlier value and only the handle shows it.
void RcLoader::LoadSoundResource(const char* baseName, SoundHandle* output) {
    output->handle = -1;
    char path[PathLength];
    for (const SoundFileKind& file : SoundFileKinds) {
        std::snprintf(path, sizeof path, "%s/%s/%s.%s", ResourceFolder, SoundFolder, baseName, file.extension);
        const int handle =
            file.midi ? Platform::LoadMusicMem(path) : Platform::LoadSoundEffect(path, SoundBufferCount);
        if (handle != -1) {
            output->handle = handle;
            output->kind = file.kind;
            return;
        }
    }
}

}  // namespace Framework::Rc
