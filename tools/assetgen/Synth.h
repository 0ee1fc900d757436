#pragma once
// Mono PCM buffers and the small synthesis kit shared by the sounds, notes and music.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

// The game's mixer adds every effect to the music at full volume and clips the sum. Each file is
// written at this share of the level its synthesis gives it, so that one effect over the loudest
// moment of any track stays below full scale, with room for the few per cent MP3 decoding adds.
constexpr double kMusicLevel = 0.44;
constexpr double kEffectLevel = 0.64;

// A fixed-seed generator: the same sequence on every build.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next();
    double uniform();                 // [0, 1)
    double noise() { return uniform() * 2 - 1; }  // [-1, 1)
    int range(int lo, int hi);        // [lo, hi]
private:
    uint64_t state_;
};

struct Pcm {
    std::vector<float> samples;

    explicit Pcm(double seconds = 0) : samples(static_cast<size_t>(seconds * kSampleRate), 0.f) {}
    size_t size() const { return samples.size(); }
    double seconds() const { return double(samples.size()) / kSampleRate; }
    void ensure(size_t n) { if (samples.size() < n) samples.resize(n, 0.f); }
    void mix(const Pcm& other, double at, double gain = 1);
    // Scales so that the loudest sample reaches peak, then fades the edges to avoid clicks.
    void normalize(double peak = 0.89);
    void scale(double gain);
    void fadeOut(double seconds);
    void trim(double seconds) { if (seconds > 0 && seconds < this->seconds()) samples.resize(size_t(seconds * kSampleRate)); }
    void fadeIn(double seconds);
    // For music loops: folds whatever rings past `length` seconds back onto the start.
    void foldTail(double length);
    // Soft saturation, for warmth and to keep sums below full scale.
    void saturate(double drive);
};

double noteHz(int midi);

// One-pole and biquad filters, processed in place.
struct OnePole {
    double a = 0, z = 0;
    OnePole(double cutoffHz);
    double lowpass(double x) { z += a * (x - z); return z; }
    double highpass(double x) { return x - lowpass(x); }
};

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad lowpass(double hz, double q);
    static Biquad highpass(double hz, double q);
    static Biquad bandpass(double hz, double q);
    double process(double x);
};

// A plain reverb (four combs and two allpasses), mixed back at `wet`.
void reverb(Pcm& pcm, double wet, double room = 0.8, double damp = 0.3);
// The reverb's wet signal alone, for a send bus.
Pcm reverbTail(const Pcm& in, double room = 0.8, double damp = 0.3);
// A feedback echo.
void echo(Pcm& pcm, double delaySeconds, double feedback, double wet);

// Building blocks for voices.
double env(double t, double attack, double decay);  // linear attack, exponential decay (time constant)
double adsr(double t, double length, double a, double d, double s, double r);

}  // namespace assetgen
