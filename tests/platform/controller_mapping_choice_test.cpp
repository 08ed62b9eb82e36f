// Choosing the lines of a controller mapping file before SDL is given them: this system's lines
// only, one per GUID (the last wins), comments and blank lines passed over, the count capped.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ControllerMappings.h"

namespace {

using Platform::ChooseControllerMappings;

// These tests hand the mapping chooser whole texts and compare what it keeps, in order, with the
// lines expected. A table of short texts covers selection, trimming and repeated GUIDs, and each
// row also requires that nothing is counted as left out. A generated text then overruns the cap,
// to show which lines stay and that a GUID already kept can still be replaced.
struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> lines;
};

TEST(ControllerMappingChoice, KeepsThisSystemsLinesOncePerGuid) {
    const Case cases[] = {
        {"one line", "0300aa,Pad,a:b0,platform:Linux,\n", {"0300aa,Pad,a:b0,platform:Linux,"}},
        {"the platform compared without case, CRLF and spaces trimmed", "  0300aa,Pad,a:b0,platform:linux,\r\n",
         {"0300aa,Pad,a:b0,platform:linux,"}},
        {"the last line of a GUID wins, in the first one's place",
         "0300aa,Old,a:b0,platform:Linux,\n0300bb,Other,a:b1,platform:Linux,\n0300aa,New,a:b2,platform:Linux,\n",
         {"0300aa,New,a:b2,platform:Linux,", "0300bb,Other,a:b1,platform:Linux,"}},
        {"other systems, no platform field, comments and blank lines passed over",
         "# comment\n\n0300aa,Win,a:b0,platform:Windows,\n0300bb,None,a:b0,\n0300cc,Linuxish,a:b0,platform:Linux2,\n"
         "0300dd,Pad,a:b0,platform:Linux",
         {"0300dd,Pad,a:b0,platform:Linux"}},
        {"a line without a comma or with an empty GUID", "no mapping here platform:Linux\n,Pad,platform:Linux,\n", {}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        const Platform::ControllerMappings chosen = ChooseControllerMappings(c.text, "Linux");
        EXPECT_EQ(chosen.lines, c.lines) << c.what;
        // Lines passed over or replaced by a later one do not count here: leftOut is for lines the
        // cap turned away.
        EXPECT_EQ(chosen.leftOut, 0u) << c.what;
    }
}

TEST(ControllerMappingChoice, StopsAtTheCapButStillReplacesKnownGuids) {
    std::string text;
    char line[96];
    const std::size_t extra = 25;
    // Each GUID is "03" and 30 hex digits of i, so all differ and the last 25 find the list full.
    for (std::size_t i = 0; i < Platform::kMaxControllerMappings + extra; ++i) {
        std::snprintf(line, sizeof line, "03%030zx,Pad %zu,a:b0,platform:Linux,\n", i, i);
        text += line;
    }
    // This replaces a kept line instead of adding one, so leftOut stays at 25.
    text += "03" + std::string(30, '0') + ",Replaced,a:b1,platform:Linux,\n";  // GUID 0 again, past the cap
    const Platform::ControllerMappings chosen = ChooseControllerMappings(text, "Linux");
    ASSERT_EQ(chosen.lines.size(), Platform::kMaxControllerMappings);
    EXPECT_EQ(chosen.leftOut, extra);
    EXPECT_EQ(chosen.lines.front(), "03" + std::string(30, '0') + ",Replaced,a:b1,platform:Linux,");
    // The first lines up to the cap are kept, so the last has index cap - 1; the comma makes the
    // whole GUID count.
    std::snprintf(line, sizeof line, "03%030zx,", Platform::kMaxControllerMappings - 1);
    EXPECT_EQ(chosen.lines.back().rfind(line, 0), 0u) << chosen.lines.back();
}

}  // namespace
