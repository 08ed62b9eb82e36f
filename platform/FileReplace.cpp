/*
 * Makes the folders a file needs, hands its new text to the overload that writes through a scratch
 * file, and renames an unwanted file out of the way under a free name.
 */
#include "platform/FileReplace.h"

#include "platform/OutputFile.h"
#include "platform/Translate.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace Platform {
namespace {

// A link counts even when its target is gone, because lstat looks at the name itself.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Each missing folder on the way, as the user's own (0700 like other configuration folders).
bool MakeFolders(const std::string& folder) {
    if (folder.empty() || Exists(folder)) return true;
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) return false;
    // EEXIST is success: another process may have made the folder since the check above.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

bool MakeFolderOf(const std::string& path, std::string& error) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (MakeFolders(folder)) return true;
    error = Printed(Tr("cannot make %s: %s"), folder.c_str(), std::strerror(errno));
    return false;
}

bool ReplaceFileWhole(const std::string& path, const std::string& text, std::string& error) {
    if (!MakeFolderOf(path, error)) return false;
    // The process id keeps two running copies from sharing a scratch file, and
    // RemoveDeadScratchFiles reads it back from the name.
    return ReplaceFileWhole(path, path + ".new-" + std::to_string(::getpid()), text, error);
}

std::string SetFileAside(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string stem = path + ".damaged-" + stamp;
    std::string aside = stem;
    // rename would replace an existing file, so a second move within the same second ends in -2,
    // the next in -3.
    for (int n = 2; Exists(aside); ++n) aside = stem + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return "";
    return aside;
}

}  // namespace Platform
