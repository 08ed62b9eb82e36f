/*
 * Synthesises an effect in floating point and converts it to 16-bit samples as the last step.
 * Render gives each layer its own noise seed and has AddLayer add it to a shared mix: oscillator
 * or noise first, then the filter, then the envelope. The edges of the mix are faded before its
 * loudness and peak are measured, so the gain fits what is heard. Phase, noise and filter state
 * live inside one AddLayer call, so layers do not influence each other.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace SfxGen {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Our own noise source (xorshift32): the same seed always gives the same effect.
class NoiseSource {
public:
    // Xorshift never leaves state 0 and would give a constant, so that seed is replaced. Render
    // can produce it, since it XORs the recipe's seed with a value for the layer.
    explicit NoiseSource(std::uint32_t seed) : state(seed != 0 ? seed : 0x6D2B79F5u) {}
    double Next() {  // uniform in [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state;
};

// Softens the jump of a naive square or saw wave at a phase wrap (polyBLEP), which keeps
// the high notes free of aliasing whistles.
double PolyBlep(double phase, double step) {
    // Covers one step on each side of the wrap and runs from 0 up to 1 before it and from -1 back
    // to 0 after it. For a saw, 1 - 1 and -1 + 1 both meet at 0.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Topology-preserving state-variable filter: stable while its cutoff glides.
class SweepFilter {
public:
    double Process(double input, FilterKind kind, double cutoff, double q) {
        // The tangent grows without bound towards half the sample rate; the upper limit, 19845 Hz
        // at 44100, keeps g finite.
        cutoff = std::clamp(cutoff, 10.0, 0.45 * SampleRate);
        double g = std::tan(Pi * cutoff / SampleRate);
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = input - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        // Carries the two integrator states to the next sample, so Process must be called once per
        // sample, in order.
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (kind) {
            case FilterKind::LowPass: return v2;
            case FilterKind::BandPass: return v1;
            case FilterKind::HighPass: return input - k * v1 - v2;
            case FilterKind::None: break;
        }
        return input;
    }

private:
    double ic1 = 0.0;
    double ic2 = 0.0;
};

// Equal fractions give equal pitch ratios: from 440 to 880, halfway is about 622 and not 660. Both
// ends must be positive.
double Glide(double from, double to, double fraction) { return from * std::pow(to / from, fraction); }

// The decay counts from the end of the attack, so it starts at full level. The release multiplies
// what is there: with length 0.1 and release 0.01, t = 0.095 halves the level.
double Envelope(const Layer& layer, double t, double length) {
    double level = 1.0;
    if (layer.attack > 0.0 && t < layer.attack) {
        level = t / layer.attack;
    } else if (layer.decay > 0.0) {
        level = std::exp(-(t - layer.attack) / layer.decay);
    }
    if (layer.release > 0.0 && t > length - layer.release) level *= std::max(0.0, (length - t) / layer.release);
    return level;
}

void AddLayer(const Layer& layer, std::uint32_t seed, std::vector<double>& mix) {
    const int total = static_cast<int>(mix.size());
    const int first = static_cast<int>(std::lround(layer.start * SampleRate));
    int count = layer.length < 0.0 ? total - first : static_cast<int>(std::lround(layer.length * SampleRate));
    // Cuts the layer at the end of the mix; one that starts later gets a negative count and adds
    // nothing. The length below comes from this count, so glide and release still finish within a
    // shortened layer.
    count = std::min(count, total - first);
    if (count <= 0) return;
    const double length = static_cast<double>(count) / SampleRate;

    NoiseSource noise(seed);
    SweepFilter filter;
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / SampleRate;
        double fraction = t / length;
        double freq = Glide(layer.freqStart, layer.freqEnd, fraction);
        if (layer.vibratoDepth > 0.0) freq *= 1.0 + layer.vibratoDepth * std::sin(2.0 * Pi * layer.vibratoRate * t);
        // Limits a step to half a cycle, so one subtraction is enough when the phase passes 1.
        double step = std::min(freq / SampleRate, 0.5);

        double value = 0.0;
        switch (layer.wave) {
            case Wave::Sine: value = std::sin(2.0 * Pi * phase); break;
            case Wave::Triangle: value = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
            case Wave::Square: value = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step)
                                       - PolyBlep(std::fmod(phase + 0.5, 1.0), step); break;
            case Wave::Saw: value = 2.0 * phase - 1.0 - PolyBlep(phase, step); break;
            case Wave::Noise: value = noise.Next(); break;
        }
        phase += step;
        if (phase >= 1.0) phase -= 1.0;

        if (layer.filter != FilterKind::None)
            value = filter.Process(value, layer.filter, Glide(layer.cutoffStart, layer.cutoffEnd, fraction),
                                   layer.resonance);
        mix[static_cast<std::size_t>(first + i)] += layer.amp * Envelope(layer, t, length) * value;
    }
}

double ToDb(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0; }
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

double Peak(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double LoudestWindowRms(const std::vector<double>& samples) {
    const std::size_t window = SampleRate / 20;  // 50 ms
    if (samples.size() <= window) {
        double sum = 0.0;
        for (double s : samples) sum += s * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += samples[i] * samples[i];
    double best = sum;
    for (std::size_t i = window; i < samples.size(); ++i) {
        // Slides the window by one sample, adding the new square and dropping the oldest, instead
        // of summing 2205 values each time.
        sum += samples[i] * samples[i] - samples[i - window] * samples[i - window];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

}  // namespace

std::vector<std::int16_t> Render(const Recipe& recipe, RenderStats* stats) {
    const auto total = static_cast<std::size_t>(std::lround(recipe.length * SampleRate));
    std::vector<double> mix(total, 0.0);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i)
        AddLayer(recipe.layers[i], recipe.seed ^ static_cast<std::uint32_t>(0x9E3779B9u * (i + 1)), mix);

    // Short fades so the effect starts and ends at silence (no click).
    const auto fadeIn = static_cast<std::size_t>(recipe.fadeIn * SampleRate);
    const auto fadeOut = static_cast<std::size_t>(recipe.fadeOut * SampleRate);
    for (std::size_t i = 0; i < total; ++i) {
        double level = 1.0;
        if (i < fadeIn) level = static_cast<double>(i) / static_cast<double>(fadeIn);
        std::size_t fromEnd = total - 1 - i;
        if (fromEnd < fadeOut) level *= static_cast<double>(fromEnd) / static_cast<double>(fadeOut);
        mix[i] *= level;
    }

    // The same loudness for every effect, but never above the peak limit.
    double gain = 0.0;
    double rms = LoudestWindowRms(mix);
    double peak = Peak(mix);
    if (rms > 0.0 && peak > 0.0) {
        // With RMS 0.25 and loudness -14 dB this gives 0.1995 / 0.25 = 0.80. If the peak is 0.9
        // and its limit -4 dB, 0.631 / 0.9 = 0.70 wins, and the effect ends up quieter than its
        // target. A silent mix keeps gain 0.
        gain = FromDb(recipe.loudness) / rms;
        gain = std::min(gain, FromDb(recipe.peakLimit) / peak);
    }

    std::vector<std::int16_t> samples(total);
    for (std::size_t i = 0; i < total; ++i) {
        double v = std::clamp(mix[i] * gain * 32767.0, -32767.0, 32767.0);
        samples[i] = static_cast<std::int16_t>(std::lround(v));
    }
    if (stats != nullptr) {
        // Scales the mix itself, so this has to come after the samples are written, or they would
        // get the gain twice.
        for (double& v : mix) v *= gain;
        stats->peakDb = ToDb(Peak(mix));
        stats->loudestWindowDb = ToDb(LoudestWindowRms(mix));
    }
    return samples;
}

}  // namespace SfxGen
