#pragma once
// How the game's window and sound appear on the desktop: the window class that matches the
// menu entry, the application name of the audio stream, the window icon; and the refusal to
// run invisibly when there is no display.
struct SDL_Window;

namespace Platform {

// The window class (X11 WM_CLASS, Wayland app id) and the desktop entry's name.
inline constexpr const char* kDesktopId = "org.tinselwick.tinselwick";
inline constexpr const char* kApplicationName = "Tinselwick";
// The window icon, relative to the data folder (drawn by iconmake from the game's pictures).
inline constexpr const char* kWindowIconPath = "Resource/icon.png";

// Sets the class and name hints; call before the video and audio devices start. A value the
// user set in the environment is left as it is.
void SetWindowIdentityHints();

// False, with a message on stderr, when SDL started only a video driver that shows nothing
// (no display was found) and the user did not choose that driver with SDL_VIDEODRIVER.
bool HasRealDisplay();

// True for the drivers that open no visible window.
bool IsInvisibleVideoDriver(const char* driver);

// The icon from kWindowIconPath; nothing happens when it cannot be read.
void SetWindowIcon(SDL_Window* window);

}  // namespace Platform
