/*
 * Sends printf-style lines to stderr through one writer: a shared flag, off at start, gates Line,
 * while the other entry points write whatever its value.
 */
#include "platform/PlatformLog.h"

#include <cstdio>

namespace Platform::Log {

namespace {

bool enabled = false;

// The 0 has the compiler check the format string alone, since it cannot see the arguments inside a
// va_list.
__attribute__((format(printf, 2, 0))) void Write(const char* prefix, const char* format, std::va_list args) {
    std::fputs(prefix, stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
}

}  // namespace

void SetEnabled(bool on) { enabled = on; }

bool Enabled() { return enabled; }

void Line(const char* format, ...) {
    if (!enabled) return;
    std::va_list args;
    va_start(args, format);
    Write("tinselwick: ", format, args);
    va_end(args);
}

void Always(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Write("tinselwick: ", format, args);
    va_end(args);
}

void AlwaysV(const char* format, std::va_list args) { Write("tinselwick: ", format, args); }

void Verbatim(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Write("", format, args);
    va_end(args);
}

}  // namespace Platform::Log
