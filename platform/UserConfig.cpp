/*
 * Works out where configuration files may lie and finds them by name. Folders come from the
 * environment in order of precedence: the player's own, the system's, then the data folder passed
 * in. An empty string stands for no folder or no file.
 */
#include "platform/UserConfig.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Platform {
namespace {

bool IsRegularFile(const std::string& path) {
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code failed;
    return std::filesystem::is_regular_file(path, failed);
}

}  // namespace

std::string UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/tinselwick";  // relative ones are ignored
    const char* home = std::getenv("HOME");
    // Also reached when XDG_CONFIG_HOME is empty or relative.
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/tinselwick";
    return std::string();
}

std::string UserConfigFile(const char* name) {
    const std::string folder = UserConfigFolder();
    if (folder.empty()) return folder;
    const std::string path = folder + "/" + name;
    return IsRegularFile(path) ? path : std::string();
}

std::vector<std::string> SystemConfigFolders() {
    std::vector<std::string> folders;
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    const std::string list = dirs != nullptr ? dirs : "";
    std::size_t start = 0;
    // An empty list takes one turn with an empty entry, which adds nothing. "/a/:b:/c" yields the
    // folders under "/a" and "/c".
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string entry = list.substr(start, end - start);
        while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
        if (!entry.empty() && entry[0] == '/') folders.push_back(entry + "/tinselwick");  // relative ones are ignored
        start = end + 1;
    }
    // Applies also when the variable is set but holds no absolute path.
    if (folders.empty()) folders.push_back("/etc/xdg/tinselwick");
    return folders;
}

std::vector<std::string> ConfigSearchFolders(bool withPlayerFolders, const std::string& dataFolder) {
    std::vector<std::string> folders;
    if (withPlayerFolders) {
        const std::string own = UserConfigFolder();
        if (!own.empty()) folders.push_back(own);
        for (std::string& folder : SystemConfigFolders()) folders.push_back(std::move(folder));
    }
    if (!dataFolder.empty()) folders.push_back(dataFolder);
    return folders;
}

std::string FindConfigFile(const char* name, bool withPlayerFolders, const std::string& dataFolder) {
    // The first folder holding the file wins; later ones are neither looked at nor merged.
    for (const std::string& folder : ConfigSearchFolders(withPlayerFolders, dataFolder)) {
        const std::string path = folder + "/" + name;
        if (IsRegularFile(path)) return path;
    }
    return std::string();
}

}  // namespace Platform
