/*
 * Gives SDL the names and icon the desktop shows for the game, and judges from the driver SDL
 * picked whether a window can be seen; the hints go in before video starts, the driver check and
 * the icon come after.
 */
#include "platform/sdl/SdlWindowIdentity.h"
#include "platform/Translate.h"


#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "platform/FileBytes.h"

namespace Platform {

void SetWindowIdentityHints() {
    // SDL reads these from the environment when it creates the window.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
    // Default priority yields to an environment variable for the same hint, as the 0 above does
    // for the window classes.
    SDL_SetHintWithPriority(SDL_HINT_APP_NAME, kApplicationName, SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DEVICE_APP_NAME, kApplicationName, SDL_HINT_DEFAULT);
}

bool IsInvisibleVideoDriver(const char* driver) {
    // Null, SDL's answer while video is not started, counts as visible, so HasRealDisplay then
    // returns true without a message.
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool HasRealDisplay() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    // A variable set to an empty string counts as no choice.
    if (chosen != nullptr && chosen[0] != '\0') return true;  // the user's choice, visible or not
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!IsInvisibleVideoDriver(driver)) return true;
    std::fputs(Tr("No display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one).\n"
                  "Start the game from a graphical desktop session; for a run without a window use --headless.\n"),
               stderr);
    return false;
}

void SetWindowIcon(SDL_Window* window) {
    if (!IsRegularFileWithin(kWindowIconPath, kMaxPictureFileBytes)) return;  // never wait on a pipe
    SDL_Surface* icon = IMG_Load(kWindowIconPath);
    if (icon == nullptr) return;
    // SDL copies the pixels, so the surface can be freed straight away.
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace Platform
