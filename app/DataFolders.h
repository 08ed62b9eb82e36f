#pragma once
// Where the game finds its data. Resources are read relative to the working directory, so the
// program moves into the data folder: the one named by --data-dir or TINSELWICK_DATA_DIR, or
// else the first of these folders whose data is there (recognised by the level file
// Resource/level/01.fmf), in this order:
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
    bool named = false;                  // the one folder named by --data-dir or TINSELWICK_DATA_DIR
};

// The folders to try, in order. `executablePath` may be empty (then only the working
// directory and the build-time folder are tried); `dataFromProgram` is relative to the
// program's folder and `installedData` absolute; either may be empty to leave it out.
std::vector<DataFolder> DataFolderCandidates(const std::string& workingDirectory, const std::string& executablePath,
                                             const std::string& dataFromProgram, const std::string& installedData);

// The file whose presence marks a data folder, relative to it.
inline constexpr const char* DataMarkerFile = "Resource/level/01.fmf";

// Looks through the candidates; `chosen` is the first that holds DataMarkerFile as a file.
DataSearch SearchDataFolders(std::vector<DataFolder> candidates);

// A folder the user named: it is used whatever its Resource folder holds, so that a missing file
// is reported with its path there. A relative `folder` is taken from `workingDirectory`.
DataSearch NamedDataFolder(const std::string& folder, const std::string& workingDirectory, const char* role);

// The search for this program: the folder named by `namedFolder` (--data-dir) or by
// TINSELWICK_DATA_DIR when either is given, else its working directory, its path and the
// install folders it was built for.
DataSearch FindDataFolder(const std::string& namedFolder);

// The Resource folder a data folder holds.
inline constexpr const char* DataResourceFolder = "Resource";

// A named folder must be a folder holding a Resource folder: otherwise false, with `error`
// naming the paths that were tried (the game would only play the data of some other folder or
// stop at its first file). A search that named no folder always passes.
bool NamedFolderHoldsData(const DataSearch& search, std::string& error);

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
