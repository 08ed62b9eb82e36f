// Changing one value in a settings file's text: that value and nothing else, and the reader
// then finds it.
#include <gtest/gtest.h>

#include <string>

#include "framework/Settings.h"
#include "framework/SettingsEdit.h"

namespace {

// One edit: `before` is the whole file's text, `after` the whole text expected back, so a change
// to any other byte, a line ending included, fails the case.
struct EditCase {
    const char* name;
    const char* before;
    const char* section;
    // A key already in the file keeps the file's spelling (`bgmvolume`); one that has to be added
    // is written as spelled here.
    const char* key;
    int value;
    const char* after;
};

// Blanks are treated differently on each side of a value. In "  bgmvolume = 12 \r\n" the indent
// and the blank before '=' stay, but those around 12 go with it, giving "  bgmvolume =0\r\n";
// blanks that lead up to a trailing comment stay.
const EditCase kEdits[] = {
    {"a value replaced in place, comments and other keys kept",
     "; mine\n[Sound]\nSe=1\nBgmVolume=255\nMyKey=7\n", "Sound", "BgmVolume", 240,
     "; mine\n[Sound]\nSe=1\nBgmVolume=240\nMyKey=7\n"},
    {"names without regard to case, blanks kept, a carriage return kept",
     "[sound]\r\n  bgmvolume = 12 \r\n", "Sound", "BgmVolume", 0, "[sound]\r\n  bgmvolume =0\r\n"},
    {"a missing key added at the end of its section, before the next",
     "[Sound]\nSe=1\n\n[Draw]\nHalfDraw=1\n", "Sound", "SeVolume", 90,
     "[Sound]\nSe=1\nSeVolume=90\n\n[Draw]\nHalfDraw=1\n"},
    {"a missing section added at the end, a last line without newline finished",
     "[Draw]\nHalfDraw=1", "Window", "FullScreen", 1, "[Draw]\nHalfDraw=1\n[Window]\nFullScreen=1\n"},
    {"only the first section of the name, as the reader takes it",
     "[Sound]\nSe=1\n[Sound]\nBgmVolume=3\n", "Sound", "BgmVolume", 60,
     "[Sound]\nSe=1\nBgmVolume=60\n[Sound]\nBgmVolume=3\n"},
    {"a commented-out key is left alone", "[Sound]\n;BgmVolume=5\n", "Sound", "BgmVolume", 45,
     "[Sound]\n;BgmVolume=5\nBgmVolume=45\n"},
    {"an empty file", "", "Draw", "Scanner", 0, "[Draw]\nScanner=0\n"},
    {"the section as the file's last line", "[Draw]", "Draw", "Scanner", 1, "[Draw]\nScanner=1\n"},
    {"a comment after the value kept, its blanks too", "[Sound]\nBgmVolume=200   ; quieter\r\n", "Sound",
     "BgmVolume", 135, "[Sound]\nBgmVolume=135   ; quieter\r\n"},
    {"a ';' with no blank before it is part of the value", "[Sound]\nBgmVolume=200;x\n", "Sound", "BgmVolume", 9,
     "[Sound]\nBgmVolume=9\n"},
    {"a value that is only a comment is replaced whole", "[Sound]\nBgmVolume= ; none\n", "Sound", "BgmVolume", 7,
     "[Sound]\nBgmVolume=7\n"},
};

TEST(SettingsEdit, ChangesOneValueAndKeepsTheRest) {
    for (const EditCase& c : kEdits) {
        const std::string after = Framework::SetSettingInText(c.before, c.section, c.key, c.value);
        EXPECT_EQ(after, c.after) << c.name;
        // Reading the result back ties the editor to the reader's own rules. The fallback of -1 is
        // no case's value, so a key the reader cannot find fails here.
        EXPECT_EQ(Framework::SettingsFile::FromText(after).GetInt(c.section, c.key, -1), c.value) << c.name;
    }
}

TEST(SettingsEdit, BinaryTextIsDamaged) {
    EXPECT_FALSE(Framework::SettingsTextIsDamaged("[Sound]\nSe=1\n; caf\xC3\xA9\n"));
    EXPECT_FALSE(Framework::SettingsTextIsDamaged(""));
    // The length is given because the literal holds a NUL: 12 characters of ordinary text, then
    // the bytes 0 and 1. Without it the string would stop at the NUL and hold only the ordinary
    // text.
    EXPECT_TRUE(Framework::SettingsTextIsDamaged(std::string("[Sound]\nSe=1\0\1", 14)));
}

}  // namespace
