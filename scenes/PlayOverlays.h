#pragma once
// What a game shows beside the display the rules give: the bonus and the worth of the next
// scoring hit, the seconds left and the time bar's flash in a blast, how to start and how
// scoring works, the pause overlay and the rank. Drawing only: nothing here changes the game.
namespace Framework { class KeyBindings; }

namespace Scene {

// Under the score line (whose left top is given): the bonus, and how a scoring hit's worth is
// made (the worth itself is on the score line).
void DrawScoreDetails(int scoreLeft, int scoreTop, int bonus);
// Beside the time bar: the seconds left; in a blast the bar flashes and says why. With
// `lostFrames` of 0 or more, the line under the bar says what the latest stay in one's own blast
// cost (while in it and for a while after).
void DrawTimeDetails(int barLeft, int barRight, int framesLeft, bool inBlast, int frameCount, int lostFrames = -1);
// Under the message before launch: how to start (with the player's keys) and how scoring works.
void DrawStartHelp(const Framework::KeyBindings& keys, int screenWidth, int screenHeight);
// Over a paused game: what is going on and the player's keys.
void DrawPauseOverlay(const Framework::KeyBindings& keys, int screenWidth, int screenHeight, int panelLeft = 0);
// Whether (x, y) is on the pause overlay's options entry, which a click opens.
bool PauseOptionsEntryAt(int screenHeight, int x, int y);
// On the results: where this game stands among the player's saved games (nothing while it is
// still being saved: a negative rank), and how to go on.
void DrawResultsRank(int screenWidth, int screenHeight, bool keepsScores, int rank);
// A demonstration's label, its blinking word under `top` (what the corner above holds).
void DrawDemoLabel(int screenWidth, int screenHeight, int frameCount, int top);

}  // namespace Scene
