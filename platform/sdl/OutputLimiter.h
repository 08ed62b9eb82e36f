#pragma once
// The last step of the mixed output: music and effects are summed by the mixer in floats with no
// ceiling, so a loud effect over a loud chord can pass full scale, where the device's own
// conversion clips it. The limiter holds every sample of the sum under a ceiling below full
// scale: its gain falls at once to what the loudest sample needs and comes back up slowly, the
// same for both channels so the picture of the sound does not move. Sounds that stay under the
// ceiling pass unchanged.
namespace Platform {

class OutputLimiter {
public:
    static constexpr float kCeiling = 0.8414f;          // -1.5 dBFS: half a decibel under the limit we hold to
    static constexpr float kReleasePerFrame = 0.00005f;  // the gain comes back by about 2.2 a second at 44.1 kHz

    // Applies the limit to `frames` frames of interleaved float samples, `channels` a frame,
    // in place. Allocates nothing (it runs on the audio thread).
    void Process(float* samples, int frames, int channels);

    float Gain() const { return gain_; }

private:
    float gain_ = 1.0f;
};

}  // namespace Platform
