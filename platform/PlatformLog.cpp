#include "platform/PlatformLog.h"

#include <cstdarg>
#include <cstdio>

namespace Platform::Log {

namespace {
bool enabled = false;
}

void SetEnabled(bool on) { enabled = on; }

bool Enabled() { return enabled; }

void Line(const char* format, ...) {
    if (!enabled) return;
    std::va_list args;
    va_start(args, format);
    std::fputs("tinselwick: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
}

}  // namespace Platform::Log
