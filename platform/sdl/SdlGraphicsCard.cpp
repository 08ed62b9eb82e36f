/*
 * Looks for a usable graphics card through device files alone, without starting OpenGL: a request
 * for software rendering settles the answer first, then the folders are scanned in order until one
 * node grants access.
 */
#include "platform/sdl/SdlGraphicsCard.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace Platform {
namespace {

// Device nodes through which a GPU draws: DRM's cards and render nodes, NVIDIA's own.
bool IsGraphicsDeviceName(const char* name) {
    // A digit must follow the prefix: "card0" and "nvidia0" match, "nvidiactl" and plain "card" do
    // not.
    for (const char* prefix : {"renderD", "card", "nvidia"}) {
        const std::size_t length = std::strlen(prefix);
        if (std::strncmp(name, prefix, length) == 0 && name[length] >= '0' && name[length] <= '9') return true;
    }
    return false;
}

bool FolderHoldsGraphicsDevice(const std::string& folder) {
    DIR* directory = opendir(folder.c_str());
    // A folder that is missing or cannot be listed counts as holding no device.
    if (directory == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(directory)) {
        if (!IsGraphicsDeviceName(entry->d_name)) continue;
        const std::string path = folder + "/" + entry->d_name;
        // A node this user may not both read and write is passed over, and the scan goes on.
        if (access(path.c_str(), R_OK | W_OK) == 0) {
            found = true;
            break;
        }
    }
    closedir(directory);
    return found;
}

}  // namespace

bool GraphicsCardAmong(const std::vector<std::string>& deviceFolders, const char* alwaysSoftware) {
    // Mesa's switch: any value but "0" or "false" asks for its software rasteriser.
    if (alwaysSoftware != nullptr && std::strcmp(alwaysSoftware, "0") != 0 && std::strcmp(alwaysSoftware, "false") != 0) {
        return false;
    }
    for (const std::string& folder : deviceFolders) {
        if (FolderHoldsGraphicsDevice(folder)) return true;
    }
    return false;
}

bool GraphicsCardReachable() {
    // Scans do not descend into subfolders, so /dev/dri has to be named beside /dev.
    return GraphicsCardAmong({"/dev/dri", "/dev"}, std::getenv("LIBGL_ALWAYS_SOFTWARE"));
}

}  // namespace Platform
