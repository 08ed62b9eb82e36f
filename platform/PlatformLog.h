#pragma once
// The one channel for diagnostics on stderr. `Line` reports what only matters when asked for
// (failed loads and the like, while SetLogOutput(true) is in force), so stderr stays clean by
// default; `Always` reports what a user must see (a device that cannot start), `Verbatim` a line
// exactly as given (the text of an error box, a device's own complaint).
#include <cstdarg>

namespace Platform::Log {

void SetEnabled(bool enabled);
bool Enabled();
void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));    // when enabled, "tinselwick: " first
void Always(const char* format, ...) __attribute__((format(printf, 1, 2)));  // always, "tinselwick: " first
void Verbatim(const char* format, ...) __attribute__((format(printf, 1, 2)));
void AlwaysV(const char* format, std::va_list args) __attribute__((format(printf, 1, 0)));  // Always with the arguments in a list

}  // namespace Platform::Log
