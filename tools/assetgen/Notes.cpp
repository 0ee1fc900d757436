/*
 * Each public function here synthesizes one finished sound from nothing but arithmetic and seeded
 * noise. The helpers add their samples onto whatever the buffer already holds, so notes, vowels,
 * noise and buzz can overlap freely in any order. Levels are therefore settled only after the
 * mixing: normalize comes after the last layer, and the fades come last so that the edges stay
 * quiet.
 */
#include "Notes.h"

#include <cmath>

namespace assetgen::notes {
namespace {

// Adds one piano-like string tone: inharmonic partials that die away faster the higher they are,
// two slightly detuned strings, and the hammer's thump.
void pianoTone(Pcm& p, double at, int midi, double gain, double seconds) {
    // The fundamental. 261.63 Hz is middle C, where body below is 1.4 s; an octave lower it grows
    // to about 1.98 s.
    const double f = noteHz(midi);
    const double inharmonicity = 0.00035;
    const double body = 1.4 * std::sqrt(261.63 / f);  // lower strings ring longer
    size_t start = size_t(at * kSampleRate), n = size_t(seconds * kSampleRate);
    p.ensure(start + n);
    // Between 3 and 12 partials, fewer for high notes so that they stay near or below 9 kHz:
    // 1046.5 Hz gives 8, while 261.63 Hz would give 34 and is capped at 12.
    const int partials = std::max(3, std::min(12, int(9000 / f)));
    for (int k = 1; k <= partials; ++k) {
        double fk = f * k * std::sqrt(1 + inharmonicity * k * k);
        double level = 1.0 / std::pow(k, 1.1) * (k == 1 ? 1.0 : 0.7);
        // Two decay times per partial, a quick one for the strike and a slow one for the ring. The
        // third partial has 0.09 s and body / 1.7.
        double fast = 0.18 / (1 + 0.5 * (k - 1)), slow = body / (1 + 0.35 * (k - 1));
        for (int s = 0; s < 2; ++s) {
            // The second string is 0.09 % sharp, so at 440 Hz the pair beats about 0.4 times a
            // second.
            double hz = fk * (s == 0 ? 1.0 : 1.0009);
            double step = 2 * M_PI * hz / kSampleRate, phase = 0.3 * k;
            for (size_t i = 0; i < n; ++i) {
                double t = double(i) / kSampleRate;
                double e = (0.55 * std::exp(-t / fast) + 0.45 * std::exp(-t / slow)) * std::min(1.0, t / 0.002);
                p.samples[start + i] += float(gain * 0.5 * level * e * std::sin(phase));
                phase += step;
            }
        }
    }
    // The hammer: a short low thump.
    Rng rng(uint64_t(midi) * 7 + 3);
    Biquad lp = Biquad::lowpass(700, 0.7);
    // The thump ignores n, so seconds must be at least 0.012 or this could write past the ensured
    // length.
    for (size_t i = 0; i < size_t(0.012 * kSampleRate); ++i) {
        double t = double(i) / kSampleRate;
        p.samples[start + i] += float(gain * 0.15 * lp.process(rng.noise()) * std::exp(-t / 0.003));
    }
}

// Mixes in one syllable whose pitch glides from f0Start to f0End. The pulses and the breath are
// summed first and then shaped by the same three filters. The length must be above zero, as it
// divides the time.
void formantVowel(Pcm& p, double at, double seconds, double f0Start, double f0End, double gain, uint64_t seed) {
    // "ha": a breathy onset, then a voiced vowel through three formants.
    Biquad f1 = Biquad::bandpass(780, 6), f2 = Biquad::bandpass(1180, 8), f3 = Biquad::bandpass(2600, 10);
    Rng rng(seed);
    size_t start = size_t(at * kSampleRate), n = size_t(seconds * kSampleRate);
    p.ensure(start + n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate, u = t / seconds;
        double f0 = f0Start + (f0End - f0Start) * u + 6 * std::sin(2 * M_PI * 5.5 * t);
        // Phase counts cycles and is accumulated, so the gliding, wavering pitch never makes the
        // wave jump.
        phase += f0 / kSampleRate;
        phase -= std::floor(phase);
        // Taking off 0.08 centres the pulse on zero: 0.08 × 0.92 balances 0.92 × 0.08.
        double pulse = (phase < 0.08 ? 1.0 : 0.0) - 0.08;  // a narrow glottal pulse train
        double breath = rng.noise() * (t < 0.05 ? 0.8 : 0.12);
        double voice = (t < 0.035 ? 0.0 : 1.0) * pulse * 6;
        double x = voice + breath;
        double y = f1.process(x) + 0.6 * f2.process(x) + 0.25 * f3.process(x);
        double e = std::min(1.0, t / 0.01) * std::min(1.0, (seconds - t) / 0.04);
        p.samples[start + i] += float(y * gain * e);
    }
}

}  // namespace

Pcm piano(int midi) {
    Pcm p(1.8);
    pianoTone(p, 0, midi, 1.0, 1.8);
    p.normalize(0.8);
    p.fadeOut(0.3);
    return p;
}

Pcm errorNote() {
    Pcm p(0.9);
    // A dull, out-of-place cluster low on the keyboard, struck hard.
    for (int m : {40, 41, 46}) pianoTone(p, 0, m, 0.8, 0.9);
    for (size_t i = 0; i < p.size(); ++i) {
        double t = double(i) / kSampleRate;
        // A short square-wave buzz at 87 Hz, close to the middle note of the cluster.
        p.samples[i] += float(0.12 * (std::sin(2 * M_PI * 87 * t) > 0 ? 1 : -1) * std::exp(-t / 0.08));
    }
    p.saturate(1.5);
    p.normalize(0.8);
    p.fadeOut(0.25);
    return p;
}

Pcm cheer() {
    const double seconds = 2.6;
    Pcm p(seconds);
    // One generator feeds the voices and then the claps, so an extra draw anywhere changes every
    // sound drawn after it.
    Rng rng(81);
    // A crowd: many voices of band-limited noise, each swelling in its own time.
    for (int v = 0; v < 36; ++v) {
        double centre = 400 + rng.uniform() * 1400;
        Biquad bp = Biquad::bandpass(centre, 3 + rng.uniform() * 3);
        double on = rng.uniform() * 0.3, peak = 0.4 + rng.uniform() * 0.8;
        double wobble = 3 + rng.uniform() * 5;
        for (size_t i = 0; i < p.size(); ++i) {
            double t = double(i) / kSampleRate;
            // Rises over 0.25 s, holds until 0.6 s after peak, then dies away. With on 0.2 and
            // peak 0.5 it is full from 0.45 to 1.1 s.
            double e = std::min(1.0, std::max(0.0, (t - on) / 0.25)) * std::exp(-std::max(0.0, t - peak - 0.6) / 0.6);
            e *= 0.75 + 0.25 * std::sin(2 * M_PI * wobble * t + v);
            p.samples[i] += float(bp.process(rng.noise()) * e * 0.25);
        }
    }
    // Claps.
    for (int c = 0; c < 70; ++c) {
        double at = 0.1 + rng.uniform() * 1.9;
        Biquad bp = Biquad::bandpass(1500 + rng.uniform() * 1000, 1.2);
        size_t s = size_t(at * kSampleRate);
        for (size_t i = 0; i < size_t(0.03 * kSampleRate) && s + i < p.size(); ++i)
            p.samples[s + i] += float(bp.process(rng.noise()) * 0.5 * std::exp(-double(i) / kSampleRate / 0.006));
    }
    // Two whistles.
    for (int w = 0; w < 2; ++w) {
        double at = 0.2 + 0.5 * w, base = 1800 + 500 * w;
        size_t s = size_t(at * kSampleRate);
        double phase = 0;
        for (size_t i = 0; i < size_t(0.6 * kSampleRate); ++i) {
            double t = double(i) / kSampleRate;
            // The pitch arcs up by 900 Hz and back, so the first whistle goes 1800, 2700, 1800 Hz.
            double hz = base + 900 * std::sin(M_PI * t / 0.6);
            phase += 2 * M_PI * hz / kSampleRate;
            p.samples[s + i] += float(0.08 * std::sin(phase) * std::sin(M_PI * t / 0.6));
        }
    }
    // The length is taken before the reverb, which may extend the buffer; the trim then leaves 2.6
    // + 0.4 = 3 s.
    double dry = p.seconds();
    reverb(p, 0.2, 0.6);
    p.trim(dry + 0.4);
    p.normalize(0.85);
    p.fadeIn(0.05);
    p.fadeOut(0.6);
    return p;
}

Pcm loseLaugh() {
    Pcm p(1.7);
    // "ha-ha-ha-haaa", falling.
    const double starts[] = {0.0, 0.22, 0.44, 0.68};
    const double lengths[] = {0.16, 0.16, 0.17, 0.7};
    const double pitch[][2] = {{290, 270}, {265, 245}, {240, 220}, {215, 140}};
    // Separate seeds, 90 to 93, keep the breath noise from repeating. The last syllable ends at
    // 1.38 s, inside the 1.7 s buffer.
    for (int i = 0; i < 4; ++i) formantVowel(p, starts[i], lengths[i], pitch[i][0], pitch[i][1], 1.0, 90 + i);
    double dry = p.seconds();
    reverb(p, 0.15, 0.5);
    p.trim(dry + 0.4);
    p.normalize(0.85);
    p.fadeOut(0.1);
    return p;
}

}  // namespace assetgen::notes
