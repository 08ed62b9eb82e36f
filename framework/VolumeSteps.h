#pragma once
// The options' volume sliders: even steps to the ear, 3 dB apart, from silence (step 0) through
// -24 dB (step 1) up to full (the top step), each placed on the game's own volume value
// (`BgmVolume` and `SeVolume`, 0..255 on their own curves), so Game.ini keeps its meaning and
// a value written by hand still plays as it always did.
namespace Framework::VolumeSteps {

enum class Curve { Music, Effects };  // BgmVolume's curve (MIDI level) or SeVolume's (decibel)

inline constexpr int Top = 9;              // the full volume's step
inline constexpr int DecibelsPerStep = 3;

int Decibels(int step);                    // what a step is meant to sound at: 0, -3, ... -24; step 0 silent
int Volume(Curve curve, int step);         // the volume value of a step (0 for step 0, 255 for the top)
// How loud a volume value plays, in whole decibels under full (rounded; -100 is silence).
int PlayedDecibels(Curve curve, int volume);
int NearestStep(Curve curve, int volume);  // the step a volume value is closest to, by ear
int StepDown(Curve curve, int volume);     // the value of the highest step below `volume` (0 at the bottom)
int StepUp(Curve curve, int volume);       // the value of the lowest step above it (255 at the top)

}  // namespace Framework::VolumeSteps
