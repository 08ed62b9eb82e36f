// Edged text through the platform as the game draws it, headless: the text in its colour and a
// one-pixel edge in the edge colour around every glyph, read back from a screenshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/ImageStore.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlText.h"

namespace {

// The two colours differ from each other and from the black background, and pixels are compared
// exactly, so a blended in-between shade would count as neither text nor edge and fail.
constexpr std::uint32_t kText = 0xFFFF00;
constexpr std::uint32_t kEdge = 0xFF0000;

TEST(EdgedText, EveryPixelTouchingTheTextIsEdgeAndNoOtherIs) {
    if (Platform::SdlText::FontPath() == nullptr) GTEST_SKIP() << "no system font installed";
    Platform::UseBackend(Platform::BackendKind::Headless);
    ASSERT_EQ(Platform::PlatformInit(), 0);
    Platform::ClearBackBuffer();
    Platform::DrawTextEdged(100, 200, "PLAY 42", kText, kEdge);
    const std::string path = ::testing::TempDir() + "edged_text.png";
    ASSERT_EQ(Platform::SaveScreenshot(path.c_str()), 0);
    Platform::PlatformEnd();

    Platform::ImageStore store;
    int handle = -1;
    ASSERT_EQ(store.LoadGrid(path.c_str(), 1, 1, 1, 1024, 768, &handle), 0);
    const Platform::ImageStore::Cell* shot = store.Find(handle);
    ASSERT_NE(shot, nullptr);
    // Outside the picture counts as black, so the neighbour search below needs no bounds checks of
    // its own.
    const auto at = [&](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= shot->width || y >= shot->height) return 0;
        return shot->pixels[static_cast<std::size_t>(y * shot->width + x)] & 0xFFFFFFu;
    };
    int text = 0, edge = 0;
    for (int y = 150; y < 250; ++y) {
        for (int x = 50; x < 250; ++x) {
            const std::uint32_t p = at(x, y);
            if (p == kText) {
                ++text;
                continue;
            }
            // Looks at the 3 x 3 block around the pixel, diagonals included, so the edge must also
            // close around corners. The centre is already known not to be text.
            bool touchesText = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) touchesText = touchesText || at(x + dx, y + dy) == kText;
            }
            // Checks both directions at once: a pixel beside the text must be edge, and one
            // further away must be untouched background.
            EXPECT_EQ(p, touchesText ? kEdge : 0u) << "at " << x << "," << y;
            if (p == kEdge) ++edge;
        }
    }
    // An entirely black picture would pass every pixel check above, so enough text must really
    // have been drawn.
    EXPECT_GT(text, 60);
    EXPECT_GT(edge, text) << "a one-pixel ring around thin glyphs is larger than their ink";
}

}  // namespace
