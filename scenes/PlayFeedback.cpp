/*
 * Draws the game's feedback: short-lived figures at the places hit, and the help, pause, results
 * and demo lines. HitFigures works on a fixed array: Add fills a slot, Step ages the active
 * figures and switches them off at Lifetime, and Draw derives height and fading from the age, so
 * Step has to run once a frame. The free functions keep no state and work from their arguments.
 * Code that sets a blend mode puts BlendNone back afterwards.
 */
#include "scenes/PlayFeedback.h"

#include <cstdarg>
#include <cstdio>

#include "platform/Platform.h"

namespace Scene {
namespace {

constexpr int RiseEveryFrames = 2;   // a figure climbs one pixel every two frames
constexpr int FigureAbove = 28;      // starts above the person's centre
constexpr int BonusLineBelow = 16;   // the bonus change sits under the points
constexpr int FadeFrom = 50;         // the last frames fade out
constexpr int FlashPeriod = 6;       // frames on, frames off
constexpr int LineHeight = 18;
constexpr int MessageLeft = 64;
constexpr int ResultsLeft = 256;

unsigned Colour(int r, int g, int b) { return Platform::MakeColor(r, g, b); }

// Text with a dark shadow one pixel down and right, readable over the town. Drawn with the
// edged-text call, so the display's own lines stay the only formatted texts of a frame.
void Say(int x, int y, unsigned colour, const char* text) {
    // The shadow goes first so that the coloured text lies on top of it.
    Platform::DrawTextEdged(x + 1, y + 1, text, Colour(0, 0, 0), Colour(0, 0, 0));
    Platform::DrawTextEdged(x, y, text, colour, Colour(0, 0, 0));
}

__attribute__((format(printf, 4, 5))) void SayF(int x, int y, unsigned colour, const char* format, ...) {
    // Formatted once into a buffer because Say draws the text twice; anything beyond 159
    // characters is cut off.
    char text[160];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Say(x, y, colour, text);
}

}  // namespace

// Takes the first free slot, or the figure with the greatest age when none is free. On equal ages
// the lower index stays: ages 12, 40, 40 pick index 1.
void HitFigures::Add(int worldX, int worldY, int points, int bonusChange) {
    Figure* slot = &figures_[0];
    for (Figure& figure : figures_) {
        if (!figure.active) {
            slot = &figure;
            break;
        }
        if (figure.age > slot->age) slot = &figure;
    }
    *slot = Figure{true, worldX, worldY - FigureAbove, points, bonusChange, 0};
}

void HitFigures::Step() {
    for (Figure& figure : figures_) {
        if (!figure.active) continue;
        figure.age += 1;
        // Switched off on reaching Lifetime, so the last age drawn is Lifetime - 1 and the fade in
        // Draw does not get to zero or below.
        if (figure.age >= Lifetime) figure.active = false;
    }
}

int HitFigures::ActiveCount() const {
    int count = 0;
    for (const Figure& figure : figures_) count += figure.active ? 1 : 0;
    return count;
}

void HitFigures::Draw(int scrollX, int scrollY) const {
    for (const Figure& figure : figures_) {
        if (!figure.active) continue;
        const int x = figure.x + scrollX - 12;
        int y = figure.y + scrollY - figure.age / RiseEveryFrames;
        if (figure.age > FadeFrom) {
            // Falls evenly with age: for a Lifetime of 80, age 51 gives 255 * 29 / 30 = 246 and
            // age 79 gives 8.
            Platform::SetBlendMode(Platform::BlendAlpha, 255 * (Lifetime - figure.age) / (Lifetime - FadeFrom));
        }
        if (figure.points > 0) {
            SayF(x, y, Colour(255, 225, 40), "+%d", figure.points);
            y += BonusLineBelow;
        }
        // A hit without points still shows its bonus line, even as "bonus +0"; one with points
        // shows it just when the bonus changed.
        if (figure.bonusChange != 0 || figure.points == 0) {
            const unsigned colour = figure.bonusChange > 0 ? Colour(110, 255, 140) : Colour(255, 110, 110);
            SayF(x, y, colour, "bonus %+d", figure.bonusChange);
        }
        // Reset inside the loop, since a young figure sets no mode and would take over the fade of
        // the one before it.
        Platform::SetBlendMode(Platform::BlendNone, 0);
    }
}

void DrawScoreDetails(int bonus, int nextHitWorth) {
    SayF(0, LineHeight, Colour(255, 225, 40), "Bonus: %d   next couple or broken heart hit: %d points", bonus,
         nextHitWorth);
}

void DrawTimeDetails(int barLeft, int barRight, int framesLeft, bool inBlast, int frameCount) {
    // Rounds up at 60 frames a second: 61 frames left show 2, 1 shows 1, and 0 appears when no
    // frames remain.
    const int seconds = (framesLeft + 59) / 60;
    // In a blast, frames 0 to 5 are lit and 6 to 11 dark. Outside one it stays false, which keeps
    // the seconds white.
    const bool lit = inBlast && (frameCount / FlashPeriod) % 2 == 0;
    if (inBlast) {
        // A white frame round the bar, blinking, and the reason under it.
        if (lit) {
            Platform::DrawRect(barLeft - 3, 7, barRight + 3, 17, Colour(255, 255, 255), false);
            Platform::DrawRect(barLeft - 2, 8, barRight + 2, 16, Colour(255, 255, 255), false);
        }
        Say(barLeft, 20, Colour(255, 90, 90), "In your own blast: the clock runs fast!");
    }
    SayF(barRight + 10, 4, lit ? Colour(255, 90, 90) : Colour(255, 255, 255), "%3d s", seconds);
}

void DrawStartHelp(int screenWidth, int screenHeight) {
    (void)screenWidth;
    const int top = screenHeight / 2 + 12;
    const unsigned grey = Colour(200, 200, 200);
    Say(MessageLeft, top, Colour(255, 225, 40),
        "Press Z or Enter (pad: A) to start.  Up/Down climb, Left/Right turn, Z gift, X bomb, P pause.");
    Say(MessageLeft, top + LineHeight, grey,
        "Bombs on couples and broken hearts: 100 points + bonus.  Gifts to singles or broken hearts: bonus +20.");
    Say(MessageLeft, top + 2 * LineHeight, grey,
        "Bomb a single or gift a couple: bonus -5.  Your own blasts eat your time.");
}

void DrawPauseOverlay(int screenWidth, int screenHeight) {
    // Darkens the whole picture first; blending then goes off so that the band and its text are
    // solid.
    Platform::SetBlendMode(Platform::BlendAlpha, 150);
    Platform::DrawRect(0, 0, screenWidth, screenHeight, Colour(0, 0, 0), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    const int top = screenHeight / 2 - 40;
    Platform::DrawRect(0, top, screenWidth, top + 80, Colour(0, 0, 40), true);
    Say(MessageLeft, top + 12, Colour(255, 255, 0), "PAUSED");
    Say(MessageLeft + 120, top + 12, Colour(200, 200, 200), "O: options");
    Say(MessageLeft, top + 12 + 2 * LineHeight, Colour(255, 255, 255),
        "P, Space or Start: play on     Q or Back: give up, back to the title     Escape: quit");
}

void DrawResultsRank(int screenWidth, int screenHeight, bool keepsScores, int rank) {
    (void)screenWidth;
    const int h2 = screenHeight / 2;
    // Without kept scores there is no rank to tell, and just the way back to the title is shown. A
    // rank of 0 or below falls to the last branch.
    if (keepsScores) {
        if (rank == 1) {
            Say(ResultsLeft, h2 - 12, Colour(255, 225, 40), "Your best game so far!");
        } else if (rank > 1) {
            SayF(ResultsLeft, h2 - 12, Colour(255, 225, 40), "Number %d of your ten best games.",
                                     rank);
        } else {
            Say(ResultsLeft, h2 - 12, Colour(200, 200, 200), "Not among your ten best games.");
        }
    }
    Say(MessageLeft, h2 + 52 - LineHeight, Colour(200, 200, 200), "Z or Enter: back to the title");
}

void DrawDemoLabel(int screenWidth, int screenHeight, int frameCount) {
    // Shown for frames 0 to 29 and hidden for 30 to 59, while the line below it stays steady.
    if ((frameCount / 30) % 2 == 0) Say(screenWidth - 96, 40, Colour(255, 255, 0), "DEMO");
    Say(screenWidth / 2 - 100, screenHeight - 40, Colour(255, 255, 255), "Press any key to play");
}

}  // namespace Scene
