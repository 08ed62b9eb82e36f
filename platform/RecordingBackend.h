#pragma once
// The recording backend (tests use platform/Recording.h to read and steer it).
#include <memory>

#include "platform/PlatformBackend.h"

namespace Platform::Recording {

std::unique_ptr<PlatformBackend> CreateBackend();

}  // namespace Platform::Recording
