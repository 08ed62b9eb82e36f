#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Translate.h"

namespace Platform {
namespace {

// Opens without waiting: a named pipe with no reader fails with ENXIO instead of blocking. Once
// open, writes may wait as usual (a reader that is slow is still a reader). `truncate`: the old
// contents go at once; otherwise they stay until the caller empties the file.
int OpenForWriting(const std::string& path, std::string& error, bool truncate) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (truncate ? O_TRUNC : 0),
                          0644);
    if (fd < 0) {
        const int why = errno;
        error = why == ENXIO ? "it is a named pipe that nothing reads" : std::strerror(why);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::Open(const std::string& path, std::string& error) {
    if (fd_ >= 0) ::close(fd_);
    path_ = path;
    failure_ = 0;
    fd_ = OpenForWriting(path, error, false);
    emptyBeforeWriting_ = fd_ >= 0;
    return fd_ >= 0;
}

// A file opened early (a report, opened at the start so that a bad path fails at once) keeps
// what it held until the first write: a program that is killed before it has anything to say
// leaves the last run's file whole rather than an empty one.
void OutputFile::EmptyBeforeWriting() {
    if (!emptyBeforeWriting_) return;
    emptyBeforeWriting_ = false;
    struct stat about {};
    if (::fstat(fd_, &about) == 0 && S_ISREG(about.st_mode) && ::ftruncate(fd_, 0) != 0) failure_ = errno;
}

bool OutputFile::Write(const void* bytes, std::size_t count) {
    if (fd_ < 0 || failure_ != 0) return false;
    EmptyBeforeWriting();
    if (failure_ != 0) return false;
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t wrote = ::write(fd_, next, count);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            failure_ = wrote < 0 ? errno : ENOSPC;
            return false;
        }
        next += wrote;
        count -= static_cast<std::size_t>(wrote);
    }
    return true;
}

bool OutputFile::Sync() {
    if (fd_ < 0 || failure_ != 0) return false;
    // fsync fails on pipes, so this is for regular files.
    if (::fsync(fd_) != 0) failure_ = errno;
    return failure_ == 0;
}

bool OutputFile::SetMode(int mode) {
    if (fd_ < 0 || failure_ != 0) return false;
    if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) failure_ = errno;
    return failure_ == 0;
}

bool OutputFile::Close(std::string& error) {
    if (fd_ < 0) {
        error = Tr("the file was not open");
        return false;
    }
    if (failure_ == 0) EmptyBeforeWriting();  // nothing was written: the file is empty, as asked
    if (::close(fd_) != 0 && failure_ == 0) failure_ = errno;
    fd_ = -1;
    if (failure_ == 0) return true;
    error = std::strerror(failure_);
    return false;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    OutputFile file;
    bool ok = file.Open(path, error);
    if (ok) {
        file.Write(bytes);
        ok = file.Close(error);
    }
    if (!ok) error = Printed(Tr("cannot write '%s': %s"), path.c_str(), error.c_str());
    return ok;
}

bool ReplaceFileWhole(const std::string& path, const std::string& scratchPath, const std::string& bytes,
                      std::string& error, int mode) {
    ::unlink(scratchPath.c_str());  // a leftover of an earlier failure: the name is ours
    OutputFile file;
    if (!file.Open(scratchPath, error)) {
        error = Printed(Tr("cannot write '%s': %s"), scratchPath.c_str(), error.c_str());
        return false;
    }
    if (mode >= 0) file.SetMode(mode);
    file.Write(bytes);
    file.Sync();
    bool ok = file.Close(error);
    if (!ok) error = Printed(Tr("cannot write '%s': %s"), scratchPath.c_str(), error.c_str());
    if (ok && std::rename(scratchPath.c_str(), path.c_str()) != 0) {
        error = Printed(Tr("cannot replace '%s': %s"), path.c_str(), std::strerror(errno));
        ok = false;
    }
    if (!ok) ::unlink(scratchPath.c_str());
    return ok;
}

std::FILE* OpenOutputStream(const std::string& path, std::string& error) {
    const int fd = OpenForWriting(path, error, true);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w");
    if (file == nullptr) {
        error = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

}  // namespace Platform
