// How the game shows itself on the desktop: the window class of the desktop entry, the
// application name of the audio stream (values the user set stay), and which video drivers
// count as showing nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/SdlTestHooks.h"
#include "platform/sdl/SdlWindowIdentity.h"

namespace {

TEST(WindowIdentity, ClassAndNamesAreTheGamesUnlessTheUserSetThem) {
    setenv("SDL_VIDEO_X11_WMCLASS", "users.choice", 1);
    unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
    Platform::SdlTestHooks::ResetHint("SDL_AUDIO_DEVICE_APP_NAME");
    Platform::SetWindowIdentityHints();
    EXPECT_EQ(std::string(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS")), "org.tinselwick.tinselwick");
    EXPECT_EQ(std::string(std::getenv("SDL_VIDEO_X11_WMCLASS")), "users.choice");
    EXPECT_EQ(Platform::SdlTestHooks::HintValue("SDL_AUDIO_DEVICE_APP_NAME"), "Tinselwick");
    EXPECT_EQ(Platform::SdlTestHooks::HintValue("SDL_APP_NAME"), "Tinselwick");
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
}

TEST(WindowIdentity, OnlyDriversWithoutADisplayCountAsInvisible) {
    EXPECT_TRUE(Platform::IsInvisibleVideoDriver("offscreen"));
    EXPECT_TRUE(Platform::IsInvisibleVideoDriver("dummy"));
    EXPECT_FALSE(Platform::IsInvisibleVideoDriver("x11"));
    EXPECT_FALSE(Platform::IsInvisibleVideoDriver("wayland"));
    EXPECT_FALSE(Platform::IsInvisibleVideoDriver("KMSDRM"));
    EXPECT_FALSE(Platform::IsInvisibleVideoDriver(nullptr));
}

}  // namespace
