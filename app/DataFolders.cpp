/*
 * Decides which folder the program reads its data from, checks it and makes it the working
 * directory. FindDataFolder either takes the one folder that was named, by option or environment
 * variable, or tries a list of places and keeps the first that holds the marker file. The
 * resulting DataSearch feeds the rest: NamedFolderHoldsData tests a named folder, EnterDataFolder
 * moves there, and DescribeSearch tells what was tried. AnchorScreenshotPaths has to run before
 * EnterDataFolder, since it resolves paths against the working directory.
 */
#include "app/DataFolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/resources/RcLoader.h"
#include "platform/Platform.h"
#include "platform/Translate.h"

// The install folders the build was configured for (set by the install rules).
#ifndef TINSELWICK_DATA_FROM_PROGRAM
#define TINSELWICK_DATA_FROM_PROGRAM ""
#endif
#ifndef TINSELWICK_INSTALLED_DATA
#define TINSELWICK_INSTALLED_DATA ""
#endif

namespace App {
namespace {

namespace fs = std::filesystem;

std::string Normalised(const fs::path& path) {
    // Works on the text alone, without looking at the disk, so links are not followed:
    // `/opt/game/../data/` becomes `/opt/data`. A lone `/` is kept.
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

void AddCandidate(std::vector<DataFolder>& list, const fs::path& path, const char* role) {
    // An empty or relative path is dropped; FindDataFolder relies on this when the working
    // directory cannot be read and it passes an empty one.
    if (path.empty() || !path.is_absolute()) return;
    const std::string text = Normalised(path);
    for (const DataFolder& folder : list) {
        if (folder.path == text) return;  // the same folder reached two ways is tried once
    }
    list.push_back(DataFolder{text, role});
}

}  // namespace

std::vector<DataFolder> DataFolderCandidates(const std::string& workingDirectory, const std::string& executablePath,
                                             const std::string& dataFromProgram, const std::string& installedData) {
    std::vector<DataFolder> list;
    // The order of these calls is the order of preference, as SearchDataFolders stops at the first
    // match.
    AddCandidate(list, workingDirectory, TrLater("working directory"));
    const fs::path programFolder = fs::path(executablePath).parent_path();
    if (!executablePath.empty() && programFolder.is_absolute()) {
        AddCandidate(list, programFolder, TrLater("program folder"));
        // A relative dataFromProgram is joined to the program's folder: `/usr/bin` and
        // `../share/x` give `/usr/share/x`.
        if (!dataFromProgram.empty()) AddCandidate(list, programFolder / dataFromProgram, TrLater("installed data"));
    }
    if (!installedData.empty()) AddCandidate(list, installedData, TrLater("installed data"));
    return list;
}

DataSearch SearchDataFolders(std::vector<DataFolder> candidates) {
    DataSearch search;
    search.candidates = std::move(candidates);
    for (std::size_t i = 0; i < search.candidates.size(); ++i) {
        std::error_code ignored;
        // This overload does not throw on a file system error, so a folder that cannot be read
        // counts as one without the file and the search goes on.
        if (fs::is_regular_file(fs::path(search.candidates[i].path) / DataMarkerFile, ignored)) {
            search.chosen = static_cast<int>(i);
            break;
        }
    }
    return search;
}

DataSearch NamedDataFolder(const std::string& folder, const std::string& workingDirectory, const char* role) {
    DataSearch search;
    fs::path path(folder);
    if (path.is_relative()) path = fs::path(workingDirectory) / path;
    search.candidates.push_back(DataFolder{Normalised(path), role});
    // Chosen without a look at the disk, so a mistyped name is not quietly replaced by another
    // folder; NamedFolderHoldsData does the checking.
    search.chosen = 0;
    search.named = true;
    return search;
}

bool NamedFolderHoldsData(const DataSearch& search, std::string& error) {
    if (!search.named || search.candidates.empty()) return true;
    const DataFolder& folder = search.candidates.front();
    const fs::path resource = fs::path(folder.path) / DataResourceFolder;
    std::error_code failed;
    const fs::file_status status = fs::status(folder.path, failed);
    std::string why;
    // Goes from the folder itself to what is inside it, so the message gives the first cause that
    // applies.
    if (!fs::exists(status)) {
        why = folder.path + " does not exist";
    } else if (!fs::is_directory(status)) {
        why = folder.path + " is not a folder";
    } else if (!fs::is_directory(resource, failed)) {
        why = "there is no folder " + resource.string();
    } else {
        return true;
    }
    error = std::string("the data folder ") + folder.role + " is not one: " + why + " (a data folder holds " +
            DataResourceFolder + "/; tried " + folder.path + " and " + resource.string() + ")";
    return false;
}

DataSearch FindDataFolder(const std::string& namedFolder) {
    std::error_code failed;
    const fs::path workingDirectory = fs::current_path(failed);
    const char* fromEnvironment = std::getenv("TINSELWICK_DATA_DIR");
    if (!namedFolder.empty()) {
        return NamedDataFolder(namedFolder, workingDirectory.string(), TrLater("named by --data-dir"));
    }
    // A variable set to nothing counts as not set.
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        return NamedDataFolder(fromEnvironment, workingDirectory.string(), TrLater("named by TINSELWICK_DATA_DIR"));
    }
    const char* program = Platform::ExecutablePath();
    return SearchDataFolders(DataFolderCandidates(failed ? std::string() : workingDirectory.string(),
                                                  program != nullptr ? program : "", TINSELWICK_DATA_FROM_PROGRAM,
                                                  TINSELWICK_INSTALLED_DATA));
}

void AnchorScreenshotPaths(Options& options) {
    for (ScreenshotRequest& request : options.screenshots) {
        std::error_code failed;
        const fs::path absolute = fs::absolute(request.path, failed);
        // On failure the path stays as it was given.
        if (!failed) request.path = absolute.string();
    }
}

bool EnterDataFolder(const DataSearch& search) {
    // With no folder chosen the program stays where it is, and that counts as success; false means
    // the chosen folder could not be entered.
    if (search.chosen < 0) return true;
    const fs::path target = search.candidates[static_cast<std::size_t>(search.chosen)].path;
    std::error_code failed;
    fs::current_path(target, failed);
    return !failed;
}

std::string DescribeSearch(const DataSearch& search) {
    std::string line = Printed(Tr("game data (%s) was looked for in"), DataMarkerFile);
    for (std::size_t i = 0; i < search.candidates.size(); ++i) {
        const DataFolder& folder = search.candidates[i];
        // The line goes on like this: `: /a (working directory), /b (program folder); used /b`.
        line += i == 0 ? ": " : ", ";
        line += folder.path + " (" + Tr(folder.role) + ")";
    }
    if (search.candidates.empty()) line += Tr(": no folder");
    if (search.chosen >= 0) {
        line += Printed(Tr("; used %s"), search.candidates[static_cast<std::size_t>(search.chosen)].path.c_str());
    } else {
        line += Tr("; none of them has one");
    }
    return line;
}

void ReportSearchAfterLoadError(const DataSearch& search, const Scene::SceneReport& finalScene) {
    // Only the loading scene reads files, and it is the scene that ends the program after a
    // missing one; any other ending leaves the loader untouched here.
    if (std::strcmp(finalScene.scene, "loading") != 0) return;
    // The scene alone does not prove a missing file: a frame limit, for one, can also end the run
    // while loading.
    if (!Framework::Rc::RcLoader::GetInstance().hasError) return;
    Platform::ReportProblem("%s", DescribeSearch(search).c_str());
}

}  // namespace App
