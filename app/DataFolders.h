#pragma once
// Where the game finds its Resource folder. Resources are read relative to the working
// directory, so the program moves into the first of these folders that holds a Resource
// folder, in this order:
//   1. the working directory (as the game has always done)
//   2. the program's own folder (a build tree, or an unpacked archive)
//   3. the data folder relative to the program (PROGRAM/../share/tinselwick): an installed
//      tree that was moved elsewhere, or a package staged under DESTDIR, finds its own data
//   4. the data folder fixed at build time (PREFIX/share/tinselwick)
// When none holds one, the game stays where it is and the loading screen names the first
// file it cannot open.
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "scenes/SceneReport.h"

namespace App {

struct DataFolder {
    std::string path;  // absolute and normalised
    const char* role;  // "working directory", "program folder", "installed data"
};

struct DataSearch {
    std::vector<DataFolder> candidates;  // in the order they are tried, no folder twice
    int chosen = -1;                     // index of the folder used; -1 when none had data
};

// The folders to try, in order. `executablePath` may be empty (then only the working
// directory and the build-time folder are tried); `dataFromProgram` is relative to the
// program's folder and `installedData` absolute; either may be empty to leave it out.
std::vector<DataFolder> DataFolderCandidates(const std::string& workingDirectory, const std::string& executablePath,
                                             const std::string& dataFromProgram, const std::string& installedData);

// Looks through the candidates; `chosen` is the first whose Resource is a folder.
DataSearch SearchDataFolders(std::vector<DataFolder> candidates);

// The search for this program: its working directory, its path and the install folders it
// was built for.
DataSearch FindDataFolder();

// Screenshots are written while the game runs, after the move into the data folder: their
// relative paths are anchored to the folder the program was started in first.
void AnchorScreenshotPaths(Options& options);

// Makes the chosen folder the working directory (nothing to do when it already is or when no
// folder had data). False when the move failed.
bool EnterDataFolder(const DataSearch& search);

// One line naming every folder that was searched and the one used.
std::string DescribeSearch(const DataSearch& search);

// After the run: when the loading screen stopped at a missing file, says on stderr where the
// game looked for its data (the message box itself names only the file).
void ReportSearchAfterLoadError(const DataSearch& search, const Scene::SceneReport& finalScene);

}  // namespace App
