// The title's way to the records: R or a click on its "Records" entry opens the records screen
// over the title (as the options open: the title sees no buttons meanwhile, and a recording
// holds none), and a compact line of each town's medal and goals; and the PLAY the results'
// "again" leads to.
#include <cstdio>
#include <new>

#include "framework/GameSettings.h"
#include "framework/InputControl.h"
#include "framework/KeyBindings.h"
#include "framework/PlayerRecords.h"
#include "framework/SoundPlayback.h"
#include "framework/TownGoals.h"
#include "framework/Towns.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/RecordsScreen.h"
#include "scenes/Title.h"

namespace Scene {
namespace {

// Above the options entry, as wide.
constexpr int EntryLeft = 800;
constexpr int EntryTopFromBottom = 104;
constexpr int EntryWidth = 200;
constexpr int EntryHeight = 28;
constexpr int MedalsLeft = 440;
constexpr int MedalsTopFromBottom = 200;  // above the town chooser
constexpr int BandAlpha = 128;
constexpr int MedalsAlpha = 180;  // over the fence and the snow

bool OnEntry(int x, int y, int screenHeight) {
    const int top = screenHeight - EntryTopFromBottom;
    return x >= EntryLeft && x < EntryLeft + EntryWidth && y >= top && y < top + EntryHeight;
}

bool KeyBoundToButton(const Framework::GameSettings& settings, int key) {
    for (const Framework::ButtonBinding& binding : settings.keyBindings.buttons) {
        for (int k : binding.keys) {
            if (k == key) return true;
        }
    }
    return false;
}

}  // namespace

void Title::StepRecordsEntry() {
    const bool keyDown = liveInput && !KeyBoundToButton(context.Settings(), RecordsScreen::Key) && Platform::IsKeyPressed(RecordsScreen::Key) != 0;
    const bool pressed = keyDown && !recordsKeyWasDown;
    // While a screen is open over the title its keys are its own: the press that closes the
    // records is not one that opens them again.
    recordsKeyWasDown = keyDown || OptionsOpen();
    if (!liveInput || leaving || OptionsOpen() || demo != nullptr) return;
    const Platform::PointerState where = Platform::GetPointer();
    if (!pressed && !(where.clicked && OnEntry(where.x, where.y, context.Settings().screenHeight))) return;
    Framework::PlaySe(&Framework::Rc::cursor18);
    idleFrames = 0;
    OpenOverlay(new (std::nothrow) RecordsScreen(context.records));
}

void Title::StepPlayAgain() {
    if (!playAgain || !liveInput || leaving || OptionsOpen() || demo != nullptr) return;
    playAgain = false;
    menu->current = 0;  // PLAY, where a new title starts
    pointerBits |= Framework::MaskOf(Framework::Button1);
}

void Title::DrawRecordsEntry() const {
    const int top = context.Settings().screenHeight - EntryTopFromBottom;
    Platform::SetBlendMode(Platform::BlendAlpha, BandAlpha);
    Platform::DrawRect(EntryLeft, top, EntryLeft + EntryWidth, top + EntryHeight, Platform::MakeColor(0, 0, 0), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawTextFormat(EntryLeft + 10, top + 6, Platform::MakeColor(220, 220, 220), "%s", Tr("R: Records"));
}

// "Medals  1: Silver 2/3  2: - 0/3 ...": the medal each town holds and how many of its goals.
void Title::DrawTownMedals() const {
    const Framework::PlayerRecords* records = context.records;
    if (records == nullptr || !records->Keeps()) return;
    // A new player (no game kept yet) sees the title as it always was.
    bool anyGame = false;
    for (int town = 1; town <= Framework::TownCount(); ++town) anyGame = anyGame || records->HasBestScore(town);
    if (!anyGame) return;
    char line[256];
    int used = std::snprintf(line, sizeof line, "%s", Tr("Medals and goals:"));
    for (int town = 1; town <= Framework::TownCount() && used > 0 && used < static_cast<int>(sizeof line); ++town) {
        const Framework::TownStanding standing = records->Standing(town);
        const char* medal = Framework::MedalName(standing.medal);
        used += std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used), Tr("  %d: %s %d/%d"), town,
                              medal != nullptr ? Tr(medal) : "-", Framework::GoalCount(standing.goals),
                              Framework::GoalsPerTown);
    }
    const int top = context.Settings().screenHeight - MedalsTopFromBottom;
    Platform::SetBlendMode(Platform::BlendAlpha, MedalsAlpha);
    Platform::DrawRect(MedalsLeft - 8, top - 4, EntryLeft + EntryWidth, top + 24, Platform::MakeColor(0, 0, 0), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawTextFormat(MedalsLeft, top, Platform::MakeColor(255, 225, 40), "%s", line);
}

}  // namespace Scene
