#pragma once
// A sound effect described as text: global settings and a list of layers, each one
// oscillator or noise source with its own envelope, pitch sweep and filter sweep.
#include <cstdint>
#include <string>
#include <vector>

namespace SfxGen {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

struct Layer {
    Wave wave = Wave::Sine;
    double start = 0.0;        // seconds from the start of the effect
    double length = -1.0;      // seconds; below 0: until the end of the effect
    double amp = 1.0;          // linear gain before normalisation
    double freqStart = 440.0;  // Hz; the pitch glides exponentially to freqEnd over the layer
    double freqEnd = 440.0;
    double attack = 0.002;     // seconds of linear rise
    double decay = 0.0;        // time constant of the exponential fall after the attack; 0: none
    double release = 0.01;     // seconds of linear fade at the end of the layer
    double vibratoRate = 0.0;  // Hz
    double vibratoDepth = 0.0; // fraction of the frequency
    FilterKind filter = FilterKind::None;
    double cutoffStart = 1000.0;  // Hz; glides exponentially to cutoffEnd over the layer
    double cutoffEnd = 1000.0;
    double resonance = 0.7;       // filter Q
};

struct Recipe {
    std::string name;
    double length = 0.5;           // seconds
    std::uint32_t seed = 1;        // noise generator seed
    double loudness = -14.0;       // dBFS target of the loudest 50 ms window (RMS)
    double peakLimit = -4.0;       // dBFS the peak is never allowed above
    double fadeIn = 0.002;         // seconds, applied to the mix
    double fadeOut = 0.010;        // seconds, applied to the mix
    std::vector<Layer> layers;
};

// Reads a recipe file. On failure returns false and sets `error` to "file:line: message".
bool ReadRecipe(const std::string& path, Recipe& recipe, std::string& error);

// Same from text already in memory; `sourceName` is used in messages.
bool ParseRecipe(const std::string& text, const std::string& sourceName, Recipe& recipe, std::string& error);

}  // namespace SfxGen
