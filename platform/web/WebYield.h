#pragma once
// A run that draws nothing never waits for the browser's animation frames: without a pause now
// and then, its page could not answer the player (nor be closed) until the run ends. Desktop
// builds compile this to nothing.

namespace Platform::Web {

// After a frame: gives the browser a turn when the program has kept it for a while (about
// 25 ms) without one; costs nothing otherwise. No wait without ASYNCIFY (under node).
void YieldWhenBusy();

// Gives the browser a turn now: back after its pending work, without the minimum delay timers
// set from timers get. No wait without ASYNCIFY.
void YieldToBrowser();

// The program has just given the browser a turn (a shown frame waited for the next one).
void NoteYielded();

}  // namespace Platform::Web
