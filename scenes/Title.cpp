#include "scenes/Title.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "framework/DailyTown.h"
#include "framework/FrameClock.h"
#include "framework/GameSettings.h"
#include "framework/ScoreText.h"
#include "framework/TownUnlock.h"
#include "framework/Towns.h"
#include "framework/Fade.h"
#include "framework/InputControl.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/GamePlay.h"
#include "scenes/Scenes.h"

namespace Scene {
namespace {

enum class MenuAction { StartGame, Quit };

struct MenuItem {
    double height;
    const char* text;
    MenuAction action;
};

constexpr MenuItem MenuItems[] = {
    {1.0, "PLAY", MenuAction::StartGame},
    {1.0, "EXIT", MenuAction::Quit},
};
constexpr int MenuItemCount = static_cast<int>(std::size(MenuItems));

constexpr int FadeStep = 8;
constexpr int RepeatAfterFrames = 32;  // a held direction repeats once held this long
constexpr double GlideSpeed = 0.2;     // item units per frame
constexpr double PixelsPerItem = -48.0;
constexpr int ItemLeft = 128;
constexpr int ItemTopOffset = 128;     // item rows below the screen's centre line
constexpr int BandTopOffset = 126;     // the band sits two pixels above its item's text
constexpr int BandAlpha = 128;
// The options entry at the bottom right, named with its key and clickable.
constexpr int OptionsLeft = 800;
constexpr int OptionsTopFromBottom = 70;
constexpr int OptionsWidth = 200;
constexpr int OptionsHeight = 28;
// The town chooser at the bottom right, over the snow above the options entry: the chosen
// town between two arrows (each clickable), what opens next or the day, and its keys.
constexpr int ChooserLeft = 580;
constexpr int ChooserWidth = 420;
constexpr int ChooserTopFromBottom = 172;
constexpr int ChooserHeight = 72;
constexpr int ChooserArrowWidth = 40;
constexpr int ChooserLineHeight = 22;
constexpr int ChooserAlpha = 190;      // darker than the band: it lies over the white snow

// Pressed this frame, or held long enough to repeat.
bool Repeats(const Framework::ButtonState& button) {
    return button.heldFrames == 1 || button.heldFrames >= RepeatAfterFrames;
}

// Truncation toward zero, as the layout wants.
int ToScreenOffset(double itemUnits) { return static_cast<int>(itemUnits * PixelsPerItem); }

}  // namespace

Title::Title(const Framework::SceneContext& handed) : SceneBase(handed) {
    if (!Framework::IsTown(context.game.town)) context.game.town = 1;
    Framework::PlayBgm(&Framework::Rc::morobito_l);
    menu = std::make_unique<Framework::ScrollMenu>();
    menu->current = 0;
    menu->Init(MenuItemCount);
    menu->wrap = true;
    menu->position = static_cast<double>(menu->current);
    for (int i = 0; i < MenuItemCount; ++i) menu->SetItemHeight(MenuItems[i].height, i);
    menu->cursorSound = &Framework::Rc::cursor18;
}

Title::~Title() {
    demo.reset();
    Framework::PlayBgm(nullptr);
    menu.reset();
}

Framework::SceneBase* Title::Update() {
    // While a demonstration plays the title stands still, exactly as an idle title would; the
    // key that ends it then acts on the title as it would have without one, so a recording of
    // the run replays the same without the demonstration.
    if (escapeEndedDemo && !input.buttons[Framework::Button9].down) escapeEndedDemo = false;
    if (demo != nullptr && StepDemo()) return this;
    if (demo == nullptr && darkness > 0) darkness = std::max(darkness - FadeStep, 0);  // back from a demonstration
    if (demo == nullptr && CountIdle()) return this;

    // Input only at rest, so a held direction repeats at the pace of the glide.
    if (!leaving && menu->AtRest()) ReadInput();
    StepPlayAgain();
    StepRecordsEntry();
    if (!leaving && !OptionsOpen()) StepTownChooser();
    if (OptionsOpen()) {
        idleFrames = 0;  // no demonstration under the options
        pointer.Forget();
    } else if (!leaving) {
        FollowPointer();
    }
    menu->Animate(GlideSpeed);

    Framework::SceneBase* next = this;
    if (leaving) {
        if (fadeLevel <= 0) {
            next = MenuItems[menu->current].action == MenuAction::StartGame ? StartGame() : nullptr;
        }
    }
    fadeLevel = Framework::StepFade(fadeLevel, leaving, FadeStep, FadeStep);
    return next;
}

Framework::SceneBase* Title::StartGame() { return CreateGamePlay(context); }

Framework::SceneOverlay* Title::CreateOptions() const { return CreateOptionsScreen(context); }

// The first that applies: Up, then Down, then a fresh Button1 press.
void Title::ReadInput() {
    const Framework::ButtonState* buttons = input.buttons;
    if (Repeats(buttons[Framework::Up])) {
        menu->Move(-1);
    } else if (Repeats(buttons[Framework::Down])) {
        menu->Move(+1);
    } else if (buttons[Framework::Button1].phase == Framework::JustPressed) {
        leaving = true;
        Framework::PlaySe(&Framework::Rc::cursor33);
    }
}

// The mouse selects by pressing Up/Down for the player and confirms with Button1 (next frame).
void Title::FollowPointer() {
    if (!liveInput) return;  // a script's title has no mouse
    const Platform::PointerState where = Platform::GetPointer();
    const Framework::ButtonState* buttons = input.buttons;
    const bool released = !buttons[Framework::Up].down && !buttons[Framework::Down].down &&
                          !buttons[Framework::Button1].down;
    const int h = context.Settings().screenHeight;
    if (where.clicked) {
        if (const int arrow = ChooserArrowAt(where.x, where.y); arrow != 0) {
            context.game = NextChoice(context.game, arrow, context.records, Framework::TodayUtc());
            Framework::PlaySe(&Framework::Rc::cursor18);
            return;
        }
    }
    if (where.clicked && where.x >= OptionsLeft && where.x < OptionsLeft + OptionsWidth &&
        where.y >= h - OptionsTopFromBottom && where.y < h - OptionsTopFromBottom + OptionsHeight) {
        OpenOptions();
        return;
    }
    const int hovered = where.inside ? ItemAt(where.x, where.y) : -1;
    pointerBits |= pointer.Step(where, hovered, menu->current, released && menu->AtRest());
}

int Title::ItemAt(int x, int y) const {
    const int h = context.Settings().screenHeight;
    const int bandHeight = 4 * Platform::GetDefaultFontSize() / 3;
    for (int i = 0; i < MenuItemCount; ++i) {
        const int top = h / 2 - ToScreenOffset(menu->ItemPosition(i)) - bandHeight / 2 + ItemTopOffset;
        if (x >= 0 && x < context.Settings().screenWidth / 2 && y >= top - 2 && y < top - 2 + bandHeight) return i;
    }
    return -1;
}

void Title::Draw() {
    if (demo != nullptr) {
        demo->Draw();
        DrawDemoOverlay();
    } else {
        DrawTitle();
    }
    if (darkness > 0) {
        Platform::SetBlendMode(Platform::BlendAlpha, darkness);
        Platform::DrawRect(0, 0, context.Settings().screenWidth, context.Settings().screenHeight, Platform::MakeColor(0, 0, 0), true);
        Platform::SetBlendMode(Platform::BlendNone, 0);
    }
}

void Title::DrawTitle() const {
    const int w = context.Settings().screenWidth;
    const int h = context.Settings().screenHeight;
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawImageRotated(w / 2, h / 2, 2.0, 0.0, Framework::Rc::title[0].handle, false, false);

    const int fontSize = Platform::GetDefaultFontSize();
    const int bandHeight = 4 * fontSize / 3;
    const int half = bandHeight / 2;

    // The half-transparent band glides with the selection.
    Platform::SetBlendMode(Platform::BlendAlpha, BandAlpha);
    const int bandCentre = h / 2 - ToScreenOffset(menu->position);
    Platform::DrawRect(0, bandCentre - half + BandTopOffset, w, bandCentre + half + BandTopOffset,
                       Platform::MakeColor(0, 0, 0), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);

    const bool atRest = menu->AtRest();
    for (int i = 0; i < MenuItemCount; ++i) {
        const bool selected = i == menu->current && atRest;
        const unsigned color = selected ? Platform::MakeColor(255, 255, 0) : Platform::MakeColor(175, 175, 175);
        const unsigned edge = selected ? Platform::MakeColor(255, 0, 0) : Platform::MakeColor(0, 0, 0);
        const int top = h / 2 - ToScreenOffset(menu->ItemPosition(i)) - half + ItemTopOffset;
        Platform::DrawTextEdged(ItemLeft, top, MenuItems[i].text, color, edge);
    }
    DrawScores();
    DrawOptionsEntry();
    DrawRecordsEntry();
    DrawTownMedals();
    DrawTownChooser();
}

Framework::GameChoice Title::NextChoice(const Framework::GameChoice& now, int direction,
                                        const Framework::PlayerRecords* records, const Framework::DayDate& today) {
    int lastOpen = 1;
    while (lastOpen < Framework::TownCount() && Framework::TownIsOpen(lastOpen + 1, records)) ++lastOpen;
    // A town not open yet (given by the command line) stands between the last open one and the day.
    if (!now.daily && now.town > lastOpen) {
        return direction > 0 ? Framework::DailyChoice(today) : Framework::GameChoice{lastOpen, false, {}};
    }
    // The ring: towns 1 .. lastOpen, then the day (position lastOpen + 1).
    const int ring = lastOpen + 1;
    const int position = now.daily ? ring : std::max(now.town, 1);
    const int next = ((position - 1 + (direction > 0 ? 1 : -1)) % ring + ring) % ring + 1;
    if (next == ring) return Framework::DailyChoice(today);
    return Framework::GameChoice{next, false, {}};
}

// Left and Right belong to live play only: a script's title never changes its town (its games
// are in the town its `town` or `day` line says), so no earlier script plays differently.
void Title::StepTownChooser() {
    if (!liveInput || demo != nullptr) return;
    const Framework::ButtonState* buttons = input.buttons;
    int direction = 0;
    if (Repeats(buttons[Framework::Left])) {
        direction = -1;
    } else if (Repeats(buttons[Framework::Right])) {
        direction = +1;
    }
    if (direction == 0) return;
    context.game = NextChoice(context.game, direction, context.records, Framework::TodayUtc());
    Framework::PlaySe(&Framework::Rc::cursor18);
}

int Title::ChooserArrowAt(int x, int y) const {
    const int top = context.Settings().screenHeight - ChooserTopFromBottom;
    if (y < top || y >= top + ChooserHeight) return 0;
    if (x >= ChooserLeft && x < ChooserLeft + ChooserArrowWidth) return -1;
    if (x >= ChooserLeft + ChooserWidth - ChooserArrowWidth && x < ChooserLeft + ChooserWidth) return +1;
    return 0;
}

void Title::DrawTownChooser() const {
    const int top = context.Settings().screenHeight - ChooserTopFromBottom;
    const unsigned shadow = Platform::MakeColor(0, 0, 0);
    Platform::SetBlendMode(Platform::BlendAlpha, ChooserAlpha);
    Platform::DrawRect(ChooserLeft, top, ChooserLeft + ChooserWidth, top + ChooserHeight, shadow, true);
    Platform::SetBlendMode(Platform::BlendNone, 0);

    const Framework::GameChoice& chosen = context.game;
    const unsigned white = Platform::MakeColor(255, 255, 255);
    const unsigned gold = Platform::MakeColor(255, 225, 40);
    const unsigned grey = Platform::MakeColor(200, 200, 200);
    char name[96];
    const char* townName = Framework::TownName(chosen.town);
    if (townName != nullptr) {
        std::snprintf(name, sizeof name, Tr("Town %d: %s"), chosen.town, townName);
    } else {
        std::snprintf(name, sizeof name, Tr("Town %d"), chosen.town);
    }
    char line[128];
    unsigned lineColour = grey;
    if (chosen.daily) {
        std::snprintf(line, sizeof line, "%04d-%02d-%02d: %s", chosen.day.year, chosen.day.month, chosen.day.day, name);
        std::snprintf(name, sizeof name, "%s", Tr("The town of the day"));
        lineColour = gold;
    } else if (const int closed = Framework::FirstClosedTown(context.records); closed != 0) {
        char score[24];
        Framework::FormatScore(Framework::OpensAtScore(closed), score, sizeof score);
        std::snprintf(line, sizeof line, Tr("Town %d opens at %s in Town %d"), closed, score, closed - 1);
    } else {
        std::snprintf(line, sizeof line, "%s", Tr("Every town is open"));
    }
    const int textLeft = ChooserLeft + ChooserArrowWidth + 8;
    // The arrows: triangles of one-pixel columns, pointing out of the strip.
    const int arrowMiddle = top + ChooserHeight / 2;
    for (int column = 0; column < 12; ++column) {
        const int half = column + 1;
        const int leftX = ChooserLeft + 12 + column;
        const int rightX = ChooserLeft + ChooserWidth - 13 - column;
        Platform::DrawRect(leftX, arrowMiddle - half, leftX + 1, arrowMiddle + half, white, true);
        Platform::DrawRect(rightX, arrowMiddle - half, rightX + 1, arrowMiddle + half, white, true);
    }
    Platform::DrawTextFormat(textLeft + 1, top + 9, shadow, "%s", name);
    Platform::DrawTextFormat(textLeft, top + 8, chosen.daily ? gold : white, "%s", name);
    Platform::DrawTextFormat(textLeft + 1, top + 9 + ChooserLineHeight, shadow, "%s", line);
    Platform::DrawTextFormat(textLeft, top + 8 + ChooserLineHeight, lineColour, "%s", line);
    const char* hint = Tr("Left / Right: town");
    Platform::DrawTextFormat(textLeft, top + 6 + 2 * ChooserLineHeight, Platform::MakeColor(160, 160, 160), "%s", hint);
}

void Title::DrawOptionsEntry() const {
    const int top = context.Settings().screenHeight - OptionsTopFromBottom;
    Platform::SetBlendMode(Platform::BlendAlpha, BandAlpha);
    Platform::DrawRect(OptionsLeft, top, OptionsLeft + OptionsWidth, top + OptionsHeight, Platform::MakeColor(0, 0, 0), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawTextFormat(OptionsLeft + 10, top + 6, Platform::MakeColor(220, 220, 220), "%s",
                             context.touchScreen ? Tr("Tap here: options") : Tr("O: options    Enter: confirm"));
}

}  // namespace Scene
