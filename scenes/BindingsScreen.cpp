/*
 * Runs the list in which the player changes keys and pad buttons, as a small state machine stepped
 * by Update. Browsing moves the selection; choosing an action starts a capture; a finished or
 * cancelled capture passes through settling back to browsing. Changes go straight into the
 * context's settings, with a copy of the old bindings handed on for keeping. Draw only reads this
 * state, and the mouse test and the drawing share the same row measures.
 */
#include "scenes/BindingsScreen.h"

#include <cstdio>
#include <string>

#include "framework/FrameClock.h"
#include "framework/GameSettings.h"
#include "framework/KeyBindings.h"
#include "framework/KeyNames.h"
#include "framework/PlayerSettings.h"
#include "framework/SoundPlayback.h"
#include "framework/resources/Resources.h"
#include "platform/Translate.h"

namespace Scene {
namespace {

// Rows below ResetRow serve directly as action indexes, so the two counts must agree or a row
// would name the wrong action.
static_assert(BindingsScreen::ResetRow == Framework::BindableCount);

constexpr int KeyCodeCount = 256;

constexpr int PanelTop = 120;
constexpr int FirstRowTop = PanelTop + 84;
constexpr int RowHeight = 36;
constexpr int NameLeft = BindingsScreen::Left + 32;
constexpr int KeysLeft = BindingsScreen::Left + 192;
constexpr int PadLeft = BindingsScreen::Left + 432;
constexpr int MarkLeft = BindingsScreen::Left + 592;
// The header of 84, ten rows of 36 and a footer of 72 make 516 pixels, so the panel spans 120 to
// 636.
constexpr int PanelHeight = FirstRowTop - PanelTop + BindingsScreen::RowCount * RowHeight + 72;
constexpr int RepeatAfterFrames = 20;
constexpr int RepeatEveryFrames = 4;

// Pad Start sets button 8 and the pause bit together; the pause bit is the one named Start.
constexpr int StartPadBits = (1 << 11) | (1 << 13);
constexpr int StartPadBit = 13;

bool Pressed(const Framework::ButtonState& button) { return button.phase == Framework::JustPressed; }

// True on the first frame of a hold, then at frames 20, 24, 28 and so on, which lets a held
// direction run through the list.
bool Repeats(const Framework::ButtonState& button) {
    return button.heldFrames == 1 ||
           (button.heldFrames >= RepeatAfterFrames && button.heldFrames % RepeatEveryFrames == 0);
}

// The first key down (by scan code), 0 when none is.
int KeyDown() {
    for (int key = 1; key < KeyCodeCount; ++key) {
        if (Platform::IsKeyPressed(key) != 0) return key;
    }
    return 0;
}

// Reduces a pad mask to one bit number, the lowest set bit winning: 0x30 gives 4. Start must be
// tested first, since its mask 0x2800 would otherwise give 11 instead of 13.
int PadBitOf(int padMask) {
    if ((padMask & StartPadBits) == StartPadBits) return StartPadBit;
    for (int bit = 0; bit < Framework::PadBitCount; ++bit) {
        if ((padMask & (1 << bit)) != 0) return bit;
    }
    return Framework::NoPadInput;
}

}  // namespace

int BindingsScreen::RowTop(int row) { return FirstRowTop + row * RowHeight; }

// Returns false when the player leaves the screen, true while it stays open. Capturing and
// settling come first and end the call, so that no input meant for them also moves the selection
// or closes the list.
bool BindingsScreen::Update(const Framework::ButtonState* buttons, const Platform::PointerState& pointer) {
    using namespace Framework;
    if (capturing) {
        Capture(pointer);
        return true;
    }
    if (settling) {
        // The key just bound may press a button of this menu: nothing counts until all are up.
        bool anyDown = false;
        for (int i = 0; i < ButtonCount; ++i) anyDown = anyDown || buttons[i].down;
        // The frame in which the last button comes up is still swallowed here. Otherwise the
        // release of the Escape that cancelled a capture would back out of the whole screen.
        settling = anyDown;
        return true;
    }
    const int hovered = pointer.inside ? RowAt(pointer.x, pointer.y) : -1;
    // A pointer at rest does not select, or it would pull the selection back each frame while the
    // player uses the keys.
    if (hovered >= 0 && (pointer.moved || pointer.clicked)) current = hovered;
    if (hovered >= 0 && pointer.clicked) {
        if (hovered == BackRow) return false;
        Choose(hovered);
        return true;
    }
    if (Repeats(buttons[Up])) {
        // Adding RowCount - 1 steps back without a negative remainder: from row 0 it gives 9 % 10,
        // the last row.
        current = (current + RowCount - 1) % RowCount;
        PlaySe(&Rc::cursor18);
    } else if (Repeats(buttons[Down])) {
        current = (current + 1) % RowCount;
        PlaySe(&Rc::cursor18);
    } else if (Pressed(buttons[Button1])) {
        if (current == BackRow) return false;
        Choose(current);
    } else if (Pressed(buttons[Button2]) || Pressed(buttons[Button7]) || buttons[Button9].phase == JustReleased) {
        return false;  // as in the options screen: X, Q or Escape (on its release) back out
    }
    return true;
}

// Acts on the reset row and the action rows; Update handles the Back row itself before calling
// this.
void BindingsScreen::Choose(int row) {
    Framework::PlaySe(&Framework::Rc::cursor18);
    if (row == ResetRow) {
        // Copied, not referenced, because the next line overwrites the settings and Kept needs the
        // old state to compare with.
        const Framework::KeyBindings before = context.Settings().keyBindings;
        context.Settings().keyBindings = Framework::KeyBindings::Defaults();
        Kept(before);
    } else if (row < Framework::BindableCount) {
        capturing = true;
        // The key or button that chose the row is usually still down and would be bound at once.
        waitForRelease = true;
        reservedTried = false;
    }
}

// Runs once a frame during a capture and takes the first input after everything was released. Keys
// are looked at before the pad, so a key wins when both are down in the same frame.
void BindingsScreen::Capture(const Platform::PointerState& pointer) {
    const int key = KeyDown();
    const int pad = Platform::GetPadInput(Platform::FirstPad);
    if (waitForRelease) {
        waitForRelease = key != 0 || pad != 0;
        // A click goes on to the cancel below even while something is held, so a stuck pad input
        // cannot trap the player here.
        if (!pointer.clicked) return;
    }
    bool done = true;
    if (pointer.clicked || key == Framework::EscapeKeyCode) {
        // cancelled: the binding stays
    } else if (key != 0 && Framework::IsReservedKey(key)) {
        // The capture stays open after a reserved key, and the flag makes Draw show the reason
        // until another row is chosen.
        reservedTried = true;
        done = false;
    } else if (key != 0) {
        const Framework::KeyBindings before = context.Settings().keyBindings;
        context.Settings().keyBindings.BindKey(current, key);
        Kept(before);
    } else if (pad != 0) {
        const Framework::KeyBindings before = context.Settings().keyBindings;
        context.Settings().keyBindings.BindPad(current, PadBitOf(pad));
        Kept(before);
    } else {
        done = false;
    }
    if (done) {
        capturing = false;
        // Set after a cancel as well as after a binding, as either may leave a key down.
        settling = true;
    }
}

void BindingsScreen::Kept(const Framework::KeyBindings& before) {
    Framework::KeepBindings(before, context.Settings().keyBindings);
}

// Rows reach from 8 pixels above their text, so row 0 takes y 196 to 231 and anything from 556 on
// is no row. The upper limit needs its own test: integer division rounds toward zero, and y = 195
// would count as row 0.
int BindingsScreen::RowAt(int x, int y) const {
    if (x < Left || x >= Left + Width || y < FirstRowTop - 8) return -1;
    const int row = (y - (FirstRowTop - 8)) / RowHeight;
    return row < RowCount ? row : -1;
}

void BindingsScreen::Draw() const {
    const Framework::KeyBindings& bindings = context.Settings().keyBindings;
    const unsigned black = Platform::MakeColor(0, 0, 0);
    const unsigned white = Platform::MakeColor(235, 235, 235);
    const unsigned yellow = Platform::MakeColor(255, 255, 0);
    const unsigned grey = Platform::MakeColor(150, 150, 150);
    const unsigned warning = Platform::MakeColor(255, 140, 60);

    // Paints back to front: the translucent panel, the darker band behind the selected row, then
    // the outline and texts with blending off again.
    Platform::SetBlendMode(Platform::BlendAlpha, 235);
    Platform::DrawRect(Left, PanelTop, Left + Width, PanelTop + PanelHeight, Platform::MakeColor(0, 0, 40), true);
    Platform::SetBlendMode(Platform::BlendAlpha, 128);
    const int bandTop = RowTop(current) - 8;
    Platform::DrawRect(Left + 8, bandTop, Left + Width - 8, bandTop + RowHeight - 6, black, true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawRect(Left, PanelTop, Left + Width, PanelTop + PanelHeight, grey, false);
    Platform::DrawTextEdged(NameLeft, PanelTop + 20, Tr("KEYS AND CONTROLLER"), yellow, black);
    Platform::DrawTextFormat(KeysLeft, PanelTop + 52, grey, "%s", Tr("Keyboard"));
    Platform::DrawTextFormat(PadLeft, PanelTop + 52, grey, "%s", Tr("Controller"));

    for (int row = 0; row < RowCount; ++row) {
        const int top = RowTop(row);
        const bool selected = row == current;
        const unsigned colour = selected ? yellow : white;
        if (row == ResetRow) {
            Platform::DrawTextEdged(NameLeft, top, Tr("Reset to defaults"), colour, black);
            continue;
        }
        if (row == BackRow) {
            Platform::DrawTextEdged(NameLeft, top, Tr("Back"), colour, black);
            continue;
        }
        const Framework::ButtonBinding& binding = bindings.Of(row);
        Platform::DrawTextEdged(NameLeft, top, Tr(Framework::BindableActions[row].name), colour, black);
        // The prompt takes the place of this row's bindings and clash marks until the capture
        // ends.
        if (selected && capturing) {
            Platform::DrawTextFormat(KeysLeft, top, yellow, "%s", Tr("Press a key or pad button ..."));
            continue;
        }
        // Keyboard and pad clashes are tested apart, so only the column that is shared turns to
        // the warning colour.
        const bool keyClash = bindings.KeyConflicts(row);
        const bool padClash = bindings.PadConflicts(row);
        Platform::DrawTextFormat(KeysLeft, top, keyClash ? warning : colour, "%s%s", keyClash ? "! " : "",
                                 Framework::KeysText(binding).c_str());
        Platform::DrawTextFormat(PadLeft, top, padClash ? warning : colour, "%s%s", padClash ? "! " : "",
                                 Framework::PadText(binding).c_str());
        const int other = bindings.ConflictOf(row);
        if (other >= 0) {
            Platform::DrawTextFormat(MarkLeft, top, warning, Tr("! also %s"),
                                     Tr(Framework::BindableActions[other].name));
        }
    }

    const int footer = PanelTop + PanelHeight - 52;
    if (capturing) {
        Platform::DrawTextFormat(NameLeft, footer, yellow, Tr("New key or pad button for %s.   Escape: cancel"),
                                 Tr(Framework::BindableActions[current].name));
        if (reservedTried) {
            Platform::DrawTextFormat(NameLeft, footer + 22, warning, "%s",
                                     Tr("Enter and O keep their own use: choose another key."));
        }
        // The capture's own hints replace the usual two footer lines, which would overlap them.
        return;
    }
    Platform::DrawTextFormat(NameLeft, footer, grey, "%s",
                             Tr("Up/Down: choose   Z or Enter: change   Escape: back   or use the mouse"));
    Platform::DrawTextFormat(NameLeft, footer + 22, grey, "%s",
                             Tr("Escape always backs out and quits; Enter confirms in menus; O opens the options."));
}

}  // namespace Scene
