// The town table read from the manifest, and which pictures wait for their town's game.
#include <gtest/gtest.h>

#include <string>

#include "framework/Towns.h"
#include "framework/resources/ResourceTables.h"
#include "framework/resources/Resources.h"

namespace {

TEST(Towns, TownOneIsTheOriginalLevelWithTheOriginalPictures) {
    // Stops here on an empty table, since the checks below need a first row to look at.
    ASSERT_GE(Framework::TownCount(), 1);
    const Framework::Town& first = Framework::TownOf(1);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(std::string(first.levelPath), "Resource/level/01.fmf");
    EXPECT_EQ(first.tiles, Framework::Rc::mapchip);
    EXPECT_EQ(first.backdrop, Framework::Rc::background);
    EXPECT_EQ(std::string(Framework::TownLevelPath(1)), "Resource/level/01.fmf");
}

TEST(Towns, EveryTownIsNumberedInOrderAndOthersAreTownOne) {
    for (int n = 1; n <= Framework::TownCount(); ++n) {
        EXPECT_TRUE(Framework::IsTown(n));
        EXPECT_EQ(Framework::TownOf(n).number, n);
    }
    // Zero, a negative number, one past the last town and a huge number are no towns, yet TownOf
    // still gives a usable entry, town one's.
    for (int n : {0, -1, Framework::TownCount() + 1, 1 << 30}) {
        EXPECT_FALSE(Framework::IsTown(n)) << n;
        EXPECT_EQ(Framework::TownOf(n).number, 1) << n;
    }
}

TEST(Towns, TheLoadingScreenLoadsEveryPictureButThoseOnlyLaterTownsShow) {
    // Town 1's pictures and pictures no town names load with the loading screen.
    for (const char* name : {"mapchip", "background", "title", "person"}) {
        EXPECT_FALSE(Framework::Rc::LoadsWithItsTown(name)) << name;
    }
    int waiting = 0;
    for (const Framework::Rc::ImageEntry& row : Framework::Rc::EveryPicture) {
        bool inTable = false;
        // A picture counts as loaded when some row of ImageTable has the same output; names are
        // not compared.
        for (const Framework::Rc::ImageEntry& loaded : Framework::Rc::ImageTable) inTable |= loaded.output == row.output;
        // Two bools that differ mean exactly one holds: the picture is in the loading screen's
        // table or it waits for its town, never both and never neither.
        EXPECT_NE(inTable, Framework::Rc::LoadsWithItsTown(row.baseName)) << row.baseName;
        waiting += inTable ? 0 : 1;
    }
    // The sum would be off if ImageTable held a row twice or one that EveryPicture lacks, which
    // the loop cannot notice.
    EXPECT_EQ(Framework::Rc::ImageTableRows + waiting, static_cast<int>(std::size(Framework::Rc::EveryPicture)));
}

TEST(Towns, TownOnesPicturesNeedNoLoadingOfTheirOwn) {
    EXPECT_TRUE(Framework::LoadTownPictures(1));  // the loading screen's: nothing is loaded again
}

}  // namespace
