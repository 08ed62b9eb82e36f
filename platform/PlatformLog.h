#pragma once
// The platform's diagnostics (failed loads and the like). Lines go to stderr only while
// SetLogOutput(true) is in force, so stderr stays clean by default.
namespace Platform::Log {

void SetEnabled(bool enabled);
bool Enabled();
void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));  // when enabled

}  // namespace Platform::Log
