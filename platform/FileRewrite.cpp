/*
 * Edits a shared file as one cycle of reading, changing and replacing. RewriteFile follows
 * symbolic links to the real file, takes the lock, clears the scratch files of dead processes,
 * reads the text, lets the caller edit it and replaces the file whole. Except under Emscripten,
 * the lock is held until the function returns, so no other caller holding the same lock can write
 * between the read and the replacement.
 */
#include "platform/FileRewrite.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/FileBytes.h"
#include "platform/FileLock.h"
#include "platform/FileReplace.h"
#include "platform/OutputFile.h"
#include "platform/Translate.h"

namespace Platform {
namespace {

constexpr int MaxLinks = 16;  // as the system's own limit on links followed, near enough

// Gives "/" for "/a", "x" for "x/a" and "." for a bare "a", so the result can be opened as a
// folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

bool Dead(const std::string& digits) {
    // Nine digits at most keep the number within a 32-bit pid.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const long pid = std::strtol(digits.c_str(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) return false;
    // Signal 0 only probes. ESRCH alone means no such process; EPERM means it runs under another
    // user, so its file stays.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string FileBehindLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < MaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char target[4096];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length <= 0) return current;
        target[length] = '\0';
        // A relative target counts from the link's own folder: /a/b pointing to c/d leads to
        // /a/c/d.
        current = target[0] == '/' ? std::string(target) : FolderOf(current) + "/" + target;
    }
    return current;
}

void RemoveDeadScratchFiles(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".new-";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0 || !Dead(name.substr(prefix.size()))) continue;
        ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(dir);
}

bool RewriteFile(const std::string& path, const std::function<std::string()>& startText,
                 const std::function<bool(std::string&)>& edit, std::string& error) {
    const std::string target = FileBehindLinks(path);
    // The lock file is created beside path, which may lie in another folder than the target, and
    // opening it makes no folders.
    if (!MakeFolderOf(target, error) || !MakeFolderOf(path, error)) return false;
    // A page keeps such a file in its own memory, where no other copy reaches it: no lock there.
#ifndef __EMSCRIPTEN__
    FileLock lock(path + ".lock", RewriteLockWaitMs);
    if (!lock.Held()) {
        error = lock.Error();
        return false;
    }
#endif
    RemoveDeadScratchFiles(target);

    std::string text;
    int mode = -1;
    const FileRead read = ReadRegularFile(target.c_str(), text, kMaxSettingsFileBytes);
    // Saved at once, before building the message can change errno.
    const int why = errno;
    if (read == FileRead::Missing) {
        text = startText();
    } else if (read != FileRead::Ok) {
        const std::string reason = std::string(DescribeFileRead(read)) +
                                   (read == FileRead::Unreadable ? std::string(" (") + std::strerror(why) + ")" : "");
        error = Printed(Tr("%s %s; it is left as it is"), target.c_str(), reason.c_str());
        return false;
    } else {
        struct stat info {};
        if (::stat(target.c_str(), &info) != 0) {
            error = Printed(Tr("%s cannot be read (%s); it is left as it is"), target.c_str(), std::strerror(errno));
            return false;
        }
        // Replacing by rename needs no write permission on the old file, so it is checked here;
        // the mode bits matter for root, whom access lets through.
        if ((info.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
            error = Printed(Tr("%s is read-only; it is left as it is"), target.c_str());
            return false;
        }
        mode = static_cast<int>(info.st_mode & 07777);
    }
    const std::string before = text;
    if (!edit(text)) {
        error = Printed(Tr("%s is not text the game can change; it is left as it is"), target.c_str());
        return false;
    }
    // A missing file is written even when edit left the start text alone.
    if (read == FileRead::Ok && text == before) return true;
    return ReplaceFileWhole(target, target + ".new-" + std::to_string(::getpid()), text, error, mode);
}

}  // namespace Platform
