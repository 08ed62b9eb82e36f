/*
 * Builds paths from the environment afresh on each call, and an empty string, the only sign of
 * failure, passes from the folder lookup through to the file lookup.
 */
#include "platform/UserConfig.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Platform {

std::string UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/tinselwick";  // relative ones are ignored
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/tinselwick";
    return std::string();
}

std::string UserConfigFile(const char* name) {
    const std::string folder = UserConfigFolder();
    if (folder.empty()) return folder;
    const std::string path = folder + "/" + name;
    std::error_code failed;
    // With the error_code a missing or unreadable path gives false here instead of throwing.
    return std::filesystem::is_regular_file(path, failed) ? path : std::string();
}

}  // namespace Platform
