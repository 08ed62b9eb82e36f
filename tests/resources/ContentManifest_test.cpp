// content/manifest.def is the one list of the game's content. Its readers (the loader's tables,
// CMake for the content tools, the damaged-data script) must see the same rows in the same
// order, for the shipped list and for one with a picture added by a single row.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framework/resources/ResourceTables.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

const fs::path Shipped = fs::path(TW_SOURCE_DIR) / "content/manifest.def";
const fs::path ExtraPicture = fs::path(TW_SOURCE_DIR) / "tests/fixtures/manifest/extra-picture.def";

// The rows of one kind read as plain text: the first argument, or the second for LATE_SOUND.
Names RowsOf(const fs::path& manifest, const std::string& kind) {
    std::ifstream in(manifest);
    const std::regex row("^TW_" + kind + "\\(([A-Za-z0-9_-]+)(, *([A-Za-z0-9_-]+))?");
    Names names;
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, row)) names.push_back(kind == "LATE_SOUND" ? match[3] : match[1]);
    }
    return names;
}

Names Lines(const std::string& text) {
    Names lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 256> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) out += chunk.data();
    pclose(pipe);
    return out;
}

// What CMake (cmake/ContentManifest.cmake) reads, as the content tools' build does.
Names CmakeRows(const fs::path& manifest, const std::string& kind) {
    return Lines(Run("cmake -DKIND=" + kind + " -DMANIFEST='" + manifest.string() + "' -P '" TW_SOURCE_DIR
                     "/cmake/ContentManifest.cmake' 2>&1"));
}

// What the damaged-data script reads (its own sed line, taken from the script).
Names ScriptRows(const fs::path& manifest, const std::string& kind) {
    const std::string script = TW_SOURCE_DIR "/tests/scripts/hostile_resources.sh";
    return Lines(Run("bash -c 'eval \"$(grep \"^manifest_names()\" " + script + ")\"; manifest_names " + kind +
                     " \"" + manifest.string() + "\"' 2>&1"));
}

TEST(ContentManifest, LoaderTablesHoldTheRowsInTheirOrder) {
    Names pictures, sounds, music;
    for (const auto& row : Framework::Rc::EveryPicture) pictures.emplace_back(row.baseName);
    for (const auto& row : Framework::Rc::SoundEffectTable) sounds.emplace_back(row.baseName);
    for (const auto& row : Framework::Rc::MusicTable) music.emplace_back(row.baseName);
    EXPECT_EQ(pictures, RowsOf(Shipped, "PICTURE"));
    pictures.clear();
    for (const auto& row : Framework::Rc::ImageTable) pictures.emplace_back(row.baseName);
    EXPECT_EQ(sounds, RowsOf(Shipped, "SOUND"));
    EXPECT_EQ(music, RowsOf(Shipped, "MUSIC"));
    // The order the loading screen loads them in is part of every recording from program start
    // (pictures only later towns show are loaded with their games, not here).
    EXPECT_EQ(pictures, (Names{"background", "title", "snow", "mapchip", "player1", "player2", "bullet", "blast",
                               "person"}));
}

TEST(ContentManifest, EveryReaderSeesTheSameRows) {
    struct Case {
        const char* manifest;
        fs::path path;
    };
    const Case manifests[] = {{"shipped", Shipped}, {"one picture added", ExtraPicture}};
    for (const Case& c : manifests) {
        for (const char* kind : {"MUSIC", "SOUND", "LATE_SOUND", "PICTURE", "LEVEL", "DEMO", "TOWN"}) {
            SCOPED_TRACE(std::string(c.manifest) + " " + kind);
            const Names text = RowsOf(c.path, kind);
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(CmakeRows(c.path, kind), text);
            if (std::string(kind) == "MUSIC" || std::string(kind) == "SOUND" || std::string(kind) == "PICTURE") {
                EXPECT_EQ(ScriptRows(c.path, kind), text);
            }
        }
    }
}

TEST(ContentManifest, APictureIsAddedByOneRow) {
    Names added = RowsOf(Shipped, "PICTURE");
    added.push_back("holly");
    EXPECT_EQ(RowsOf(ExtraPicture, "PICTURE"), added);
    EXPECT_EQ(CmakeRows(ExtraPicture, "PICTURE"), added);
    EXPECT_EQ(ScriptRows(ExtraPicture, "PICTURE"), added);
    // Read as C++, the added row gives a table row with its cells, as the loader's table is built.
    struct Row {
        const char* name;
        int cells;
    };
#define TW_MUSIC(name)
#define TW_SOUND(name)
#define TW_LATE_SOUND(handle, name)
#define TW_LEVEL(name)
#define TW_DEMO(name)
#define TW_TOWN(number, level, tiles, backdrop)
#define TW_PICTURE(name, columns, rows, cellWidth, cellHeight) {#name, (columns) * (rows)},
    const Row rows[] = {
#include "fixtures/manifest/extra-picture.def"
    };
#undef TW_MUSIC
#undef TW_SOUND
#undef TW_LATE_SOUND
#undef TW_LEVEL
#undef TW_DEMO
#undef TW_TOWN
#undef TW_PICTURE
    ASSERT_EQ(std::size(rows), std::size(Framework::Rc::EveryPicture) + 1);
    EXPECT_STREQ(rows[std::size(rows) - 1].name, "holly");
    EXPECT_EQ(rows[std::size(rows) - 1].cells, 2);
    // Everything else is the shipped list, row for row.
    std::ifstream fixture(ExtraPicture), shipped(Shipped);
    Names fixtureRows, shippedRows;
    for (std::string line; std::getline(fixture, line);)
        if (line.rfind("TW_", 0) == 0 && line.find("holly") == std::string::npos) fixtureRows.push_back(line);
    for (std::string line; std::getline(shipped, line);)
        if (line.rfind("TW_", 0) == 0) shippedRows.push_back(line);
    EXPECT_EQ(fixtureRows, shippedRows);
}

TEST(ContentManifest, TheBuildMadeEveryFileItLists) {
    const fs::path resource = fs::path(TW_BINARY_DIR) / "Resource";
    struct Kind {
        const char* kind;
        const char* folder;
        const char* extension;
    };
    const Kind kinds[] = {{"MUSIC", "sound", ".mid"},   {"SOUND", "sound", ".wav"}, {"LATE_SOUND", "sound", ".wav"},
                          {"PICTURE", "image", ".bmp"}, {"LEVEL", "level", ".fmf"}, {"DEMO", "demo", ".txt"}};
    for (const Kind& k : kinds) {
        for (const std::string& name : RowsOf(Shipped, k.kind)) {
            EXPECT_TRUE(fs::is_regular_file(resource / k.folder / (name + k.extension))) << k.kind << " " << name;
        }
    }
}

}  // namespace
