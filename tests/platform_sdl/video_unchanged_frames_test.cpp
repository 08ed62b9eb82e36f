// A frame is drawn when its picture is needed, and not at all when it asks for exactly the
// drawing the canvas already holds. Whatever changed from one frame to the next (a position, a
// colour, the draw state, a text, the pictures loaded), the canvas must show the new frame as a
// backend drawing it from scratch would; and a window is handed only pictures it does not show.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessVideoFixture.h"
#include "platform/Backend.h"
#include "platform/ImageStore.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlTestHooks.h"

namespace {

// 0xRRGGBB test pattern: each pixel its own colour, so a shift of one pixel shows.
std::vector<std::uint32_t> Pattern(int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        // Red steps by 7 a column and green by 5 a row, both wrapping at 256: pixel (1, 2) is
        // 0x070A40. The fixed blue of 0x40 keeps every pixel different from black and from the key
        // colour 0xFF00FF.
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y * w + x)] = (x * 7 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 | 0x40;
    }
    return pixels;
}

// Handles belong to the store that gave them out, so each backend carries its own set and a
// drawing gets the set along with the backend.
struct Pictures {
    int small = -1;       // 8 x 8
    int background = -1;  // 512 x 384, drawn twice its size over the whole canvas
};

using FrameDrawing = std::function<void(Platform::VideoBackend&, Platform::ImageStore&, const Pictures&)>;

// The drawing runs once on a backend with earlier frames and once on a new one, so it must depend
// on its arguments alone.
struct ChangeCase {
    const char* name;
    FrameDrawing second;  // the frame after the one every case starts from
};

// One picture, one filled shape and one text. Most cases below repeat these calls with a single
// thing changed, so an edit here has to be carried over to them.
void FirstFrame(Platform::VideoBackend& video, Platform::ImageStore&, const Pictures& pictures) {
    Platform::DrawState plain;
    video.DrawImage(plain, 100, 100, 1.0, 0.0, pictures.small, false, false);
    video.DrawRect(plain, 200, 200, 260, 240, 0x3366CC, true);
    video.DrawText(plain, 300, 300, "ABC", 0xFFFFFF, 16);
}

Platform::DrawState Alpha(int opacity) {
    Platform::DrawState state;
    state.blendMode = Platform::BlendAlpha;
    state.blendParam = opacity;
    return state;
}

void PrintTo(const ChangeCase& change, std::ostream* out) { *out << change.name; }

// The changes are as small as they can be: x from 100 to 101, blue from 0xCC to 0xCD, ABC to ABD.
// A comparison of frames that overlooks one argument keeps the old canvas and fails the case named
// after it.
const ChangeCase kChanges[] = {
    {"the same frame", FirstFrame},
    {"a picture one pixel further",
     [](Platform::VideoBackend& video, Platform::ImageStore&, const Pictures& pictures) {
         Platform::DrawState plain;
         video.DrawImage(plain, 101, 100, 1.0, 0.0, pictures.small, false, false);
         video.DrawRect(plain, 200, 200, 260, 240, 0x3366CC, true);
         video.DrawText(plain, 300, 300, "ABC", 0xFFFFFF, 16);
     }},
    {"another colour",
     [](Platform::VideoBackend& video, Platform::ImageStore&, const Pictures& pictures) {
         Platform::DrawState plain;
         video.DrawImage(plain, 100, 100, 1.0, 0.0, pictures.small, false, false);
         video.DrawRect(plain, 200, 200, 260, 240, 0x3366CD, true);
         video.DrawText(plain, 300, 300, "ABC", 0xFFFFFF, 16);
     }},
    {"a blend",
     [](Platform::VideoBackend& video, Platform::ImageStore&, const Pictures& pictures) {
         Platform::DrawState plain;
         video.DrawImage(plain, 100, 100, 1.0, 0.0, pictures.small, false, false);
         // Place and colour are as before; only the draw state tells this frame from the first.
         video.DrawRect(Alpha(128), 200, 200, 260, 240, 0x3366CC, true);
         video.DrawText(plain, 300, 300, "ABC", 0xFFFFFF, 16);
     }},
    {"a dimmer picture",
     [](Platform::VideoBackend& video, Platform::ImageStore&, const Pictures& pictures) {
         Platform::DrawState dim;
         dim.brightR = 200;
         video.DrawImage(dim, 100, 100, 1.0, 0.0, pictures.small, false, false);
         Platform::DrawState plain;
         video.DrawRect(plain, 200, 200, 260, 240, 0x3366CC, true);
         video.DrawText(plain, 300, 300, "ABC", 0xFFFFFF, 16);
     }},
    {"another text",
     [](Platform::VideoBackend& video, Platform::ImageStore&, const Pictures& pictures) {
         Platform::DrawState plain;
         video.DrawImage(plain, 100, 100, 1.0, 0.0, pictures.small, false, false);
         video.DrawRect(plain, 200, 200, 260, 240, 0x3366CC, true);
         video.DrawText(plain, 300, 300, "ABD", 0xFFFFFF, 16);
     }},
    {"one thing less",
     [](Platform::VideoBackend& video, Platform::ImageStore&, const Pictures& pictures) {
         Platform::DrawState plain;
         video.DrawImage(plain, 100, 100, 1.0, 0.0, pictures.small, false, false);
         // These calls are exactly the first frame's beginning, so comparing call by call finds no
         // difference; the number of calls has to count too.
         video.DrawRect(plain, 200, 200, 260, 240, 0x3366CC, true);
     }},
    {"nothing", [](Platform::VideoBackend&, Platform::ImageStore&, const Pictures&) {}},
    {"the same drawing after the pictures were deleted",
     [](Platform::VideoBackend& video, Platform::ImageStore& store, const Pictures& pictures) {
         // The calls and their arguments stay the same as in the first frame, but the handles no
         // longer name a picture. Only the change in the store shows that the canvas is out of
         // date.
         store.DeleteAll();
         FirstFrame(video, store, pictures);
     }},
    {"a picture over the whole canvas",
     [](Platform::VideoBackend& video, Platform::ImageStore&, const Pictures& pictures) {
         Platform::DrawState plain;
         // Images are placed by their centre: 512 x 384 at twice the size, centred on (512, 384),
         // covers 0 to 1024 by 0 to 768. Nothing of the clear can be seen, so this is where
         // leaving it out would be allowed.
         video.DrawImage(plain, 512, 384, 2.0, 0.0, pictures.background, false, false);
         video.DrawRect(Alpha(100), 0, 600, 1024, 700, 0xC08040, true);
     }},
    {"a picture over all but the last column",
     [](Platform::VideoBackend& video, Platform::ImageStore&, const Pictures& pictures) {
         Platform::DrawState plain;
         // One pixel to the left the picture covers x from -1 to 1023, so column 1023 stays open
         // and must show the clear, not the frame before.
         video.DrawImage(plain, 511, 384, 2.0, 0.0, pictures.background, false, false);
     }},
    {"a keyed picture over the whole canvas",
     [](Platform::VideoBackend& video, Platform::ImageStore&, const Pictures& pictures) {
         Platform::DrawState plain;
         // The size covers the canvas, but the picture's first pixel has the key colour and is cut
         // out, so the top left corner must still show the clear.
         video.DrawImage(plain, 512, 384, 2.0, 0.0, pictures.background, true, false);
     }},
    {"more drawing than the list holds",
     [](Platform::VideoBackend& video, Platform::ImageStore&, const Pictures& pictures) {
         Platform::DrawState plain;
         // For i = 2100 this is a rectangle from (100, 105) to (103, 107) in grey 0x343434. The
         // picture after the loop must still be drawn once the list has run full.
         for (int i = 0; i < 10000; ++i) video.DrawRect(plain, i % 1000, i / 20, i % 1000 + 3, i / 20 + 2, 0x010101u * (i & 0xFF), true);
         video.DrawImage(plain, 100, 100, 1.0, 0.0, pictures.small, false, false);
     }},
};

class UnchangedFrames : public ::testing::TestWithParam<ChangeCase> {
protected:
    // The store is declared before the video that was initialised with it, so it is destroyed
    // after it. Keep this order.
    struct Backend {
        Platform::ImageStore store;
        std::unique_ptr<Platform::VideoBackend> video;
        Pictures pictures;
    };
    // Fills a backend in place instead of returning one, because ASSERT_EQ can only be used in a
    // function that returns void.
    static void Start(Backend& backend) {
        backend.video = Platform::CreateSdlVideo(true);
        ASSERT_EQ(0, backend.video->Init(Platform::VideoConfig{}, backend.store));
        backend.pictures.small = Add(backend.store, 8, 8);
        backend.pictures.background = Add(backend.store, 512, 384);
    }
    static int Add(Platform::ImageStore& store, int w, int h) {
        std::vector<std::uint32_t> pixels = Pattern(w, h);
        pixels[0] = 0xFF00FF;  // one key-coloured pixel: keyed drawing leaves it out
        const std::vector<std::uint8_t> bmp = TestPictures::Bmp24(w, h, pixels);
        int handle = -1;
        // A grid of one cell as large as the whole file, so a single int has room for the handles.
        EXPECT_EQ(0, store.LoadGridFromMemory(bmp.data(), bmp.size(), 1, 1, 1, w, h, &handle));
        return handle;
    }
    static std::vector<std::uint32_t> Picture(Platform::VideoBackend& video) {
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_EQ(0, Platform::SdlTestHooks::ReadBackBuffer(video, pixels, w, h));
        return pixels;
    }
};

TEST_P(UnchangedFrames, TheCanvasShowsTheNewFrameAsIfDrawnFromScratch) {
    const ChangeCase& change = GetParam();
    Backend kept;
    Start(kept);
    // A frame of the whole background first, so a skipped clear would show through.
    Platform::DrawState plain;
    // Three frames in a row: the full background, the first frame, then the changed one. Pixels
    // wrongly kept from either earlier frame differ from the new backend's picture.
    kept.video->Clear();
    kept.video->DrawImage(plain, 512, 384, 2.0, 0.0, kept.pictures.background, false, false);
    kept.video->Present();
    kept.video->Clear();
    FirstFrame(*kept.video, kept.store, kept.pictures);
    kept.video->Present();
    kept.video->Clear();
    change.second(*kept.video, kept.store, kept.pictures);
    kept.video->Present();

    // This backend has its own store and has seen no earlier frame, so it has nothing to reuse and
    // its canvas is the reference.
    Backend fresh;
    Start(fresh);
    fresh.video->Clear();
    change.second(*fresh.video, fresh.store, fresh.pictures);
    fresh.video->Present();
    // Compared inside EXPECT_TRUE so that a failure prints the case's name and not two long lists
    // of pixels.
    EXPECT_TRUE(Picture(*kept.video) == Picture(*fresh.video)) << change.name;
    kept.video->End();
    fresh.video->End();
}

INSTANTIATE_TEST_SUITE_P(Changes, UnchangedFrames, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& param) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and needs each to be unique: "the same frame" becomes
                             // thesameframe. A new case's name must still differ once its spaces
                             // are dropped.
                             std::string name;
                             for (const char* p = param.param.name; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

TEST_F(HeadlessVideo, DrawingBeforeAPictureIsLoadedOrDeletedUsesThePicturesAsTheyWere) {
    const int picture = AddPicture(2, 2, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
    video->DrawImage(state, 10, 10, 1.0, 0.0, picture, false, false);
    const int another = AddPicture(2, 2, {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00});
    video->DrawImage(state, 20, 10, 1.0, 0.0, another, false, false);
    // Both drawings above were asked for while their pictures existed, so they must appear
    // although the canvas is read only after this. The drawing below uses a handle that is no
    // longer valid and must leave its place black.
    store.DeleteAll();
    video->DrawImage(state, 30, 10, 1.0, 0.0, picture, false, false);
    Read();
    EXPECT_EQ(0xFFFFFFu, At(10, 10));
    EXPECT_EQ(0x00FF00u, At(20, 10));
    EXPECT_EQ(0u, At(30, 10)) << "deleted before it was drawn";
}

class WindowHandOver : public ::testing::Test {
public:  // the steps' table drives the fixture
    void SetUp() override {
        // A driver chosen in the environment is kept; otherwise SDL's dummy driver gives a window
        // without a screen.
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
        video = Platform::CreateSdlVideo(false);
        Platform::VideoConfig config;
        config.vsync = false;
        // GoogleTest runs TearDown after a skip as well, so End is also called on a video whose
        // Init failed.
        if (video->Init(config, store) != 0) GTEST_SKIP() << "no video driver for a window";
    }
    void TearDown() override { video->End(); }
    // A whole frame from clear to present. The colour is all that varies, so two calls with the
    // same colour ask for the same drawing.
    void Frame(std::uint32_t color) {
        video->Clear();
        video->DrawRect(state, 10, 10, 50, 50, color, true);
        video->Present();
    }
    int HandedOver() { return Platform::SdlTestHooks::PicturesHandedOver(*video); }

    Platform::ImageStore store;
    std::unique_ptr<Platform::VideoBackend> video;
    Platform::DrawState state;
};

TEST_F(WindowHandOver, OnlyPicturesTheWindowDoesNotShowAreHandedOver) {
    struct Step {
        const char* what;
        std::function<void(WindowHandOver&)> act;
        // The count runs on through the table, so a step that repeats the number before it expects
        // no hand-over. A step put in the middle shifts the numbers of those after it if it hands
        // over a picture.
        int handedOver;  // in all, after the step
    };
    const Step steps[] = {
        {"a first frame", [](WindowHandOver& t) { t.Frame(0xFF0000); }, 1},
        {"the same frame", [](WindowHandOver& t) { t.Frame(0xFF0000); }, 1},
        {"and again", [](WindowHandOver& t) { t.Frame(0xFF0000); }, 1},
        {"another colour", [](WindowHandOver& t) { t.Frame(0x00FF00); }, 2},
        {"the window exposed",
         [](WindowHandOver& t) {
             // The frame after the event is the one the window last got, so the count can rise
             // from 2 to 3 only because of the event.
             ASSERT_TRUE(Platform::SdlTestHooks::QueueWindowEvent(*t.video, Platform::SdlTestHooks::WindowEvent::Exposed));
             Platform::SdlTestHooks::DeliverEvents();
             t.Frame(0x00FF00);
         },
         3},
        {"the same frame after that", [](WindowHandOver& t) { t.Frame(0x00FF00); }, 3},
        {"another scaling",
         [](WindowHandOver& t) {
             // The canvas stays the same but is laid out differently in the window, so it has to
             // be handed over again.
             t.video->SetPictureScaling(Platform::PictureScaling::WholeSteps);
             t.Frame(0x00FF00);
         },
         4},
        {"the textures lost",
         [](WindowHandOver& t) {
             // After a device reset SDL's textures have lost their contents, so an unchanged frame
             // must be handed over once more.
             ASSERT_TRUE(Platform::SdlTestHooks::QueueWindowEvent(*t.video, Platform::SdlTestHooks::WindowEvent::DeviceReset));
             Platform::SdlTestHooks::DeliverEvents();
             t.Frame(0x00FF00);
         },
         5},
        {"a frame drawn but not shown, then the shown one again",
         [](WindowHandOver& t) {
             // This drawing is never presented: Frame begins with a clear that discards it. What
             // is then presented is what the window already shows, and the count stays at 5.
             t.video->Clear();
             t.video->DrawRect(t.state, 0, 0, 5, 5, 0x0000FF, true);
             t.Frame(0x00FF00);
         },
         5},
        {"a frame shown after a picture was read",
         [](WindowHandOver& t) {
             t.video->Clear();
             t.video->DrawRect(t.state, 0, 0, 5, 5, 0x0000FF, true);
             std::vector<std::uint32_t> pixels;
             int w = 0, h = 0;
             // Reading forces the waiting frame onto the canvas before it is presented. Present
             // must still see that the window lacks it, though nothing is left to draw.
             ASSERT_EQ(0, Platform::SdlTestHooks::ReadBackBuffer(*t.video, pixels, w, h));
             EXPECT_EQ(0x0000FFu, pixels[0] & 0xFFFFFFu);
             t.video->Present();
         },
         6},
    };
    for (const Step& step : steps) {
        step.act(*this);
        EXPECT_EQ(HandedOver(), step.handedOver) << step.what;
    }
}

}  // namespace
