#pragma once
// The recording machine behind BackendKind::Recording (tests read and steer it through
// platform/Recording.h), and the note the platform operations leave on it while it is in use.
#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/Backend.h"

namespace Platform::Recording {

std::unique_ptr<SystemBackend> CreateSystem();

// One call of an operation, with its arguments as Recording.h describes them.
void Note(const char* op, std::initializer_list<long long> ints, std::initializer_list<double> reals,
          std::string_view text);

}  // namespace Platform::Recording
