// Where the program looks for its data (recognised by its level file), and what it says when a
// file is missing.
// The lookup lives with the entry point in app/, outside the game library, so it is compiled
// into this test directly.
#include "app/DataFolders.cpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/resources/RcLoader.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;
using App::DataFolder;
using App::DataFolderCandidates;
using App::DataSearch;
using App::SearchDataFolders;

// Reduces the candidates to their paths, in order, so that a whole list can be compared at once
// without the roles.
std::vector<std::string> Paths(const std::vector<DataFolder>& folders) {
    std::vector<std::string> paths;
    for (const DataFolder& folder : folders) paths.push_back(folder.path);
    return paths;
}

// The inputs of one lookup and the folders expected from it. dataFromProgram is taken relative to
// the folder of executable, installedData stands by itself, and an empty string means that the
// piece is unknown or not configured.
struct CandidateCase {
    const char* name;
    const char* workingDirectory;
    const char* executable;
    const char* dataFromProgram;
    const char* installedData;
    std::vector<std::string> expected;
};

TEST(DataFolderCandidates, TriedInTheDocumentedOrderEachFolderOnce) {
    // Paths are tidied before duplicates are dropped: "/usr/bin" with "../share/tinselwick"
    // becomes "/usr/share/tinselwick", the same as the build-time folder, so the first row lists
    // it once. Likewise "/build/" loses its slash and then equals the program folder. Without an
    // absolute program path, both the program folder and the data folder relative to it fall away.
    // The folders need not exist, as only their names are worked on here.
    const CandidateCase cases[] = {
        {"installed program run from home", "/home/ann", "/usr/bin/tinselwick", "../share/tinselwick",
         "/usr/share/tinselwick", {"/home/ann", "/usr/bin", "/usr/share/tinselwick"}},
        {"moved tree: relative data comes before the build-time folder", "/tmp", "/opt/tw/bin/tinselwick",
         "../share/tinselwick", "/usr/local/share/tinselwick",
         {"/tmp", "/opt/tw/bin", "/opt/tw/share/tinselwick", "/usr/local/share/tinselwick"}},
        {"started in its own folder", "/build/", "/build/tinselwick", "../share/tinselwick",
         "/usr/local/share/tinselwick", {"/build", "/share/tinselwick", "/usr/local/share/tinselwick"}},
        {"program path unknown", "/work", "", "../share/tinselwick", "/usr/share/tinselwick",
         {"/work", "/usr/share/tinselwick"}},
        {"no install folders configured", "/work", "/build/tinselwick", "", "", {"/work", "/build"}},
        {"working directory unknown", "", "/usr/games/tinselwick", "../share/tinselwick", "",
         {"/usr/games", "/usr/share/tinselwick"}},
        {"relative program path is not trusted", "/work", "tinselwick", "../share/tinselwick", "",
         {"/work"}},
    };
    for (const CandidateCase& c : cases) {
        const std::vector<DataFolder> folders =
            DataFolderCandidates(c.workingDirectory, c.executable, c.dataFromProgram, c.installedData);
        EXPECT_EQ(Paths(folders), c.expected) << c.name;
    }
}

TEST(DataFolderCandidates, EachFolderSaysWhyItIsTried) {
    const std::vector<DataFolder> folders =
        DataFolderCandidates("/home/ann", "/opt/tw/bin/tinselwick", "../share/tinselwick", "/usr/share/tinselwick");
    // The checks below index four entries, so a shorter list has to stop the test here.
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_STREQ(folders[0].role, "working directory");
    EXPECT_STREQ(folders[1].role, "program folder");
    // The folder found relative to the program and the one fixed at build time share this role;
    // only their paths tell them apart.
    EXPECT_STREQ(folders[2].role, "installed data");
    EXPECT_STREQ(folders[3].role, "installed data");
}

// A scratch tree of folders, some with the game's data, removed afterwards.
class DataTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's, so tests running at the same time in separate
        // processes do not use each other's tree.
        root = fs::temp_directory_path() /
               ("tinselwick-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left, since a stray level file would
        // change which folder is chosen.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        // With an error code the removal does not throw for a file system error, so a failed
        // clean-up does not turn into a failed test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // A folder; with data, it holds the level file the game recognises its data by.
    std::string Folder(const std::string& name, bool withData) {
        const fs::path path = root / name;
        // An existing folder is accepted, so a test can call this again for the same name with
        // data and thereby add the level file later.
        fs::create_directories(path);
        if (withData) {
            // Opening a stream for writing creates no folders, so the level folder has to exist
            // before the file is written.
            fs::create_directories(path / "Resource" / "level");
            std::ofstream(path / App::DataMarkerFile) << "FMF_";
        }
        return path.string();
    }
    // Wraps paths as candidates in the given order. The index in DataSearch::chosen counts in this
    // list; the role is only a filler.
    std::vector<DataFolder> List(const std::vector<std::string>& paths) {
        std::vector<DataFolder> list;
        for (const std::string& path : paths) list.push_back(DataFolder{path, "test"});
        return list;
    }
    // Top of this test's scratch tree; the folders made by Folder lie below it.
    fs::path root;
};

TEST_F(DataTree, TheFirstFolderWithTheLevelFileIsChosen) {
    const std::string cwd = Folder("cwd", false);
    const std::string program = Folder("bin", false);
    const std::string relative = Folder("share/tinselwick", true);
    const std::string fixed = Folder("usr/share/tinselwick", true);
    // Two folders hold data, at 2 and 3, and the earlier one wins. Once the working directory has
    // the level file as well, the answer moves to 0.
    EXPECT_EQ(SearchDataFolders(List({cwd, program, relative, fixed})).chosen, 2);
    Folder("cwd", true);
    EXPECT_EQ(SearchDataFolders(List({cwd, program, relative, fixed})).chosen, 0);
}

// Only the level file marks data: a Resource folder of something else, a file called Resource,
// or a folder where the level file should be do not.
TEST_F(DataTree, OnlyTheLevelFileMarksAFolderAsData) {
    const std::string plain = Folder("plain", false);
    std::ofstream(fs::path(plain) / "Resource") << "not a folder";
    const std::string otherResource = Folder("other", false);
    fs::create_directories(fs::path(otherResource) / "Resource" / "image");
    const std::string levelFolder = Folder("levelfolder", false);
    // Makes a folder with the level file's own name, so a check for mere existence would wrongly
    // accept it.
    fs::create_directories(fs::path(levelFolder) / App::DataMarkerFile);
    const std::string real = Folder("real", true);
    // The three misleading folders come first, so any one of them being accepted would give an
    // index below 3.
    EXPECT_EQ(SearchDataFolders(List({plain, otherResource, levelFolder, real})).chosen, 3);
    EXPECT_EQ(SearchDataFolders(List({plain, otherResource, levelFolder})).chosen, -1);
}

// --data-dir and TINSELWICK_DATA_DIR name the folder: it alone is used, with or without data
// (the loading screen then names the missing files there), relative names from the start folder.
TEST_F(DataTree, ANamedFolderIsUsedAsItIs) {
    // An absolute name ignores the start folder given as the second argument.
    const DataSearch withData = App::NamedDataFolder(Folder("data", true), "/elsewhere", "named by --data-dir");
    ASSERT_EQ(withData.candidates.size(), 1u);
    EXPECT_EQ(withData.chosen, 0);
    EXPECT_EQ(withData.candidates[0].path, (root / "data").string());
    EXPECT_STREQ(withData.candidates[0].role, "named by --data-dir");

    // The name is joined to the start folder and loses its trailing slash. It is chosen, index 0,
    // without the folder having to exist.
    const DataSearch relative = App::NamedDataFolder("games/tw/", "/home/ann", "named by TINSELWICK_DATA_DIR");
    EXPECT_EQ(relative.candidates[0].path, "/home/ann/games/tw");
    EXPECT_EQ(relative.chosen, 0);
}

TEST_F(DataTree, TheOptionWinsOverTheEnvironmentWhichWinsOverTheSearch) {
    // The option's folder has no data while the environment's does, so the option can win only by
    // rank and not by what the folders contain.
    const std::string fromOption = Folder("option", false);
    const std::string fromEnvironment = Folder("environment", true);
    const char* saved = std::getenv("TINSELWICK_DATA_DIR");
    // Copied because the pointer from getenv may no longer be valid after setenv. Later on, saved
    // itself is only compared with null, to tell an unset variable from an empty one.
    const std::string savedValue = saved != nullptr ? saved : "";
    setenv("TINSELWICK_DATA_DIR", fromEnvironment.c_str(), 1);
    // All three lookups are done and the variable is put back before anything is checked, so a
    // failing check that leaves the test early cannot pass the changed environment on to later
    // tests.
    const DataSearch byOption = App::FindDataFolder(fromOption);
    const DataSearch byEnvironment = App::FindDataFolder("");
    setenv("TINSELWICK_DATA_DIR", "", 1);  // empty: as if unset
    const DataSearch searched = App::FindDataFolder("");
    if (saved != nullptr) {
        setenv("TINSELWICK_DATA_DIR", savedValue.c_str(), 1);
    } else {
        unsetenv("TINSELWICK_DATA_DIR");
    }
    EXPECT_EQ(byOption.candidates.at(0).path, fromOption);
    EXPECT_EQ(byOption.candidates.size(), 1u);
    EXPECT_EQ(byEnvironment.candidates.at(0).path, fromEnvironment);
    EXPECT_STREQ(byEnvironment.candidates.at(0).role, "named by TINSELWICK_DATA_DIR");
    ASSERT_FALSE(searched.candidates.empty());  // the working directory, the program folder, ...
    EXPECT_STREQ(searched.candidates.at(0).role, "working directory");
    for (const DataFolder& folder : searched.candidates) EXPECT_NE(folder.path, fromEnvironment);
}

TEST_F(DataTree, NoFolderWithDataChoosesNoneAndStaysPut) {
    const DataSearch search = SearchDataFolders(List({Folder("a", false), Folder("b", false)}));
    EXPECT_EQ(search.chosen, -1);
    const fs::path before = fs::current_path();
    // Having no folder to enter counts as success: the working directory stays, and the program
    // can go on to report the missing files itself.
    EXPECT_TRUE(App::EnterDataFolder(search));
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(DataTree, EnteringTheChosenFolderMakesItTheWorkingDirectory) {
    // The working directory belongs to the whole process. It is restored at the end so that later
    // tests start from the same place and TearDown does not delete the folder the process stands
    // in.
    const fs::path before = fs::current_path();
    const DataSearch search = SearchDataFolders(List({Folder("a", false), Folder("data", true)}));
    ASSERT_EQ(search.chosen, 1);
    EXPECT_TRUE(App::EnterDataFolder(search));
    // Asks whether both name the same folder, not whether the text matches, because the temporary
    // folder may be reached through a symbolic link.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), root / "data"));
    fs::current_path(before);
}

TEST_F(DataTree, AFolderThatVanishedCannotBeEntered) {
    DataSearch search = SearchDataFolders(List({Folder("data", true)}));
    ASSERT_EQ(search.chosen, 0);
    // Removed between search and entry: the result still says 0, so EnterDataFolder has to notice
    // for itself, return false and leave the working directory alone.
    fs::remove_all(root / "data");
    const fs::path before = fs::current_path();
    EXPECT_FALSE(App::EnterDataFolder(search));
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(DataTree, ScreenshotPathsKeepPointingWhereTheProgramWasStarted) {
    const fs::path before = fs::current_path();
    // Stands in for the folder the program was started from. Relative names are anchored to the
    // working directory of the moment, so AnchorScreenshotPaths has to run before the data folder
    // is entered.
    fs::current_path(Folder("start", false));
    App::Options options;
    // Each entry is a frame number and a path: a bare name, a name with a subfolder and an
    // absolute path, which must come through unchanged.
    options.screenshots = {{10, "shot.png"}, {20, "out/two.png"}, {30, "/abs/three.png"}};
    App::AnchorScreenshotPaths(options);
    fs::current_path(before);
    EXPECT_EQ(options.screenshots[0].path, (root / "start" / "shot.png").string());
    EXPECT_EQ(options.screenshots[1].path, (root / "start" / "out/two.png").string());
    EXPECT_EQ(options.screenshots[2].path, "/abs/three.png");
    EXPECT_EQ(options.screenshots[1].frame, 20);
}

TEST(DescribeSearch, NamesEveryFolderInOrderAndTheOneUsed) {
    DataSearch search;
    search.candidates = {{"/home/ann", "working directory"},
                         {"/usr/bin", "program folder"},
                         {"/usr/share/tinselwick", "installed data"}};
    // An index into candidates: 2 makes the text end with the third path, and -1 with the words
    // that none has the file.
    search.chosen = 2;
    EXPECT_EQ(App::DescribeSearch(search),
              "game data (Resource/level/01.fmf) was looked for in: /home/ann (working directory), /usr/bin (program "
              "folder), /usr/share/tinselwick (installed data); used /usr/share/tinselwick");
    search.chosen = -1;
    EXPECT_EQ(App::DescribeSearch(search),
              "game data (Resource/level/01.fmf) was looked for in: /home/ann (working directory), /usr/bin (program "
              "folder), /usr/share/tinselwick (installed data); none of them has one");
}

// The extra stderr line appears only when the loading scene ended the program on a missing
// file; the message box text itself is the loading scene's and is not touched here.
TEST(ReportSearchAfterLoadError, OnlyAfterTheLoadingSceneFailed) {
    Platform::UseBackend(Platform::BackendKind::Recording);
    ASSERT_EQ(Platform::PlatformInit(), 0);
    // The loader is one object shared by the whole program, so hasError is put back to false at
    // the end for the tests that follow.
    Framework::Rc::RcLoader& loader = Framework::Rc::RcLoader::GetInstance();
    DataSearch search;
    search.candidates = {{"/data", "working directory"}};
    search.chosen = 0;

    struct Case {
        const char* scene;
        bool hasError;
        bool expectLine;
    };
    // The line needs both conditions, the loading scene as the last one and an error in the
    // loader. Each of the other rows lacks one of them and must print nothing.
    const Case cases[] = {
        {"loading", true, true},
        {"loading", false, false},  // e.g. --frames ended the run while loading
        {"title", true, false},
        {"none", true, false},
    };
    for (const Case& c : cases) {
        loader.hasError = c.hasError;
        Scene::SceneReport report;
        report.scene = c.scene;
        ::testing::internal::CaptureStderr();
        App::ReportSearchAfterLoadError(search, report);
        // Ends the capture begun in this same round, so each row sees only its own output.
        const std::string output = ::testing::internal::GetCapturedStderr();
        if (c.expectLine) {
            EXPECT_EQ(output, "tinselwick: " + App::DescribeSearch(search) + "\n") << c.scene;
        } else {
            EXPECT_EQ(output, "") << c.scene << " error " << c.hasError;
        }
    }
    loader.hasError = false;
    Platform::PlatformEnd();
}

}  // namespace
