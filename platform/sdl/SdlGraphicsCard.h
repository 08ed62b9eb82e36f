#pragma once
// Whether this program could reach a graphics card: a device node of the kernel's graphics
// drivers (or NVIDIA's own) it may open, and no request for software OpenGL. Without one,
// OpenGL can only be emulated on the processor.
#include <string>
#include <vector>

namespace Platform {

// The answer for these device folders and this value of LIBGL_ALWAYS_SOFTWARE (null: unset).
bool GraphicsCardAmong(const std::vector<std::string>& deviceFolders, const char* alwaysSoftware);

// The answer for this machine: /dev/dri and /dev, and the environment.
bool GraphicsCardReachable();

}  // namespace Platform
