#pragma once
// Writing every file the program produces: reports, recordings, screenshots, the player's saved
// data. A target that would block (a named pipe nobody reads) is refused at once instead of
// waiting for ever, every write and the close are checked, and a failure comes back as a
// message naming the file and the reason.
#include <cstddef>
#include <cstdio>
#include <string>

namespace Platform {

// A file opened for writing from its start. Regular files, devices and named pipes with a reader
// are accepted; writes after the first failure are skipped and the failure is kept for Close.
// A regular file keeps its old contents until the first write (or Close), so that a file opened
// at the start of a run and written at its end is never left empty by a run cut short.
// `error` is the reason alone ("No space left on device"): the caller names the file.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return fd_ >= 0; }
    bool Write(const void* bytes, std::size_t count);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    // Flushes to the disk (for files that are renamed into place afterwards).
    bool Sync();
    // Gives the file these permission bits (0600, say), whatever the umask made of them.
    bool SetMode(int mode);
    // False with `error` when anything written since Open did not reach the file.
    bool Close(std::string& error);

private:
    void EmptyBeforeWriting();

    std::string path_;
    int fd_ = -1;
    bool emptyBeforeWriting_ = false;  // the old contents are still there
    int failure_ = 0;  // errno of the first failed call
};

// The whole file in one go: Open, Write, Close; `error` names the file and the reason.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error);

// Replaces `path` whole: the bytes go to `scratchPath` (created anew), reach the disk, and are
// renamed over `path`; a failure at any step leaves `path` as it was and removes the scratch file.
// `mode` (when not -1) is the new file's permission bits: the old file's, kept.
bool ReplaceFileWhole(const std::string& path, const std::string& scratchPath, const std::string& bytes,
                      std::string& error, int mode = -1);

// Opens a stream for text written piece by piece (a recording), with the same checks as
// OutputFile::Open; null with the reason in `error` otherwise. The caller checks ferror and fclose.
std::FILE* OpenOutputStream(const std::string& path, std::string& error);

}  // namespace Platform
