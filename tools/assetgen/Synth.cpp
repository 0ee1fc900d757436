/*
 * Turns seconds, pitches and gains into mono float samples at kSampleRate and reshapes whole
 * buffers in place. Generators, filters and envelopes work one sample at a time, while mixing,
 * saturation, reverb, echo, normalizing and fades run over a finished buffer. Mixing, reverb and
 * echo can lengthen the buffer, so a caller that wants a set length trims afterwards. Filters and
 * generators carry state from one sample to the next; the envelopes and noteHz depend on their
 * arguments alone.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

uint64_t Rng::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
// never reaches 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

int Rng::range(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }

void Pcm::mix(const Pcm& other, double at, double gain) {
    size_t start = static_cast<size_t>(std::max(0.0, at) * kSampleRate);
    ensure(start + other.size());
    for (size_t i = 0; i < other.size(); ++i) samples[start + i] += float(other.samples[i] * gain);
}

void Pcm::normalize(double peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    // A silent or empty buffer stays as it is, since the gain would divide by zero.
    if (top <= 0) return;
    float g = float(peak / top);
    for (float& s : samples) s *= g;
}

void Pcm::scale(double gain) {
    for (float& s : samples) s = float(s * gain);
}

void Pcm::fadeOut(double seconds) {
    size_t n = std::min(samples.size(), size_t(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) samples[samples.size() - 1 - i] *= float(double(i) / n);
}

void Pcm::fadeIn(double seconds) {
    size_t n = std::min(samples.size(), size_t(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) samples[i] *= float(double(i) / n);
}

void Pcm::foldTail(double length) {
    size_t n = size_t(length * kSampleRate);
    if (samples.size() <= n) { ensure(n); return; }
    // With a 10 s loop n is 441000, so sample 441005 is added to sample 5. The modulo wraps a tail
    // longer than the loop round again.
    for (size_t i = n; i < samples.size(); ++i) samples[(i - n) % n] += samples[i];
    samples.resize(n);
}

void Pcm::saturate(double drive) {
    // Dividing by tanh(drive) keeps full scale at 1 while quieter samples rise: with drive 1.6 a
    // sample of 0.5 becomes about 0.72. The drive must not be 0.
    double norm = std::tanh(drive);
    for (float& s : samples) s = float(std::tanh(s * drive) / norm);
}

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

OnePole::OnePole(double cutoffHz) { a = 1 - std::exp(-2 * M_PI * cutoffHz / kSampleRate); }

namespace {
Biquad make(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad q;
    q.b0 = b0 / a0; q.b1 = b1 / a0; q.b2 = b2 / a0; q.a1 = a1 / a0; q.a2 = a2 / a0;
    return q;
}
}  // namespace

Biquad Biquad::lowpass(double hz, double q) {
    double w = 2 * M_PI * hz / kSampleRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    return make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}

Biquad Biquad::highpass(double hz, double q) {
    double w = 2 * M_PI * hz / kSampleRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    return make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
}

Biquad Biquad::bandpass(double hz, double q) {
    double w = 2 * M_PI * hz / kSampleRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    return make(al, 0, -al, 1 + al, -2 * c, 1 - al);
}

double Biquad::process(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values shift first, or x2 and y2 would take the current sample.
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    return y;
}

Pcm reverbTail(const Pcm& in, double room, double damp) {
    static const int combLen[] = {1557, 1617, 1491, 1422};
    static const int allLen[] = {556, 441};
    size_t tail = size_t(1.5 * kSampleRate * room);
    Pcm pcm = in;
    pcm.ensure(pcm.size() + tail);
    std::vector<float> out(pcm.size(), 0.f);
    for (int len : combLen) {
        std::vector<float> buf(len, 0.f);
        double store = 0;
        size_t idx = 0;
        for (size_t i = 0; i < pcm.size(); ++i) {
            float y = buf[idx];
            store = y * (1 - damp) + store * damp;
            // The damped output returns at room * 0.98, so for a room up to 1 each pass is quieter
            // than the last.
            buf[idx] = float(pcm.samples[i] + store * room * 0.98);
            out[i] += y * 0.25f;
            idx = (idx + 1) % len;
        }
    }
    for (int len : allLen) {
        std::vector<float> buf(len, 0.f);
        size_t idx = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            float b = buf[idx];
            float x = out[i];
            buf[idx] = x + b * 0.5f;
            out[i] = b - x;
            idx = (idx + 1) % len;
        }
    }
    Pcm result;
    result.samples = std::move(out);
    return result;
}

void reverb(Pcm& pcm, double wet, double room, double damp) {
    Pcm tail = reverbTail(pcm, room, damp);
    pcm.mix(tail, 0, wet);
}

void echo(Pcm& pcm, double delaySeconds, double feedback, double wet) {
    size_t d = size_t(delaySeconds * kSampleRate);
    // Room for the repeats to fall to 1%: a feedback of 0.5 needs about 6.6 delays. Feedback must
    // stay below 1, where the logarithm reaches zero.
    size_t tail = size_t(d * std::log(0.01) / std::log(std::max(0.01, feedback)));
    pcm.ensure(pcm.size() + tail);
    std::vector<float> line(pcm.size(), 0.f);
    for (size_t i = d; i < pcm.size(); ++i) line[i] = float(pcm.samples[i - d] + line[i - d] * feedback);
    for (size_t i = 0; i < pcm.size(); ++i) pcm.samples[i] += float(line[i] * wet);
}

double env(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double adsr(double t, double length, double a, double d, double s, double r) {
    if (t < 0) return 0;
    double v;
    if (t < a) v = t / a;
    else if (t < a + d) v = 1 - (1 - s) * (t - a) / d;
    else v = s;
    // The release scales the level reached so far, so a note let go during its attack does not
    // jump. With s 0.6, length 0.6 and r 0.35, the level at 0.775 s is 0.3.
    if (t > length) v *= std::max(0.0, 1 - (t - length) / r);
    return v;
}

}  // namespace assetgen
