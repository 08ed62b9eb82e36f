#include "platform/FileBytes.h"
#include "platform/Translate.h"


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

namespace {

// Opens `path` without blocking (a named pipe with no writer would otherwise wait for ever)
// and checks that it is a regular file within the cap; -1 otherwise, with the reason.
int OpenChecked(const char* path, std::size_t maxBytes, FileRead& result, std::size_t& size) {
    result = FileRead::Missing;
    if (path == nullptr) return -1;
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result = errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = FileRead::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        result = FileRead::NotRegular;
    } else if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result = FileRead::TooLarge;
    } else {
        result = FileRead::Ok;
        size = static_cast<std::size_t>(info.st_size);
        return fd;
    }
    ::close(fd);
    return -1;
}

// Reads up to the size found when opening, and one byte more to see whether the file grew
// past its cap meanwhile; a file that shrank ends early.
template <typename Buffer>
FileRead ReadAll(const char* path, Buffer& out, std::size_t maxBytes) {
    out.clear();
    FileRead result = FileRead::Missing;
    std::size_t size = 0;
    const int fd = OpenChecked(path, maxBytes, result, size);
    if (fd < 0) return result;
    out.resize(size + 1);
    std::size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t got = ::read(fd, &out[filled], out.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result = FileRead::Unreadable;
            break;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    const int readError = errno;
    ::close(fd);
    errno = readError;  // callers may name the reason of a failed read
    if (result == FileRead::Ok && filled > size && filled > maxBytes) result = FileRead::TooLarge;
    if (result != FileRead::Ok) {
        out.clear();
        return result;
    }
    out.resize(filled);
    return FileRead::Ok;
}

}  // namespace

bool IsRegularFileWithin(const char* path, std::size_t maxBytes) {
    FileRead result = FileRead::Missing;
    std::size_t size = 0;
    const int fd = OpenChecked(path, maxBytes, result, size);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

FileRead ReadRegularFile(const char* path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
    return ReadAll(path, bytes, maxBytes);
}

FileRead ReadRegularFile(const char* path, std::string& text, std::size_t maxBytes) {
    return ReadAll(path, text, maxBytes);
}

std::FILE* OpenRegularFile(const char* path, std::size_t maxBytes) {
    FileRead result = FileRead::Missing;
    std::size_t size = 0;
    const int fd = OpenChecked(path, maxBytes, result, size);
    if (fd < 0) {
        if (result == FileRead::NotRegular) errno = EINVAL;
        if (result == FileRead::TooLarge) errno = EFBIG;
        return nullptr;
    }
    // Reads of a regular file never wait, so the non-blocking flag may stay.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) ::close(fd);
    return file;
}

const char* DescribeFileRead(FileRead result) {
    switch (result) {
    case FileRead::Ok: return Tr("read");
    case FileRead::Missing: return Tr("does not exist");
    case FileRead::NotRegular: return Tr("is not a regular file");
    case FileRead::TooLarge: return Tr("is too large");
    case FileRead::Unreadable: return Tr("cannot be read");
    }
    return Tr("cannot be read");
}

bool ReadFileBytes(const char* path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
    return ReadRegularFile(path, bytes, maxBytes) == FileRead::Ok && !bytes.empty();
}

}  // namespace Platform
