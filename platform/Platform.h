#pragma once
// The game's one seam to the machine. Every picture, sound, key and millisecond the game
// uses passes through these operations; nothing outside platform/ includes an SDL header.
// Platform.cpp implements each operation once over the devices of the backend in use (SDL
// window, headless, or recording); window and headless draw every frame into the game's own
// canvas: the classic 1024 x 768 picture, or while a game is drawn the view a window of its size
// shows (ViewRule.h; headless: the size SetHeadlessOutput names).
#include <cstddef>
#include <cstdint>

#include "platform/ViewRule.h"

namespace Platform {

// ---- Backend selection (ours; called before PlatformInit) -------------------------------
enum class BackendKind {
    Window,     // a real SDL window, audio device, keyboard and pads
    Headless,   // no window, no audio device: software drawing into the canvas only
    Recording,  // for unit tests: records every call with its arguments, draws nothing
};
void UseBackend(BackendKind kind);
BackendKind ActiveBackend();

// ---- Start-up and frame ------------------------------------------------------------------
void SetWindowTitle(const char* title);               // window caption; allowed before start
void ChangeWindowMode(bool windowed);                  // false = start in desktop full screen
void SetHardwareAcceleration(bool enabled);            // false = the processor scales the picture into the window
void SetWaitForVSync(bool enabled);                    // presenting waits for the vertical blank
void SetScreenMode(int width, int height);             // back buffer size (32-bit colour, paced by the game)
void SetLogOutput(bool enabled);                       // platform diagnostics on stderr when true
void SetWindowOrigin(int x, int y);                    // window position in desktop pixels
void SetGraphicsAdapter(int index);                    // display index for the window
int PlatformInit();                                    // 0 on success: window, renderer, audio, input
void PlatformEnd();                                    // releases window and every device
void SetTransparentColor(int r, int g, int b);         // colour key of images (magenta)
void ClearBackBuffer();                                // back buffer to black
void PresentFrame();                                   // shows the picture, scaled into the window
// How the picture fills the window: Auto whole-number scales when they fill it well, WholeSteps
// always whole-number scales (bars), Fill the largest size that fits. Shrunk below 1:1, smoothed.
enum class PictureScaling { Auto = 0, WholeSteps = 1, Fill = 2 };
void SetPictureScaling(PictureScaling scaling);
// ---- The view (ours) ---------------------------------------------------------------------------
// What a scene that draws a view of the town (the game) gets to draw into: Screen, a picture as
// big as the window holds (ViewRule.h); Classic, always the 1024 x 768 picture. Other scenes always
// draw the classic picture. The size is fixed at ClearBackBuffer for the frame; only drawing reads it.
enum class ViewKind { Screen = 0, Classic = 1 };
void SetViewKind(ViewKind kind);                       // Screen until set; applies from the next frame
// Headless: the picture is the one a window whose drawable is width x height shows (0 x 0: no
// window, the classic picture); from the next frame.
void SetHeadlessOutput(int width, int height);
void SetSceneDrawsView(bool drawsView);                // the scene in front draws a view of any size
ViewSize PictureSize();                                // the picture this frame draws (classic before start)
// Later drawing moves by (x, y): a panel laid out for the classic picture placed in a larger one.
void SetDrawOrigin(int x, int y);
// Later drawing is enlarged by percent / 100 from the picture's corner (after the origin's move):
// positions, sizes, text and pictures alike, so a display laid out for a picture percent / 100
// smaller fills this one with larger text. 100 (every frame's start): as given.
void SetDrawScale(int percent);
// How many CSS pixels (a physical measure) one pixel of the output is, times 100, where the
// platform knows it (a web page); 0 elsewhere.
int OutputCssPercent();
void SetFullScreen(bool full);                         // a running window to full screen and back
bool IsFullScreen();                                   // the window fills the screen now
int PumpMessages();                                    // nonzero once the window was closed / quit asked
                                                       // (DisplayLost when the display went away);
                                                       // blocks (asleep until an event) while the window is unfocused
inline constexpr int DisplayLost = 2;
int GetMilliseconds();                                 // millisecond clock, 0 .. 2^31 - 1 (wraps)
void SleepMilliseconds(int ms);                        // yields the processor
void ShowErrorBox(const char* caption, const char* text);  // modal error box; text also on stderr
const char* ExecutablePath();                          // full path of the running program
void ReturnFreedMemory();                              // memory freed so far (loading's) back to the system:
                                                       // less resident, nothing else changes

// ---- Input ---------------------------------------------------------------------------------
// type: a pad (FirstPad or SecondPad), plus PadWithKeyboard to add player 1's keys to the first.
// Result bits: 0 down, 1 left, 2 right, 3 up, 4.. pad buttons 1.. (keyboard Z X C A S D Q W Esc
// Space = bits 4..13).
inline constexpr int FirstPad = 0x0001;
inline constexpr int SecondPad = 0x0002;
inline constexpr int PadWithKeyboard = 0x1000;
int GetPadInput(int type);
int IsKeyPressed(int dikScanCode);                     // 1 while the key with that scan code is down
// While active, Enter and keypad Enter (without Alt, which toggles full screen) also set player 1's
// bit 4, the Z key's: menus confirm with either. Off at start; scripted input is never touched.
void SetConfirmKeys(bool active);

// ---- Pointer (ours) --------------------------------------------------------------------------
struct PointerState {
    bool inside = false;   // over the game's picture in a window
    int x = 0;             // in the picture's pixels (PictureSize)
    int y = 0;
    bool moved = false;    // moved since the last frame
    bool clicked = false;  // the left button went down since the last frame
};
PointerState GetPointer();                             // nothing while input is scripted or headless

// ---- Drawing -------------------------------------------------------------------------------
enum BlendMode { BlendNone = 0, BlendAlpha = 1, BlendAdd = 2 };
void SetBlendMode(int mode, int param);                // param 0..255, values outside clamped
void SetDrawBrightness(int r, int g, int b);           // colour multiplier of later drawing; 255 = as is
unsigned MakeColor(int r, int g, int b);               // colour value for rectangles, lines, text
// Image centred on (x, y), scaled, rotated by angle radians (clockwise on screen), magenta keyed
// out when transparent, mirrored left-right when flip. Unknown or deleted handles draw nothing.
void DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent, bool flip);
void DrawRect(int x1, int y1, int x2, int y2, unsigned color, bool filled);  // right/bottom exclusive
void DrawCircleShape(int x, int y, int radius, unsigned color, bool filled);
void DrawLineSegment(int x1, int y1, int x2, int y2, unsigned color, int thickness);
// printf-style text (2048-character buffer), default font, top-left at (x, y).
void DrawTextFormat(int x, int y, unsigned color, const char* format, ...) __attribute__((format(printf, 4, 5)));
// The text in color, and only that: no edge is drawn, because the default font has no outline
// to draw one round. edgeColor is kept in recordings of the calls but changes no pixel; a text
// that needs to stand out draws its own shadow (scenes/PlayText.cpp).
void DrawTextEdged(int x, int y, const char* text, unsigned color, unsigned edgeColor);
void SetDefaultFontSize(int pixels);
int GetDefaultFontSize();

// ---- Images --------------------------------------------------------------------------------
// Decode a picture by content (BMP, PNG, JPEG, TGA, DDS) and cut `total` cells of cellW x cellH,
// row by row; writes one new handle per cell. A cell whose top-left lies outside fails the call,
// one reaching past the edge is cut short. 0 on success, -1 on failure (nothing is kept).
int LoadImageGrid(const char* path, int total, int columns, int rows, int cellW, int cellH, int* handles);
int CreateImageGridFromMemory(const void* data, std::size_t size, int total, int columns, int rows,
                              int cellW, int cellH, int* handles);  // the data may be freed afterwards
void DeleteAllImages();                                // every handle becomes invalid

// ---- Sound ---------------------------------------------------------------------------------
enum PlayMode { PlayOnce = 1, PlayLoop = 3 };
int LoadSoundEffect(const char* path, int bufferCount);  // WAV / MP3 by content; handle or -1
int LoadMusicMem(const char* path);                      // standard MIDI file; handle or -1
int PlaySoundHandle(int handle, int playMode, bool fromStart);  // next of the handle's buffers
void StopSoundHandle(int handle);                        // stops every buffer of the sound
void SetSoundVolume(int volume, int handle);             // 0..255 on the decibel curve, applied at once
void PlayMusicHandle(int handle, int playMode);          // stops other MIDI, plays from the start
void StopMusicHandle(int handle);
void SetMusicVolume(int volume);                         // 0..255 on the MIDI level curve
void PauseAllSound(bool paused);                         // holds (true) or resumes every sound and the music

// ---- Random numbers --------------------------------------------------------------------------
int RandomInt(int n);                                  // uniform 0..n inclusive (0 when n <= 0);
                                                       // always at least one draw, whatever n is
void SeedRandom(std::uint64_t seed);                   // the sequence starts from seed 0 until set
struct RandomState {
    std::uint64_t state = 0;
    std::uint64_t increment = 1;
};
RandomState GetRandomState();                          // where the sequence is now
void SetRandomState(const RandomState& where);         // the sequence goes on from there

// ---- Automation (ours) -----------------------------------------------------------------------
int SaveScreenshot(const char* pngPath);               // back buffer as PNG; 0 on success

// ---- Diagnostics (ours) ------------------------------------------------------------------------
// One line on stderr, "tinselwick: " first, whatever the log setting: what a user must know
// (a bad option, a file that could not be written). Every diagnostic line takes this one channel.
void ReportProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Platform
