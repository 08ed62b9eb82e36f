/* Fails chosen calls of the program it is preloaded into (LD_PRELOAD), for the tests of saving
 * under faults. TW_FAULT="CALL ERRNO TEXT [SKIP [COUNT]]": calls named CALL (open, read, write,
 * fsync, rename, fstat) on a file whose path contains TEXT fail with ERRNO (a number) after the
 * first SKIP such calls pass, COUNT times (default: every time). TW_SLOW="TEXT MICROSECONDS" makes
 * each of those calls on such a file wait first, so that a test can stop the program while it
 * writes. Calls on other files, and every call when neither is set, go through unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static void SlowDown(const char* path) {
    const char* spec = getenv("TW_SLOW");
    char text[256] = "";
    long microseconds = 0;
    if (spec == NULL || path == NULL || sscanf(spec, "%255s %ld", text, &microseconds) != 2) return;
    if (strstr(path, text) == NULL) return;
    const int saved = errno;
    usleep((useconds_t)microseconds);
    errno = saved;
}

static int Matches(const char* call, const char* path) {
    SlowDown(path);
    const char* spec = getenv("TW_FAULT");
    if (spec == NULL || path == NULL) return 0;
    char name[32] = "";
    char text[256] = "";
    int error = 0;
    long skip = 0;
    long count = -1;
    if (sscanf(spec, "%31s %d %255s %ld %ld", name, &error, text, &skip, &count) < 3) return 0;
    if (strcmp(name, call) != 0 || strstr(path, text) == NULL) return 0;
    static long seen = 0; /* calls that matched so far */
    const long index = seen++;
    if (index < skip || (count >= 0 && index >= skip + count)) return 0;
    errno = error;
    return 1;
}

static int PathOf(int fd, char* path, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const int saved = errno;
    const ssize_t length = readlink(link, path, size - 1);
    errno = saved;
    if (length < 0) return 0;
    path[length] = '\0';
    return 1;
}

static int FdMatches(const char* call, int fd) {
    if (getenv("TW_FAULT") == NULL && getenv("TW_SLOW") == NULL) return 0;
    char path[4096];
    return PathOf(fd, path, sizeof path) && Matches(call, path);
}

#define REAL(type, name, ...) ((type(*)(__VA_ARGS__))dlsym(RTLD_NEXT, name))

static int OpenWith(const char* which, const char* path, int flags, va_list rest) {
    const mode_t mode = (flags & O_CREAT) != 0 ? (mode_t)va_arg(rest, int) : 0;
    if (Matches("open", path)) return -1;
    return REAL(int, which, const char*, int, ...)(path, flags, mode);
}

int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int fd = OpenWith("open", path, flags, rest);
    va_end(rest);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int fd = OpenWith("open64", path, flags, rest);
    va_end(rest);
    return fd;
}

ssize_t read(int fd, void* buffer, size_t size) {
    if (FdMatches("read", fd)) return -1;
    return REAL(ssize_t, "read", int, void*, size_t)(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
    if (FdMatches("write", fd)) return -1;
    return REAL(ssize_t, "write", int, const void*, size_t)(fd, buffer, size);
}

int fsync(int fd) {
    if (FdMatches("fsync", fd)) return -1;
    return REAL(int, "fsync", int)(fd);
}

int fstat(int fd, struct stat* info) {
    if (FdMatches("fstat", fd)) return -1;
    return REAL(int, "fstat", int, struct stat*)(fd, info);
}

int fstat64(int fd, struct stat64* info) {
    if (FdMatches("fstat", fd)) return -1;
    return REAL(int, "fstat64", int, struct stat64*)(fd, info);
}

int rename(const char* from, const char* to) {
    if (Matches("rename", to)) return -1;
    return REAL(int, "rename", const char*, const char*)(from, to);
}
