#pragma once
// The game's one clock. Frames are due FrameIntervalMs apart; everything else about time is
// derived from that interval or from the game's own second below.

namespace Framework {

// Minimum milliseconds between two frames: the pacing's interval, at most 62.5 frames a second.
inline constexpr int FrameIntervalMs = 16;

// The game's own second, in frames. The rules count time in these (a game lasts 180 of them,
// 10800 frames; the clock on screen shows them), so it stays 60 although a frame is 16 ms long.
inline constexpr int FramesPerSecond = 60;

// Frames in `seconds` of real time at the frame interval (30 s: 1875 frames): for waits the
// player feels as time on the wall, such as the title's idle time before a demonstration.
constexpr int FramesInRealSeconds(int seconds) { return seconds * 1000 / FrameIntervalMs; }

// Frames in `seconds` of the game's own time (5 s: 300 frames).
constexpr int FramesInGameSeconds(int seconds) { return seconds * FramesPerSecond; }

// Whole game seconds shown for `frames` left, a started second counting as a whole one.
constexpr int GameSecondsShown(int frames) { return (frames + FramesPerSecond - 1) / FramesPerSecond; }

}  // namespace Framework
