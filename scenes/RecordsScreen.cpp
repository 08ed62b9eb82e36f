/*
 * Shows one town's medal, goals and saved games above the daily bests, and lets the player step
 * through the towns. Update turns clicks and keys into a change of town or a close, and returns
 * false once closed; Draw then lays out the panel for whichever town is current. The records are
 * read again on each draw through a pointer the screen does not own, so they must outlive it. A
 * null pointer is allowed and gives the empty form of each section. Positions come from one chain
 * of constants, which the arrow click test also uses.
 */
#include "scenes/RecordsScreen.h"

#include <cstdio>

#include "framework/InputControl.h"
#include "framework/SoundPlayback.h"
#include "framework/TownGoals.h"
#include "framework/Towns.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/ResultsRecords.h"

namespace Scene {
namespace {

constexpr int PanelLeft = 40;
constexpr int PanelTop = 24;
constexpr int PanelWidth = 944;
constexpr int PanelHeight = 720;
constexpr int TextLeft = PanelLeft + 32;
constexpr int RowHeight = 22;
constexpr int TownTop = PanelTop + 64;
constexpr int ArrowWidth = 40;
constexpr int TownNameLeft = TextLeft + ArrowWidth + 8;
constexpr int TownNameWidth = 200;
// Each block starts a fixed number of rows below the one before, so a change here moves everything
// under it: the town is at 88, the goals at 132, the games at 242 and the days at 516.
constexpr int GoalsTop = TownTop + 2 * RowHeight;
constexpr int GamesTop = GoalsTop + 5 * RowHeight;
// Twelve rows leave room for the heading, ten games and one blank row before the extra 10 pixels.
constexpr int DaysTop = GamesTop + 12 * RowHeight + 10;
constexpr int GameColumns = 6;
// Offsets from TextLeft. The headings and the cells in DrawGames are indexed by the same column
// numbers, so all three must change together.
constexpr int ColumnLeft[GameColumns] = {0, 40, 130, 220, 400, 560};

unsigned Colour(int r, int g, int b) { return Platform::MakeColor(r, g, b); }

void Text(int x, int y, unsigned colour, const char* text) { Platform::DrawTextEdged(x, y, text, colour, Colour(0, 0, 0)); }

bool Pressed(const Framework::ButtonState& button) { return button.phase == Framework::JustPressed; }
// True on the first frame of a press, then on every frame from the 32nd, so a long hold runs
// through the towns.
bool Repeats(const Framework::ButtonState& button) { return button.heldFrames == 1 || button.heldFrames >= 32; }

}  // namespace

int RecordsTownArrowAt(int x, int y) {
    // The clickable row starts 4 pixels above the text and covers y 84 to 109. The left arrow
    // takes x 72 to 111 and the right one 320 to 359.
    if (y < TownTop - 4 || y >= TownTop + RowHeight) return 0;
    if (x >= TextLeft && x < TextLeft + ArrowWidth) return -1;
    if (x >= TownNameLeft + TownNameWidth && x < TownNameLeft + TownNameWidth + ArrowWidth) return +1;
    return 0;
}

RecordsScreen::RecordsScreen(const Framework::PlayerRecords* kept) : records(kept) {}

void RecordsScreen::ChangeTown(int direction) {
    const int towns = Framework::TownCount();
    // Towns count from 1, so the sum is done from 0 and shifted back. Adding the count keeps the
    // left operand of % from going negative: with 10 towns, stepping back from 1 gives (0 - 1 +
    // 10) % 10 + 1 = 10, and stepping on from 10 gives 1.
    town = (town - 1 + direction + towns) % towns + 1;
    Framework::PlaySe(&Framework::Rc::cursor18);
}

bool RecordsScreen::Update(const Framework::ButtonState* buttons, const Platform::PointerState& pointer) {
    using namespace Framework;
    // R is read directly from the platform, so its press has to be found by comparing with the
    // last frame. The state is stored before the branches below, so a frame spent on a click or an
    // arrow still updates it.
    const bool keyDown = Platform::IsKeyPressed(Key) != 0;
    const bool keyPressed = keyDown && !keyWasDown;
    keyWasDown = keyDown;
    // A click is handled ahead of the keys, and only one action is taken per frame.
    if (pointer.clicked) {
        const int arrow = RecordsTownArrowAt(pointer.x, pointer.y);
        if (arrow != 0) {
            ChangeTown(arrow);
        } else {
            closed = true;
        }
    } else if (Repeats(buttons[Left])) {
        ChangeTown(-1);
    } else if (Repeats(buttons[Right])) {
        ChangeTown(+1);
    } else if (keyPressed || Pressed(buttons[Button2]) || Pressed(buttons[Button7]) ||
               buttons[Button9].phase == JustReleased) {
        // Escape on its release, so the key is up when the title resumes.
        closed = true;
    }
    return !closed;
}

void RecordsScreen::Draw() const {
    Platform::SetBlendMode(Platform::BlendAlpha, 235);
    Platform::DrawRect(PanelLeft, PanelTop, PanelLeft + PanelWidth, PanelTop + PanelHeight, Colour(0, 0, 40), true);
    // The panel's fill is slightly see-through; blending ends here so the border and text are
    // drawn solid.
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawRect(PanelLeft, PanelTop, PanelLeft + PanelWidth, PanelTop + PanelHeight, Colour(150, 150, 150), false);
    Text(TextLeft, PanelTop + 20, Colour(255, 255, 0), Tr("RECORDS"));
    DrawTown();
    DrawGames();
    DrawDays();
    Text(TextLeft, PanelTop + PanelHeight - 30, Colour(200, 200, 200),
         Tr("Left/Right or click the arrows: town     R, Escape or click elsewhere: back"));
}

// The town's name between its arrows, its medal, and its goals each marked met or not.
void RecordsScreen::DrawTown() const {
    const unsigned white = Colour(235, 235, 235);
    Text(TextLeft + 12, TownTop, white, "<");
    char line[160];
    std::snprintf(line, sizeof line, Tr("Town %d"), town);
    Text(TownNameLeft, TownTop, Colour(255, 255, 0), line);
    Text(TownNameLeft + TownNameWidth + 12, TownTop, white, ">");
    // Without records a default standing is shown, while the targets below still come from the
    // town itself.
    const Framework::TownStanding standing = records != nullptr ? records->Standing(town) : Framework::TownStanding{};
    const Framework::TownTargets& targets = Framework::TargetsOf(town);
    char bronze[16], silver[16], gold[16];
    FormatGrouped(targets.bronze, bronze, sizeof bronze);
    FormatGrouped(targets.silver, silver, sizeof silver);
    FormatGrouped(targets.gold, gold, sizeof gold);
    const char* medal = Framework::MedalName(standing.medal);
    // A null medal name means no medal, and is replaced before it can reach Tr or the format.
    std::snprintf(line, sizeof line, Tr("Medal: %s     (Bronze %s, Silver %s, Gold %s)"),
                  medal != nullptr ? Tr(medal) : Tr("none yet"), bronze, silver, gold);
    Text(TownNameLeft + TownNameWidth + 72, TownTop, white, line);
    Text(TextLeft, GoalsTop, Colour(255, 225, 40), Tr("Goals"));
    for (int i = 0; i < Framework::GoalsPerTown; ++i) {
        // Bit i of the standing stands for goal i: a value of 5 marks the first and third goals as
        // met.
        const bool met = (standing.goals & (1u << i)) != 0;
        std::snprintf(line, sizeof line, met ? Tr("[met] %s") : Tr("[   ] %s"), Tr(targets.goals[i].text));
        Text(TextLeft + 24, GoalsTop + (i + 1) * RowHeight, met ? Colour(120, 255, 120) : white, line);
    }
}

// The ten best games of the town, best first, each figure in its column.
void RecordsScreen::DrawGames() const {
    const unsigned white = Colour(235, 235, 235);
    const unsigned heading = Colour(255, 225, 40);
    const char* headings[] = {"#", Tr("Score"), Tr("Bonus"), Tr("Blown up S/C/B"), Tr("Gifts S/C/B"), Tr("Date")};
    for (int column = 0; column < GameColumns; ++column) {
        Text(TextLeft + ColumnLeft[column], GamesTop, heading, headings[column]);
    }
    const int kept = records != nullptr ? records->TownGamesKept(town) : 0;
    // Null records also give 0 here, so the loop below never runs without records.
    if (kept == 0) {
        Text(TextLeft + 24, GamesTop + RowHeight, Colour(180, 180, 180), Tr("No game in this town yet."));
        return;
    }
    // The limit of ten keeps the rows above DaysTop however many games are kept.
    for (int i = 0; i < kept && i < 10; ++i) {
        const Framework::SavedGame* game = records->TownGame(town, i);
        if (game == nullptr) break;
        char cells[GameColumns][96];
        std::snprintf(cells[0], sizeof cells[0], "%d", i + 1);
        FormatGrouped(game->score, cells[1], sizeof cells[1]);
        FormatGrouped(game->bonus, cells[2], sizeof cells[2]);
        std::snprintf(cells[3], sizeof cells[3], "%d / %d / %d", game->explodeCount[0], game->explodeCount[1],
                      game->explodeCount[2]);
        std::snprintf(cells[4], sizeof cells[4], "%d / %d / %d", game->giftCount[0], game->giftCount[1], game->giftCount[2]);
        // "2026-12-24T18:30:00Z" as "2026-12-24 18:30"; a date of another writer as it is.
        std::snprintf(cells[5], sizeof cells[5], "%.10s %.5s%s", game->date.c_str(),
                      game->date.size() > 11 ? game->date.c_str() + 11 : "", game->day.empty() ? "" : Tr("  (town of the day)"));
        for (int column = 0; column < GameColumns; ++column) {
            Text(TextLeft + ColumnLeft[column], GamesTop + (i + 1) * RowHeight, white, cells[column]);
        }
    }
}

// The latest days' bests of the town of the day.
void RecordsScreen::DrawDays() const {
    Text(TextLeft, DaysTop, Colour(255, 225, 40), Tr("Town of the day: your best each day"));
    const int kept = records != nullptr ? records->DailyBestsKept() : 0;
    if (kept == 0) {
        Text(TextLeft + 24, DaysTop + RowHeight, Colour(180, 180, 180), Tr("No town of the day played yet."));
        return;
    }
    // Seven rows from 516 start their last line at 670, which leaves the help line at 714 clear.
    for (int i = 0; i < kept && i < DaysShown; ++i) {
        const Framework::DailyBest* day = records->DailyBestAt(i);
        if (day == nullptr) break;
        char score[16];
        FormatGrouped(day->score, score, sizeof score);
        char line[96];
        std::snprintf(line, sizeof line, Tr("%s: %s     (town %d)"), day->day.c_str(), score, day->town);
        Text(TextLeft + 24, DaysTop + (i + 1) * RowHeight, Colour(235, 235, 235), line);
    }
}

}  // namespace Scene
