#include "Sounds.h"

#include <cmath>
#include <functional>

namespace assetgen::sounds {
namespace {

// Renders `seconds` of a sample function of time.
Pcm render(double seconds, const std::function<double(double)>& f) {
    Pcm p(seconds);
    for (size_t i = 0; i < p.size(); ++i) p.samples[i] = float(f(double(i) / kSampleRate));
    return p;
}

// A sine whose frequency follows `hz(t)`, under the envelope `amp(t)`, mixed into p from `at`.
void sweep(Pcm& p, double at, double seconds, const std::function<double(double)>& hz,
           const std::function<double(double)>& amp) {
    size_t start = size_t(at * kSampleRate), n = size_t(seconds * kSampleRate);
    p.ensure(start + n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        phase += 2 * M_PI * hz(t) / kSampleRate;
        double taper = std::min(1.0, double(n - i) / (0.005 * kSampleRate));  // no click at the end
        p.samples[start + i] += float(std::sin(phase) * amp(t) * taper);
    }
}

// A burst of filtered noise.
void noiseBurst(Pcm& p, double at, double seconds, Biquad filter, double gain, double decay, uint64_t seed,
                double attack = 0.001) {
    Rng rng(seed);
    size_t start = size_t(at * kSampleRate), n = size_t(seconds * kSampleRate);
    p.ensure(start + n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        p.samples[start + i] += float(filter.process(rng.noise()) * gain * env(t, attack, decay));
    }
}

// A bell-like tone from inharmonic partials.
void bell(Pcm& p, double at, double hz, double gain, double decay) {
    static const double ratio[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    static const double level[] = {1.0, 0.45, 0.35, 0.18, 0.12};
    for (int k = 0; k < 5; ++k) {
        double d = decay / (1 + 0.6 * k);
        sweep(p, at, d * 6, [=](double) { return hz * ratio[k]; },
              [=](double t) { return gain * level[k] * env(t, 0.002, d); });
    }
}

}  // namespace

Pcm beep() {
    Pcm p = render(0.16, [](double t) {
        double e = env(t, 0.003, 0.045);
        return e * (std::sin(2 * M_PI * 1320 * t) + 0.25 * std::sin(2 * M_PI * 2640 * t));
    });
    p.normalize(0.7);
    p.fadeOut(0.02);
    return p;
}

Pcm drum() {
    Pcm p(0.5);
    // The skin: a falling pitch with a quick decay.
    sweep(p, 0, 0.5, [](double t) { return 70 + 130 * std::exp(-t / 0.03); },
          [](double t) { return env(t, 0.001, 0.13); });
    // The stick.
    noiseBurst(p, 0, 0.05, Biquad::bandpass(2500, 0.8), 0.6, 0.012, 11);
    // The shell ringing a little.
    sweep(p, 0, 0.4, [](double) { return 196; }, [](double t) { return 0.18 * env(t, 0.002, 0.09); });
    p.saturate(1.6);
    p.normalize(0.85);
    p.fadeOut(0.05);
    return p;
}

Pcm success() {
    Pcm p(1.3);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        double hz = noteHz(notes[i]);
        double at = i * 0.075;
        sweep(p, at, 1.2 - at, [=](double) { return hz; },
              [=](double t) { return 0.5 * env(t, 0.004, i == 3 ? 0.45 : 0.22); });
        sweep(p, at, 1.0 - at, [=](double) { return hz * 2; },
              [=](double t) { return 0.12 * env(t, 0.004, 0.12); });
    }
    // A soft chord under the last note.
    for (int m : {72, 76, 79})
        sweep(p, 0.3, 1.0, [=](double) { return noteHz(m); },
              [](double t) { return 0.14 * adsr(t, 0.6, 0.05, 0.2, 0.6, 0.35); });
    double dry = p.seconds();
    reverb(p, 0.25, 0.6);
    p.trim(dry + 0.4);  // keep the ring, drop the silent tail
    p.normalize(0.85);
    p.fadeOut(0.15);
    return p;
}

Pcm camera() {
    Pcm p(0.4);
    // The shutter opening, the blades, and the shutter closing.
    noiseBurst(p, 0.0, 0.03, Biquad::bandpass(3200, 1.2), 1.0, 0.005, 21);
    sweep(p, 0.0, 0.05, [](double) { return 140; }, [](double t) { return 0.5 * env(t, 0.001, 0.012); });
    noiseBurst(p, 0.012, 0.06, Biquad::bandpass(1200, 2.0), 0.35, 0.02, 22);
    noiseBurst(p, 0.1, 0.03, Biquad::bandpass(4200, 1.2), 0.8, 0.004, 23);
    sweep(p, 0.1, 0.05, [](double) { return 180; }, [](double t) { return 0.4 * env(t, 0.001, 0.01); });
    // A short wind-on whirr.
    noiseBurst(p, 0.16, 0.18, Biquad::bandpass(900, 4.0), 0.12, 0.06, 24, 0.04);
    p.normalize(0.85);
    p.fadeOut(0.03);
    return p;
}

Pcm unlock() {
    Pcm p(1.6);
    bell(p, 0.0, noteHz(88), 0.5, 0.35);
    bell(p, 0.12, noteHz(95), 0.55, 0.5);
    // A sparkle of rising high tones.
    for (int i = 0; i < 6; ++i)
        sweep(p, 0.2 + i * 0.05, 0.3, [=](double) { return noteHz(96 + i * 2); },
              [](double t) { return 0.08 * env(t, 0.002, 0.06); });
    double dry = p.seconds();
    reverb(p, 0.35, 0.7);
    p.trim(dry + 0.4);  // keep the ring, drop the silent tail
    p.normalize(0.85);
    p.fadeOut(0.2);
    return p;
}

Pcm collision() {
    Pcm p(0.55);
    sweep(p, 0, 0.3, [](double t) { return 60 + 80 * std::exp(-t / 0.04); },
          [](double t) { return env(t, 0.001, 0.08); });
    noiseBurst(p, 0, 0.08, Biquad::bandpass(700, 1.0), 0.5, 0.02, 31);
    // The box settling: smaller knocks.
    const double knocks[] = {0.13, 0.22, 0.28};
    for (int i = 0; i < 3; ++i) {
        double g = 0.35 / (i + 1);
        noiseBurst(p, knocks[i], 0.05, Biquad::bandpass(900, 1.5), g, 0.012, 32 + i);
        sweep(p, knocks[i], 0.1, [](double) { return 110; }, [=](double t) { return g * env(t, 0.001, 0.025); });
    }
    p.normalize(0.85);
    p.fadeOut(0.05);
    return p;
}

Pcm popupSliding() {
    Pcm p(0.22);
    // A quick upward slide that ends in a pop.
    sweep(p, 0, 0.12, [](double t) { return 320 * std::pow(4.0, t / 0.11); },
          [](double t) { return 0.35 * std::min(1.0, t / 0.08); });
    sweep(p, 0.11, 0.1, [](double t) { return 1500 - 500 * t / 0.1; },
          [](double t) { return 0.6 * env(t, 0.001, 0.025); });
    noiseBurst(p, 0.11, 0.03, Biquad::bandpass(2500, 1.0), 0.4, 0.006, 41);
    p.normalize(0.7);
    p.fadeOut(0.03);
    return p;
}

Pcm iceClear() {
    Pcm p(0.6);
    // Crystal pings, a crisp crack and a soft body.
    const double pings[] = {2093, 2637, 3136, 4186, 5274};
    for (int i = 0; i < 5; ++i)
        sweep(p, i * 0.012, 0.5, [=](double) { return pings[i]; },
              [=](double t) { return (0.3 - 0.04 * i) * env(t, 0.001, 0.09 - 0.01 * i); });
    noiseBurst(p, 0, 0.12, Biquad::highpass(3500, 0.7), 0.7, 0.025, 51);
    sweep(p, 0, 0.2, [](double t) { return 240 - 120 * t / 0.2; }, [](double t) { return 0.35 * env(t, 0.002, 0.05); });
    double dry = p.seconds();
    reverb(p, 0.15, 0.5);
    p.trim(dry + 0.4);  // keep the ring, drop the silent tail
    p.normalize(0.8);
    p.fadeOut(0.08);
    return p;
}

Pcm glassDeath() {
    Pcm p(1.6);
    Rng rng(61);
    // Shards: many short high pings that thin out.
    for (int i = 0; i < 60; ++i) {
        double at = 0.6 * std::pow(rng.uniform(), 1.8);
        double hz = 2000 + rng.uniform() * 6000;
        double g = 0.12 + 0.12 * rng.uniform();
        double d = 0.02 + 0.05 * rng.uniform();
        sweep(p, at, d * 6, [=](double) { return hz; }, [=](double t) { return g * env(t, 0.0005, d); });
    }
    noiseBurst(p, 0, 0.8, Biquad::highpass(2800, 0.7), 0.8, 0.2, 62);
    // And the fall: a low tone sinking.
    sweep(p, 0.05, 1.4, [](double t) { return 220 * std::pow(0.5, t / 1.0); },
          [](double t) { return 0.45 * adsr(t, 0.9, 0.02, 0.3, 0.6, 0.45); });
    double dry = p.seconds();
    reverb(p, 0.3, 0.75);
    p.trim(dry + 0.4);  // keep the ring, drop the silent tail
    p.normalize(0.85);
    p.fadeOut(0.25);
    return p;
}

Pcm addRow() {
    Pcm p(0.35);
    Rng rng(71);
    Biquad bp = Biquad::bandpass(2000, 1.5);
    for (size_t i = 0; i < size_t(0.25 * kSampleRate); ++i) {
        double t = double(i) / kSampleRate;
        double hz = 2200 * std::pow(0.15, t / 0.25);
        if (i % 64 == 0) {
            Biquad next = Biquad::bandpass(hz, 1.5);
            bp.b0 = next.b0, bp.b1 = next.b1, bp.b2 = next.b2, bp.a1 = next.a1, bp.a2 = next.a2;
        }
        p.samples[i] += float(bp.process(rng.noise()) * 0.6 * std::sin(M_PI * t / 0.25));
    }
    sweep(p, 0.2, 0.15, [](double t) { return 120 - 40 * t / 0.15; }, [](double t) { return 0.6 * env(t, 0.002, 0.04); });
    p.normalize(0.75);
    p.fadeOut(0.04);
    return p;
}

}  // namespace assetgen::sounds
