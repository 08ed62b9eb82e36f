/*
 * Writes the text and simple shapes a game lays over the town: the bonus and clock lines, start
 * help, the pause screen, the results rank and the demo label. The functions keep no state between
 * calls and work from their arguments, so blinking comes from the frame count handed in. The pause
 * drawing and its click test share one top and one set of constants, which keeps the drawn box and
 * the clickable area the same. Help lines have two forms: fixed text while the keys equal the
 * defaults, otherwise text built from the names of the bound keys.
 */
#include "scenes/PlayOverlays.h"

#include <cstddef>
#include <cstdio>

#include "framework/FrameClock.h"
#include "framework/KeyBindings.h"
#include "framework/KeyNames.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/PlayText.h"

namespace Scene {
namespace {

constexpr int FlashPeriod = 6;       // frames on, frames off
constexpr int PauseOptionsLeft = MessageLeft + 120;
constexpr int PauseOptionsWidth = 240;

// Used by both the pause drawing and its click test. A height of 768 gives 344, so the 80 pixel
// band runs from 344 to 424, centred on 384.
int PauseTop(int screenHeight) { return screenHeight / 2 - 40; }

unsigned Colour(int r, int g, int b) { return Platform::MakeColor(r, g, b); }

bool DefaultKeys(const Framework::KeyBindings& keys) { return keys == Framework::KeyBindings::Defaults(); }

// The keys the player bound to a button, as the help lines name them ("K", "Space or P").
const char* BoundKeys(const Framework::KeyBindings& keys, Framework::ButtonIndex button, char* out, std::size_t size) {
    // A key code of 0 marks an empty slot, and a null name is treated the same way.
    const Framework::ButtonBinding& binding = keys.buttons[button];
    const char* first = binding.keys[0] != 0 ? Framework::KeyName(binding.keys[0]) : nullptr;
    const char* second = binding.keys[1] != 0 ? Framework::KeyName(binding.keys[1]) : nullptr;
    // A name found only in the second slot moves to the first, which leaves three cases to write:
    // none, one or two.
    if (first == nullptr) {
        first = second;
        second = nullptr;
    }
    if (first == nullptr) {
        std::snprintf(out, size, Tr("(no key)"));
    } else if (second == nullptr) {
        std::snprintf(out, size, "%s", first);
    } else {
        std::snprintf(out, size, Tr("%s or %s"), first, second);
    }
    // Returning the caller's buffer lets the call stand directly in a SayF argument list.
    return out;
}

}  // namespace

void DrawScoreDetails(int scoreLeft, int scoreTop, int bonus) {
    SayF(scoreLeft, scoreTop + LineHeight, Colour(255, 225, 40), Tr("Bonus: %d   (a scoring hit: 100 + bonus)"), bonus);
}

void DrawTimeDetails(int barLeft, int barRight, int framesLeft, bool inBlast, int frameCount, int lostFrames) {
    const int seconds = Framework::GameSecondsShown(framesLeft);
    // With a period of 6, frames 0 to 5 are lit, 6 to 11 dark and 12 to 17 lit again.
    const bool lit = inBlast && (frameCount / FlashPeriod) % 2 == 0;
    // A white frame round the bar, blinking while in the blast.
    if (lit) {
        Platform::DrawRect(barLeft - 3, 7, barRight + 3, 17, Colour(255, 255, 255), false);
        // One pixel inside the first rectangle, so the outline is two pixels thick.
        Platform::DrawRect(barLeft - 2, 8, barRight + 2, 16, Colour(255, 255, 255), false);
    }
    // The reason under it, and the seconds it has cost.
    const int tenths = lostFrames >= 0 ? lostFrames * 10 / Framework::FramesPerSecond : 0;
    // A negative lostFrames means there is no cost to show: in a blast the line then goes without
    // a figure, and outside one nothing is written. The integer division drops part tenths, and 37
    // tenths print as 3.7.
    if (inBlast && lostFrames >= 0) {
        SayF(barLeft, 20, Colour(255, 90, 90), Tr("In your own blast: the clock runs fast!  -%d.%d s"), tenths / 10,
             tenths % 10);
    } else if (inBlast) {
        Say(barLeft, 20, Colour(255, 90, 90), Tr("In your own blast: the clock runs fast!"));
    } else if (lostFrames >= 0) {
        SayF(barLeft, 20, Colour(255, 90, 90), Tr("Your own blast cost you %d.%d s"), tenths / 10, tenths % 10);
    }
    SayF(barRight + 10, 4, lit ? Colour(255, 90, 90) : Colour(255, 255, 255), Tr("%3d s"), seconds);
}

void DrawStartHelp(const Framework::KeyBindings& keys, int screenWidth, int screenHeight) {
    (void)screenWidth;
    const int top = screenHeight / 2 + 12;
    const unsigned grey = Colour(200, 200, 200);
    if (DefaultKeys(keys)) {
        Say(MessageLeft, top, Colour(255, 225, 40),
            Tr("Press Z or Enter (pad: A) to start.  Up/Down climb, Left/Right turn, Z gift, X bomb, P pause."));
    } else {
        // The player's own keys (options: keys and controller).
        char gift[48], bomb[48], pause[48];
        // Each name needs its own buffer, since SayF reads them all after every BoundKeys call has
        // returned; a shared one would show the same name throughout. The gift key appears twice
        // in the text, so its buffer is passed a second time, which works in whatever order the
        // arguments are evaluated.
        SayF(MessageLeft, top, Colour(255, 225, 40),
             Tr("Press %s or Enter to start.  Up/Down climb, Left/Right turn, %s gift, %s bomb, %s pause."),
             BoundKeys(keys, Framework::Button1, gift, sizeof gift), gift, BoundKeys(keys, Framework::Button2, bomb, sizeof bomb),
             BoundKeys(keys, Framework::Button10, pause, sizeof pause));
    }
    Say(MessageLeft, top + LineHeight, grey,
        Tr("Bombs on couples and broken hearts: 100 points + bonus.  Gifts to singles or broken hearts: bonus +20."));
    Say(MessageLeft, top + 2 * LineHeight, grey,
        Tr("Bomb a single or gift a couple: bonus -5.  Your own blasts eat your time."));
}

// Dimmed over the whole picture; the band across it, its text laid out 1024 wide from panelLeft.
void DrawPauseOverlay(const Framework::KeyBindings& keys, int screenWidth, int screenHeight, int panelLeft) {
    Platform::SetBlendMode(Platform::BlendAlpha, 150);
    Platform::DrawRect(0, 0, screenWidth, screenHeight, Colour(0, 0, 0), true);
    // Blending ends here so that the band and its text are opaque over the dimmed picture.
    Platform::SetBlendMode(Platform::BlendNone, 0);
    const int top = PauseTop(screenHeight);
    Platform::DrawRect(0, top, screenWidth, top + 80, Colour(0, 0, 40), true);
    // From here x counts from the panel's left edge. The dimming and the band come before this
    // because they span the whole picture, and the origin goes back to 0 at the end so that later
    // drawing is not shifted.
    Platform::SetDrawOrigin(panelLeft, 0);
    Say(MessageLeft, top + 12, Colour(255, 255, 0), Tr("PAUSED"));
    Platform::DrawRect(PauseOptionsLeft - 8, top + 6, PauseOptionsLeft + PauseOptionsWidth, top + 30,
                       Colour(200, 200, 200), false);
    Say(PauseOptionsLeft, top + 12, Colour(220, 220, 220), Tr("O or click: options, keys"));
    if (DefaultKeys(keys)) {
        Say(MessageLeft, top + 12 + 2 * LineHeight, Colour(255, 255, 255),
            Tr("P, Space or Start: play on     Q or Back: give up, back to the title     Escape: quit"));
    } else {
        char pause[48], giveUp[48];
        SayF(MessageLeft, top + 12 + 2 * LineHeight, Colour(255, 255, 255),
             Tr("%s: play on     %s: give up, back to the title     Escape: quit"),
             BoundKeys(keys, Framework::Button10, pause, sizeof pause), BoundKeys(keys, Framework::Button7, giveUp, sizeof giveUp));
    }
    Platform::SetDrawOrigin(0, 0);
}

bool PauseOptionsEntryAt(int screenHeight, int x, int y) {
    const int top = PauseTop(screenHeight);
    // The same box as the drawn one, with right and bottom edges excluded: x from 176 to 423. As
    // the box is drawn with the origin at panelLeft, x must be given relative to the panel.
    return x >= PauseOptionsLeft - 8 && x < PauseOptionsLeft + PauseOptionsWidth && y >= top + 6 && y < top + 30;
}

void DrawResultsRank(int screenWidth, int screenHeight, bool keepsScores, int rank) {
    (void)screenWidth;
    const int h2 = screenHeight / 2;
    if (keepsScores) {
        // Ranks count from 1, and 0 means outside the list. A negative rank matches no branch and
        // leaves the line out.
        if (rank == 1) {
            Say(ResultsLeft, h2 - 12, Colour(255, 225, 40), Tr("Your best game so far!"));
        } else if (rank > 1) {
            SayF(ResultsLeft, h2 - 12, Colour(255, 225, 40), Tr("Number %d of your ten best games."),
                                     rank);
        } else if (rank == 0) {
            Say(ResultsLeft, h2 - 12, Colour(200, 200, 200), Tr("Not among your ten best games."));
        }
    }
    Say(MessageLeft, h2 + 52 - LineHeight, Colour(200, 200, 200), Tr("Z or Enter: back to the title"));
}

void DrawDemoLabel(int screenWidth, int screenHeight, int frameCount, int top) {
    // The word shows for 30 frames and hides for 30. It sits 30 pixels below a positive `top`, or
    // at 40 when nothing is given.
    if ((frameCount / 30) % 2 == 0) Say(screenWidth - 96, top > 0 ? top + 30 : 40, Colour(255, 255, 0), Tr("DEMO"));
    Say(screenWidth / 2 - 100, screenHeight - 40, Colour(255, 255, 255), Tr("Press any key to play"));
}

}  // namespace Scene
