/*
 * Shows the options panel over another screen and applies each change at once, with no separate
 * confirm step. Update turns pointer and buttons into a selected row and a direction of -1 or +1,
 * and Change carries that out on the shared game settings and passes the field to KeepSetting.
 * Draw reads the same settings afresh on each call, so it needs no word from Change. While the key
 * bindings screen is open it takes over both input and drawing, and this panel waits behind it.
 */
#include "scenes/OptionsScreen.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "framework/FrameClock.h"
#include "framework/GameSettings.h"
#include "framework/PlayerSettings.h"
#include "framework/SoundPlayback.h"
#include "framework/VolumeSteps.h"
#include "framework/resources/Resources.h"
#include "platform/Translate.h"
#include "scenes/Scenes.h"

namespace Scene {
namespace {

constexpr int EntryCount = static_cast<int>(OptionEntry::Count);
// Indexed by OptionEntry, so the names must stand in the enumerators' order. An entry added
// without a name here would leave a null pointer for Draw to pass on.
constexpr const char* EntryNames[EntryCount] = {
    TrLater("Music volume"),
    TrLater("Effects volume"),
    TrLater("Full screen"),
    TrLater("Picture"),
    TrLater("Town map while playing"),
    TrLater("Keys and controller"),
    TrLater("View of the town"),
    TrLater("Camera"),
    TrLater("Back"),
};
constexpr int ScalingCount = 3;
constexpr const char* ScalingNames[ScalingCount] = {TrLater("Auto"), TrLater("Whole steps"), TrLater("Fill screen")};

constexpr int PanelLeft = 192;
constexpr int PanelTop = 200;
constexpr int PanelWidth = 640;
constexpr int RowTop = PanelTop + 64;
constexpr int RowHeight = 40;
constexpr int NameLeft = PanelLeft + 40;
constexpr int ValueLeft = PanelLeft + 340;
// The height is 64 above the rows, 40 for each row and 56 below for the help line: 480 for nine
// entries. It grows with EntryCount, while PanelTop stays fixed.
constexpr int PanelHeight = RowTop - PanelTop + EntryCount * RowHeight + 56;
constexpr int BarCells = Framework::VolumeSteps::Top;  // one cell a step above silence
constexpr int RepeatAfterFrames = 20;
constexpr int RepeatEveryFrames = 4;

bool Pressed(const Framework::ButtonState& button) { return button.phase == Framework::JustPressed; }

// Pressed, or held long enough to repeat.
bool Repeats(const Framework::ButtonState& button) {
    // Acts on frame 1, then on frames 20, 24, 28 and so on. RepeatAfterFrames is a multiple of
    // RepeatEveryFrames, so the first repeat falls exactly on frame 20.
    return button.heldFrames == 1 ||
           (button.heldFrames >= RepeatAfterFrames && button.heldFrames % RepeatEveryFrames == 0);
}

// One volume value moved a step along its slider.
int Stepped(Framework::VolumeSteps::Curve curve, int volume, int direction) {
    return direction < 0 ? Framework::VolumeSteps::StepDown(curve, volume) : Framework::VolumeSteps::StepUp(curve, volume);
}

}  // namespace

bool OptionsScreen::Update(const Framework::ButtonState* buttons, const Platform::PointerState& pointer) {
    using namespace Framework;
    if (keys != nullptr) {
        // The frame that closes the bindings screen still returns here, so the press that closed
        // it is not also read as a command to this panel.
        if (!keys->Update(buttons, pointer)) keys.reset();
        return true;
    }
    const int hovered = pointer.inside ? EntryAt(pointer.x, pointer.y) : -1;
    // A pointer merely resting on a row does not select it; otherwise it would undo each move made
    // with the keys.
    if (hovered >= 0 && (pointer.moved || pointer.clicked)) current = hovered;
    // The lowering part spans x 532 to 571, which holds the "<" and the first two cells of a
    // volume bar. A click on the entry's name therefore raises the value.
    if (hovered >= 0 && pointer.clicked) {
        // A click on the left part of a value lowers it, anywhere else in the row raises it.
        Change(static_cast<OptionEntry>(hovered), pointer.x < ValueLeft + 40 && pointer.x >= ValueLeft ? -1 : +1);
    }

    if (Repeats(buttons[Up])) {
        // Adding EntryCount first keeps the remainder from going negative: from row 0 of nine, (0
        // + 9 - 1) % 9 gives 8, the last row.
        current = (current + EntryCount - 1) % EntryCount;
        PlaySe(&Rc::cursor18);
    } else if (Repeats(buttons[Down])) {
        current = (current + 1) % EntryCount;
        PlaySe(&Rc::cursor18);
    } else if (Repeats(buttons[Left])) {
        Change(static_cast<OptionEntry>(current), -1);
    } else if (Repeats(buttons[Right])) {
        Change(static_cast<OptionEntry>(current), +1);
    } else if (Pressed(buttons[Button1])) {
        // Uses Pressed, not Repeats, so holding this button changes the entry once, while Left and
        // Right go on repeating.
        Change(static_cast<OptionEntry>(current), +1);
    } else if (Pressed(buttons[Button2]) || Pressed(buttons[Button7]) ||
               buttons[Button9].phase == JustReleased) {
        // X, Q or Escape: back. Escape on its release, so the key is up when the scene resumes.
        closed = true;
    }
    // False tells the caller that the panel is done; closed may have been set just above or by
    // Change for the Back entry.
    return !closed;
}

// Direction matters only to the two volumes and the scaling. The on/off entries flip either way,
// and Keys and Back ignore it.
void OptionsScreen::Change(OptionEntry entry, int direction) {
    Framework::GameSettings& app = context.Settings();
    switch (entry) {
    case OptionEntry::MusicVolume:
        app.bgmVolume = Stepped(Framework::VolumeSteps::Curve::Music, app.bgmVolume, direction);
        Framework::RefreshBgmVolume();
        Framework::KeepSetting(app, &Framework::GameSettings::bgmVolume);
        break;
    case OptionEntry::EffectsVolume:
        app.seVolume = Stepped(Framework::VolumeSteps::Curve::Effects, app.seVolume, direction);
        Framework::PlaySe(&Framework::Rc::bell02);  // heard at the new volume
        Framework::KeepSetting(app, &Framework::GameSettings::seVolume);
        break;
    case OptionEntry::FullScreen:
        // Flips what the platform reports, not the stored setting, so a press still switches the
        // mode if the two have come to differ.
        app.fullScreen = !Platform::IsFullScreen();
        Platform::SetFullScreen(app.fullScreen);
        Framework::KeepSetting(app, &Framework::GameSettings::fullScreen);
        break;
    case OptionEntry::Scaling:
        // Wraps both ways: from 0 going down, (0 + 3 - 1) % 3 gives 2. Without the added count the
        // result would be -1.
        app.pictureScaling = (app.pictureScaling + ScalingCount + direction) % ScalingCount;
        Platform::SetPictureScaling(static_cast<Platform::PictureScaling>(app.pictureScaling));
        Framework::KeepSetting(app, &Framework::GameSettings::pictureScaling);
        break;
    case OptionEntry::TownMap:
        app.showScanner = !app.showScanner;
        Framework::KeepSetting(app, &Framework::GameSettings::showScanner);
        break;
    case OptionEntry::Keys:
        // From here on a non-null keys sends Update and Draw to the bindings screen, until Update
        // resets it.
        keys = std::make_unique<BindingsScreen>(context);
        break;
    case OptionEntry::View:
        app.classicView = !app.classicView;
        Platform::SetViewKind(app.classicView ? Platform::ViewKind::Classic : Platform::ViewKind::Screen);
        Framework::KeepSetting(app, &Framework::GameSettings::classicView);
        break;
    case OptionEntry::Camera:
        app.leadCamera = !app.leadCamera;
        Framework::KeepSetting(app, &Framework::GameSettings::leadCamera);
        break;
    case OptionEntry::Back:
        closed = true;
        break;
    case OptionEntry::Count:
        break;
    }
    // The effects entry has already played its own sample at the new volume, and a second sound
    // would blur it.
    if (entry != OptionEntry::EffectsVolume && entry != OptionEntry::Back) Framework::PlaySe(&Framework::Rc::cursor18);
}

// Gives the row under a point, or -1 outside the rows. Rows start 8 pixels above their text, so y
// 256 to 295 is row 0 and y 300 is row 1. The check against the top edge is needed because
// division rounds towards zero: y 250 would give -6 / 40 = 0 and count as row 0.
int OptionsScreen::EntryAt(int x, int y) const {
    if (x < PanelLeft || x >= PanelLeft + PanelWidth || y < RowTop - 8) return -1;
    const int row = (y - (RowTop - 8)) / RowHeight;
    return row < EntryCount ? row : -1;
}

void OptionsScreen::Draw() const {
    if (keys != nullptr) {
        keys->Draw();
        return;
    }
    const Framework::GameSettings& app = context.Settings();
    const unsigned black = Platform::MakeColor(0, 0, 0);
    const unsigned white = Platform::MakeColor(235, 235, 235);
    const unsigned yellow = Platform::MakeColor(255, 255, 0);
    const unsigned grey = Platform::MakeColor(150, 150, 150);

    Platform::SetBlendMode(Platform::BlendAlpha, 235);  // the screen under it stays in view, its text does not distract
    Platform::DrawRect(PanelLeft, PanelTop, PanelLeft + PanelWidth, PanelTop + PanelHeight,
                       Platform::MakeColor(0, 0, 40), true);
    Platform::SetBlendMode(Platform::BlendAlpha, 128);
    // The band starts where EntryAt starts the row, but is 8 pixels shorter, which leaves a gap
    // between rows that still takes clicks.
    const int bandTop = RowTop - 8 + current * RowHeight;
    Platform::DrawRect(PanelLeft + 8, bandTop, PanelLeft + PanelWidth - 8, bandTop + RowHeight - 8, black, true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawRect(PanelLeft, PanelTop, PanelLeft + PanelWidth, PanelTop + PanelHeight, grey, false);
    Platform::DrawTextEdged(NameLeft, PanelTop + 20, Tr("OPTIONS"), yellow, black);

    for (int i = 0; i < EntryCount; ++i) {
        const int top = RowTop + i * RowHeight;
        const bool selected = i == current;
        Platform::DrawTextEdged(NameLeft, top, Tr(EntryNames[i]), selected ? yellow : white, black);
        // Each row fills either value or volume. A volume of -1 means the row has no bar, and an
        // empty value, as for Back, draws nothing.
        char value[32] = "";
        int volume = -1;
        auto curve = Framework::VolumeSteps::Curve::Music;
        switch (static_cast<OptionEntry>(i)) {
        case OptionEntry::MusicVolume: volume = app.bgmVolume; break;
        case OptionEntry::EffectsVolume:
            volume = app.seVolume;
            curve = Framework::VolumeSteps::Curve::Effects;
            break;
        case OptionEntry::FullScreen:
            std::snprintf(value, sizeof value, "< %s >", Platform::IsFullScreen() ? Tr("On") : Tr("Off"));
            break;
        case OptionEntry::Scaling:
            // The clamp keeps a stored number outside 0 to 2 from reading past the names; 7 would
            // show the last one.
            std::snprintf(value, sizeof value, "< %s >",
                          Tr(ScalingNames[std::clamp(app.pictureScaling, 0, ScalingCount - 1)]));
            break;
        case OptionEntry::TownMap:
            std::snprintf(value, sizeof value, "< %s >", app.showScanner ? Tr("On") : Tr("Off"));
            break;
        case OptionEntry::Keys: std::snprintf(value, sizeof value, "%s", "..."); break;
        case OptionEntry::View:
            std::snprintf(value, sizeof value, "< %s >", app.classicView ? Tr("Classic") : Tr("Window's size"));
            break;
        case OptionEntry::Camera:
            std::snprintf(value, sizeof value, "< %s >", app.leadCamera ? Tr("Lead") : Tr("Centred"));
            break;
        case OptionEntry::Back:
        case OptionEntry::Count: break;
        }
        if (volume >= 0) {
            // A bar of one cell a step, and how loud the value plays: its decibels under full
            // (0 dB, the file's own level), or off.
            Platform::DrawTextFormat(ValueLeft, top, selected ? yellow : white, "<");
            // Cells below this step are filled and the rest are grey outlines. Step 0 has no
            // filled cell and reads as off instead of a decibel figure.
            const int cells = Framework::VolumeSteps::NearestStep(curve, volume);
            for (int c = 0; c < BarCells; ++c) {
                const int x = ValueLeft + 20 + c * 10;
                Platform::DrawRect(x, top + 2, x + 8, top + 16, c < cells ? (selected ? yellow : white) : grey, c < cells);
            }
            if (cells == 0) {
                Platform::DrawTextFormat(ValueLeft + 20 + BarCells * 10 + 6, top, selected ? yellow : white, Tr("> off"));
            } else {
                Platform::DrawTextFormat(ValueLeft + 20 + BarCells * 10 + 6, top, selected ? yellow : white, "> %d dB",
                                         Framework::VolumeSteps::PlayedDecibels(curve, volume));
            }
        } else if (value[0] != '\0') {
            // The text goes in through "%s", so a percent sign in a translation is not taken as a
            // format.
            Platform::DrawTextFormat(ValueLeft, top, selected ? yellow : white, "%s", value);
        }
    }
    Platform::DrawTextFormat(NameLeft, PanelTop + PanelHeight - 30, grey, "%s",
                             Tr("Up/Down: choose   Left/Right, Z or Enter: change   Escape: back   or use the mouse"));
}

// Catching the exception also covers allocations made inside the constructor, which a nothrow new
// would let through. The caller gets null when memory runs out.
Framework::SceneOverlay* CreateOptionsScreen(const Framework::SceneContext& context) {
    try {
        return new OptionsScreen(context);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace Scene
