#pragma once
// Do-nothing backends that stand in before PlatformInit and after PlatformEnd, so that any
// platform call made outside a running platform is harmless.
#include "platform/Backend.h"

namespace Platform {

VideoBackend& NullVideo();
InputBackend& NullInput();
AudioBackend& NullAudio();

}  // namespace Platform
