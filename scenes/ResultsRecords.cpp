/*
 * Draws the strip under the results band: the medal this game earned, the goals it met, what to
 * aim for next, and a box for playing the town again. The three lines compare what the town held
 * before with what this game brought, so `before` must not already include this game, or nothing
 * would show as new. Strip, box and click test take their heights from the same small helpers, so
 * they move together with the screen height. The number formatting serves the records screen as
 * well.
 */
#include "scenes/ResultsRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/TownGoals.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/PlayText.h"

namespace Scene {
namespace {

constexpr int BandHalfHeight = 64;  // the results band's, which this panel sits under
constexpr int PanelGap = 4;
constexpr int PanelLines = 3;
constexpr int AgainLeft = 640;
constexpr int AgainWidth = 360;
constexpr int AgainHeight = 26;

unsigned Colour(int r, int g, int b) { return Platform::MakeColor(r, g, b); }

int PanelTop(int screenHeight) { return screenHeight / 2 + BandHalfHeight + PanelGap; }
int PanelHeight() { return PanelLines * LineHeight + 16; }
// Centres the box in the strip. For a height of 768 the strip starts at 452 and is 3 * 18 + 16 =
// 70 high, so the box starts at 452 + 22 = 474.
int AgainTop(int screenHeight) { return PanelTop(screenHeight) + (PanelHeight() - AgainHeight) / 2; }

unsigned MedalColour(int medal) {
    switch (medal) {
    case Framework::GoldMedal: return Colour(255, 215, 0);
    case Framework::SilverMedal: return Colour(215, 215, 230);
    case Framework::BronzeMedal: return Colour(215, 140, 70);
    default: return Colour(200, 200, 200);
    }
}

// The medal line: what this game earned, and whether it is more than the town held.
void DrawMedalLine(int top, const ResultsRecords& shown) {
    const char* name = Framework::MedalName(shown.earnedMedal);
    if (name == nullptr) {
        Say(MessageLeft, top, Colour(200, 200, 200), Tr("No medal this game."));
    } else if (shown.earnedMedal > shown.before.medal) {
        SayF(MessageLeft, top, MedalColour(shown.earnedMedal), Tr("%s medal, new in this town!"), Tr(name));
    } else {
        SayF(MessageLeft, top, MedalColour(shown.earnedMedal), Tr("%s medal."), Tr(name));
    }
}

// The goals line: how many this game met, and a goal met for the first time by name.
void DrawGoalsLine(int top, const ResultsRecords& shown) {
    const Framework::TownTargets& targets = Framework::TargetsOf(shown.town);
    // Goals met now that the town did not have yet: met 6 (binary 110) with 2 (010) held before
    // leaves 4 (100).
    const unsigned fresh = shown.goalsMet & ~shown.before.goals;
    // The search looks for a goal whose bit is not set, so it gets the complement to find the
    // first fresh one. A negative result means there is none.
    const int first = Framework::NextUnmetGoal(~fresh);
    if (first >= 0 && Framework::GoalCount(fresh) > 1) {
        SayF(MessageLeft, top, Colour(120, 255, 120), Tr("New goals met: %s, and %d more"), Tr(targets.goals[first].text),
             Framework::GoalCount(fresh) - 1);
    } else if (first >= 0) {
        SayF(MessageLeft, top, Colour(120, 255, 120), Tr("New goal met: %s"), Tr(targets.goals[first].text));
    } else {
        SayF(MessageLeft, top, Colour(220, 220, 220), Tr("Goals met this game: %d of %d"),
             Framework::GoalCount(shown.goalsMet), Framework::GoalsPerTown);
    }
}

// What is next in the town: the next medal above what it holds now, and its first goal not met.
void DrawNextLine(int top, const ResultsRecords& shown) {
    const Framework::TownTargets& targets = Framework::TargetsOf(shown.town);
    // The better of old and new counts: a gold just won is already held, and a bronze game does
    // not lower a town that has silver.
    const int held = std::max(shown.before.medal, shown.earnedMedal);
    const int nextGoal = Framework::NextUnmetGoal(shown.before.goals | shown.goalsMet);
    const int nextScore = Framework::NextMedalScore(shown.town, held);
    char score[24];
    FormatGrouped(nextScore, score, sizeof score);
    const unsigned colour = Colour(255, 225, 40);
    // The name of medal held + 1 is asked for only when there is a positive score to reach, so it
    // is not looked up past the highest medal.
    if (nextScore > 0 && nextGoal >= 0) {
        SayF(MessageLeft, top, colour, Tr("Next: %s at %s, and %s"), Tr(Framework::MedalName(held + 1)), score,
             Tr(targets.goals[nextGoal].text));
    } else if (nextScore > 0) {
        SayF(MessageLeft, top, colour, Tr("Next: %s at %s"), Tr(Framework::MedalName(held + 1)), score);
    } else if (nextGoal >= 0) {
        SayF(MessageLeft, top, colour, Tr("Next: %s"), Tr(targets.goals[nextGoal].text));
    } else {
        Say(MessageLeft, top, colour, Tr("Gold and every goal of this town: well done!"));
    }
}

}  // namespace

void FormatGrouped(int value, char* out, int size) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value < 0 ? -value : value);
    const int length = static_cast<int>(std::strlen(digits));
    int at = 0;
    // The sign goes in before the digits and does not count towards the grouping. Every write
    // stops one short of `size` to leave room for the terminator; the longest int needs 15 bytes
    // with sign, commas and terminator.
    if (value < 0 && at < size - 1) out[at++] = '-';
    for (int i = 0; i < length && at < size - 1; ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets them at i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (length - i) % 3 == 0 && at < size - 1) out[at++] = ',';
        if (at < size - 1) out[at++] = digits[i];
    }
    if (size > 0) out[at] = '\0';
}

void DrawResultsRecordsPanel(int screenWidth, int screenHeight, int panelLeft, const ResultsRecords& shown) {
    const int top = PanelTop(screenHeight);
    // The origin is cleared first so the strip covers the full picture width whatever was set
    // before; the text and box then start from panelLeft.
    Platform::SetDrawOrigin(0, 0);
    Platform::SetBlendMode(Platform::BlendAlpha, 190);
    Platform::DrawRect(0, top, screenWidth, top + PanelHeight(), Colour(0, 0, 30), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::SetDrawOrigin(panelLeft, 0);
    DrawMedalLine(top + 8, shown);
    DrawGoalsLine(top + 8 + LineHeight, shown);
    DrawNextLine(top + 8 + 2 * LineHeight, shown);
    const int againTop = AgainTop(screenHeight);
    Platform::DrawRect(AgainLeft, againTop, AgainLeft + AgainWidth, againTop + AgainHeight, Colour(200, 200, 200), false);
    Say(AgainLeft + 10, againTop + 5, Colour(255, 255, 255), Tr("R or click here: this town again"));
}

bool ResultsAgainAt(int screenHeight, int x, int y) {
    const int top = AgainTop(screenHeight);
    // x is relative to panelLeft, as the box is drawn: 640 to 999, with the right and bottom edges
    // excluded.
    return x >= AgainLeft && x < AgainLeft + AgainWidth && y >= top && y < top + AgainHeight;
}

}  // namespace Scene
