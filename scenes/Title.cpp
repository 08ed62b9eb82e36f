#include "scenes/Title.h"

#include <algorithm>
#include <iterator>

#include "framework/FrameClock.h"
#include "framework/GameSettings.h"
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

// Pressed this frame, or held long enough to repeat.
bool Repeats(const Framework::ButtonState& button) {
    return button.heldFrames == 1 || button.heldFrames >= RepeatAfterFrames;
}

// Truncation toward zero, as the layout wants.
int ToScreenOffset(double itemUnits) { return static_cast<int>(itemUnits * PixelsPerItem); }

}  // namespace

Title::Title(const Framework::SceneContext& handed) : SceneBase(handed) {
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
}

void Title::DrawOptionsEntry() const {
    const int top = context.Settings().screenHeight - OptionsTopFromBottom;
    Platform::SetBlendMode(Platform::BlendAlpha, BandAlpha);
    Platform::DrawRect(OptionsLeft, top, OptionsLeft + OptionsWidth, top + OptionsHeight, Platform::MakeColor(0, 0, 0), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawTextFormat(OptionsLeft + 10, top + 6, Platform::MakeColor(220, 220, 220), "%s",
                             Tr("O: options    Enter: confirm"));
}

}  // namespace Scene
