#pragma once
// The recording backend's side facing Platform.cpp: the call log it appends to and the
// backends it creates. Tests use platform/Recording.h.
#include <memory>

#include "platform/Backend.h"
#include "platform/Recording.h"

namespace Platform::Recording {

void Record(Call call);
int Milliseconds();

std::unique_ptr<VideoBackend> CreateVideo();
std::unique_ptr<InputBackend> CreateInput();
std::unique_ptr<AudioBackend> CreateAudio();

}  // namespace Platform::Recording
