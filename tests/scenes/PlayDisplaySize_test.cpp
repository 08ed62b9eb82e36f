// The play screen's display drawn larger: by the TextSize setting, or where the page says the
// picture's pixels are so small that 16-pixel text would be under 12 CSS pixels; never beyond
// what the picture holds, and exactly as laid out by default where the screen is not known.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Recording.h"
#include "scenes/GameFixture.h"
#include "scenes/PlayView.h"

namespace SceneTests {
namespace {

struct PercentCase {
    int textSize, cssPercent, width, height, percent;
};

TEST(DisplayPercent, FollowsTheSettingAndTheScreen) {
    const PercentCase cases[] = {
        {0, 0, 1662, 768, 100},    // a desktop: its screen's measure is unknown, as laid out
        {0, 51, 1662, 768, 150},   // a phone sideways: 16 px would be 8 CSS px
        {0, 75, 1662, 768, 100},   // 16 px are 12 CSS px: large enough
        {0, 74, 1662, 768, 150},
        {1, 51, 1662, 768, 100},   // always as laid out
        {2, 0, 1920, 1080, 150},   // always larger
        {2, 0, 1366, 768, 132},    // as large as the picture holds 1024 + 8 columns
        {2, 0, 1476, 768, 143},    // a phone's picture between its notches
        {2, 0, 1024, 768, 100},    // the classic picture holds no larger display
        {0, 51, 1662, 640, 125},   // 512 rows at least
    };
    for (const PercentCase& c : cases) {
        EXPECT_EQ(Scene::DisplayPercent(c.textSize, c.cssPercent, c.width, c.height), c.percent)
            << "TextSize " << c.textSize << ", " << c.cssPercent << " % CSS, " << c.width << " x " << c.height;
    }
}

TEST(DisplayPercent, ItsViewHoldsThePanelsAndFillsThePicture) {
    const Scene::PlayView picture = Scene::PlayView::OfSize(1662, 768, 1024);
    EXPECT_EQ(Scene::DisplayView(picture, 100, 1024).width, 1662);
    const Scene::PlayView display = Scene::DisplayView(picture, 150, 1024);
    EXPECT_EQ(display.width, 1108 - Scene::DisplayRightMargin);
    EXPECT_EQ(display.height, 512);
    EXPECT_EQ(display.fillWidth, 1108);
    EXPECT_GE(display.fillWidth * 150 / 100, 1662) << "bands still span the whole picture";
    EXPECT_EQ(display.panelLeft, (display.width - 1024) / 2);
}

class PlayDisplaySizeTest : public GamePlayTest {
protected:
    // The game's score line as drawn: its place and the calls' order stay those of the display.
    std::vector<long long> ScoreLineWith(int textSize) {
        settings = static_cast<const Framework::GameSettings&>(*theApp);
        settings.textSize = textSize;
        Framework::SceneContext context;
        context.settings = &settings;
        game = std::make_unique<Scene::GamePlay>(false, context);
        Platform::Recording::SetPictureSize({1662, 768});
        Platform::Recording::ClearCalls();
        game->Draw();
        Platform::Recording::SetPictureSize({});
        const auto texts = Platform::Recording::CallsNamed("DrawTextFormat");
        return texts.empty() ? std::vector<long long>{} : texts.back().ints;
    }
    Framework::GameSettings settings;
};

TEST_F(PlayDisplaySizeTest, TheLargerDisplayIsDrawnHalfAsLargeAgainFromTheCorner) {
    EXPECT_EQ(ScoreLineWith(1), (std::vector<long long>{8, 6, 0xffffff}));
    EXPECT_EQ(ScoreLineWith(0), (std::vector<long long>{8, 6, 0xffffff})) << "no measure of the screen: as laid out";
    EXPECT_EQ(ScoreLineWith(2), (std::vector<long long>{12, 9, 0xffffff}));
    // The start band still spans the whole picture, its message in the display's middle.
    const auto texts = Platform::Recording::CallsNamed("DrawTextFormat");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, "Dedur Oreruz!");
    const int panelLeft = (1108 - Scene::DisplayRightMargin - 1024) / 2;
    EXPECT_EQ(texts.front().ints[0], (panelLeft + 64) * 3 / 2);
    EXPECT_EQ(texts.front().ints[1], (512 / 2 - 12) * 3 / 2);
}

}  // namespace
}  // namespace SceneTests
