/*
 * Synthesises the looping background tunes from short song descriptions. Each public function
 * hands a Song to render, which walks it bar by bar, adds drums, bass, pad and arpeggio notes to
 * separate buses, then composes a melody, mixes the buses and folds the ringing end back to the
 * start. The voice functions turn a start time into a sample index, make room with ensure and add
 * to what is there. One Rng, seeded from the song, feeds the noise and then the melody, so the
 * order of calls is part of the result.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Notes.h"

namespace assetgen::music {
namespace {

enum class Bass { Eighths, Octaves, Sixteenths, Whole, Triangle };
enum class Lead { None, Saw, Square, Triangle, Bell, Piano };
enum class Arp { None, Pluck, Piano, Chip };

// The songs below fill this by position, so the fields cannot be reordered without changing them
// too.
struct Song {
    double bpm;
    int bars;
    int root;                             // midi note of the key's tonic, in the bass register + 24
    bool minor;
    // Needs at least one chord with at least one tone, or two tones when there is an arpeggio,
    // which reads chord[1]. Tones may be negative, and the first one drives the bass.
    std::vector<std::vector<int>> chords;  // one per bar (cycled): chord tones in semitones above root
    // A shorter pattern repeats within the bar and an empty one is silent. Any character other
    // than 'x' and '.' plays soft.
    std::string kick, snare, hat;          // 16 steps a bar: 'x' hit, 'o' soft, '.' rest
    Bass bass;
    Lead lead;
    Arp arp;
    bool pad;
    double echo;  // seconds of the lead's echo, 0 for none
    uint64_t seed;
};

// ---- voices ----

void kick(Pcm& p, double at, double g) {
    size_t s = size_t(at * kSampleRate), n = size_t(0.4 * kSampleRate);
    p.ensure(s + n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // The pitch falls from 158 Hz towards 48 Hz and is near 88 Hz after 0.025 s. Adding up the
        // phase sample by sample keeps the wave continuous while the frequency moves.
        phase += 2 * M_PI * (48 + 110 * std::exp(-t / 0.025)) / kSampleRate;
        p.samples[s + i] += float(g * std::sin(phase) * env(t, 0.001, 0.16));
    }
}

void snare(Pcm& p, double at, double g, Rng& rng) {
    size_t s = size_t(at * kSampleRate), n = size_t(0.3 * kSampleRate);
    p.ensure(s + n);
    // Noise around 1900 Hz gives the rattle and a shorter 185 Hz tone the body. The filter is made
    // afresh for each hit, so nothing carries over from the one before.
    Biquad bp = Biquad::bandpass(1900, 0.9);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double noise = bp.process(rng.noise()) * env(t, 0.001, 0.07);
        double tone = std::sin(2 * M_PI * 185 * t) * env(t, 0.001, 0.04);
        p.samples[s + i] += float(g * (noise * 1.4 + tone * 0.5));
    }
}

void hat(Pcm& p, double at, double g, Rng& rng) {
    size_t s = size_t(at * kSampleRate), n = size_t(0.08 * kSampleRate);
    p.ensure(s + n);
    Biquad hp = Biquad::highpass(7000, 0.7);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        p.samples[s + i] += float(g * hp.process(rng.noise()) * env(t, 0.0005, 0.018));
    }
}

// These three waves take the phase in cycles, not radians, and it may grow without wrapping. saw
// is 0 at phase 0, 0.5 at 0.25 and -0.5 at 0.75.
double saw(double phase) { return 2 * (phase - std::floor(phase + 0.5)); }
double square(double phase, double duty = 0.5) { return (phase - std::floor(phase)) < duty ? 1 : -1; }
double triangle(double phase) { return 1 - 4 * std::fabs(phase - std::floor(phase + 0.5)); }

void bassNote(Pcm& p, double at, double dur, int midi, double g, Bass kind) {
    size_t s = size_t(at * kSampleRate), n = size_t((dur + 0.1) * kSampleRate);
    p.ensure(s + n);
    double hz = noteHz(midi), phase = 0;
    OnePole lp(600);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        phase += hz / kSampleRate;
        double e = adsr(t, dur, 0.005, 0.12, 0.7, 0.06);
        double x;
        if (kind == Bass::Triangle) {
            x = triangle(phase);
        } else {
            // The cutoff slides from 1650 Hz down towards 250 Hz, so a note opens bright and
            // darkens quickly. The coefficient is therefore recomputed for each sample.
            lp.a = 1 - std::exp(-2 * M_PI * (250 + 1400 * std::exp(-t / 0.06)) / kSampleRate);
            x = lp.lowpass(saw(phase)) * 1.3 + 0.3 * std::sin(2 * M_PI * phase);
        }
        p.samples[s + i] += float(g * e * x);
    }
}

void padChord(Pcm& p, double at, double dur, const std::vector<int>& midis, double g) {
    size_t s = size_t(at * kSampleRate), n = size_t((dur + 0.5) * kSampleRate);
    p.ensure(s + n);
    for (int m : midis) {
        double hz = noteHz(m);
        // Three saws a tone, slightly flat, true and slightly sharp, beat against each other for
        // width. Different starting phases keep them from lining up at the onset, and the division
        // by 3 below holds their sum to the range of one saw.
        double ph[3] = {0, 0.33, 0.67};
        const double detune[3] = {0.997, 1.0, 1.003};
        OnePole lp(1400);
        for (size_t i = 0; i < n; ++i) {
            double t = double(i) / kSampleRate;
            double x = 0;
            for (int k = 0; k < 3; ++k) {
                ph[k] += hz * detune[k] / kSampleRate;
                x += saw(ph[k]);
            }
            p.samples[s + i] += float(g * adsr(t, dur, 0.35, 0.3, 0.8, 0.45) * lp.lowpass(x) / 3);
        }
    }
}

// Karplus-Strong: a plucked string.
void pluck(Pcm& p, double at, int midi, double g, Rng& rng, double seconds = 0.7) {
    size_t s = size_t(at * kSampleRate), n = size_t(seconds * kSampleRate);
    p.ensure(s + n);
    // The line holds one period of the note, so its length sets the pitch. The minimum of 2 gives
    // the averaging below two different cells.
    size_t len = std::max<size_t>(2, size_t(kSampleRate / noteHz(midi)));
    std::vector<double> line(len);
    OnePole lp(3000);
    for (double& v : line) v = lp.lowpass(rng.noise());
    size_t idx = 0;
    for (size_t i = 0; i < n; ++i) {
        double v = line[idx];
        size_t nextIdx = (idx + 1) % len;
        // Averaging neighbours dulls the high partials first, as on a real string. The two weights
        // add up to 0.997, so the loop loses a little on each round and dies away.
        line[idx] = 0.4985 * (v + line[nextIdx]);
        idx = nextIdx;
        double t = double(i) / kSampleRate;
        // The last 0.05 s fade to zero, so a string that still rings is not cut off with a click.
        p.samples[s + i] += float(g * v * std::min(1.0, (seconds - t) / 0.05));
    }
}

void leadNote(Pcm& p, double at, double dur, int midi, double g, Lead kind) {
    size_t s = size_t(at * kSampleRate), n = size_t((dur + 0.25) * kSampleRate);
    p.ensure(s + n);
    double hz = noteHz(midi), phase = 0;
    OnePole lp(kind == Lead::Saw ? 2600 : 4200);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // Vibrato of 0.4 percent at 5.5 Hz that starts after 0.15 s and is full at 0.35 s, so
        // short notes stay straight.
        double vib = 1 + 0.004 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, std::max(0.0, t - 0.15) / 0.2);
        phase += hz * vib / kSampleRate;
        double x, e;
        switch (kind) {
            case Lead::Saw: x = lp.lowpass(saw(phase) + 0.5 * saw(phase * 1.005)); e = adsr(t, dur, 0.01, 0.1, 0.75, 0.12); break;
            case Lead::Square: x = lp.lowpass(square(phase, 0.25)) * 0.7; e = adsr(t, dur, 0.003, 0.05, 0.8, 0.04); break;
            case Lead::Triangle: x = triangle(phase); e = adsr(t, dur, 0.01, 0.1, 0.85, 0.1); break;
            // Frequency modulation at 3.5 times the note gives inharmonic, metallic partials. Its
            // depth fades with time, so the strike is bright and the ring plainer. Unlike the
            // other leads, the envelope does not depend on dur.
            case Lead::Bell:
                x = std::sin(2 * M_PI * phase + 1.8 * std::sin(2 * M_PI * phase * 3.5) * std::exp(-t / 0.3));
                e = env(t, 0.003, 0.45);
                break;
            default: x = 0; e = 0;
        }
        p.samples[s + i] += float(g * e * x);
    }
}

// ---- the melody ----

struct NoteEvent {
    int step;    // 16th steps from the start of the phrase
    int length;  // in steps
    int degree;  // scale degree, 0 = tonic
};

int degreeToMidi(int degree, int root, bool minor) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11}, minorScale[] = {0, 2, 3, 5, 7, 8, 10};
    // floor, unlike integer division, sends negative degrees to the octave below: degree -1 gives
    // octave -1 and d 6, one semitone under the root in major and two in minor. Degree 9 gives
    // octave 1 and d 2.
    int octave = int(std::floor(degree / 7.0));
    int d = degree - octave * 7;
    return root + octave * 12 + (minor ? minorScale[d] : major[d]);
}

// Snaps a scale degree to the nearest degree that is a tone of the chord.
int snapToChord(int degree, const std::vector<int>& chord, int root, bool minor) {
    // Tries the degree itself, then one and two steps away, down before up; a chord tone counts in
    // any octave. In minor, degree 4 over {-4, 0, 3} is 7 semitones and fails, degree 3 is 5 and
    // fails, degree 5 is 8, an octave above -4, so 5 is returned.
    for (int delta : {0, -1, 1, -2, 2}) {
        int m = degreeToMidi(degree + delta, root, minor) - root;
        for (int c : chord)
            if (((m - c) % 12 + 12) % 12 == 0) return degree + delta;
    }
    return degree;
}

std::vector<NoteEvent> motif(Rng& rng) {
    // Pairs of start step and length. In each row a note ends where the next begins and the last
    // ends at step 32, so a phrase fills two bars without gaps.
    static const std::vector<std::vector<std::pair<int, int>>> rhythms = {
        {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}, {16, 6}, {22, 2}, {24, 8}},
        {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}, {16, 4}, {20, 4}, {24, 4}, {28, 4}},
        {{0, 6}, {6, 2}, {8, 6}, {14, 2}, {16, 4}, {20, 4}, {24, 8}},
        {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 2}, {14, 2}, {16, 8}, {24, 4}, {28, 4}},
    };
    const auto& r = rhythms[size_t(rng.range(0, int(rhythms.size()) - 1))];
    std::vector<NoteEvent> out;
    int degree = rng.range(2, 6);
    for (auto [step, len] : r) {
        out.push_back({step, len, degree});
        int move = rng.range(-2, 2);
        // Standing still is turned into a leap of three degrees, so a degree repeats here only
        // when the clamp below stops it at 0 or 10.
        if (move == 0) move = rng.uniform() < 0.5 ? 3 : -3;
        degree = std::clamp(degree + move, 0, 10);
    }
    return out;
}

// ---- the song ----

Pcm render(const Song& song) {
    // A beat has four steps. At 128 bpm a step is about 0.117 s, a bar 1.875 s and 16 bars 30 s.
    const double stepSec = 60.0 / song.bpm / 4;
    const double barSec = stepSec * 16;
    const double length = barSec * song.bars;
    Rng rng(song.seed);
    Pcm drums(length), bass(length), pads(length), arps(length), lead(length);

    auto chordOf = [&](int bar) -> const std::vector<int>& { return song.chords[size_t(bar) % song.chords.size()]; };
    auto hit = [](const std::string& pattern, int step) {
        return pattern.empty() ? '.' : pattern[size_t(step) % pattern.size()];
    };

    std::map<int, Pcm> pianoCache;
    auto pianoAt = [&](Pcm& bus, double at, int midi, double g) {
        // Each pitch is synthesised once per song and then mixed in at the wanted gain.
        auto it = pianoCache.find(midi);
        if (it == pianoCache.end()) it = pianoCache.emplace(midi, notes::piano(midi)).first;
        bus.mix(it->second, at, g);
    };

    for (int bar = 0; bar < song.bars; ++bar) {
        const auto& chord = chordOf(bar);
        double t0 = bar * barSec;
        for (int step = 0; step < 16; ++step) {
            double t = t0 + step * stepSec;
            if (char c = hit(song.kick, step); c != '.') kick(drums, t, c == 'x' ? 1.0 : 0.6);
            if (char c = hit(song.snare, step); c != '.') snare(drums, t, c == 'x' ? 0.5 : 0.25, rng);
            if (char c = hit(song.hat, step); c != '.') hat(drums, t, c == 'x' ? 0.35 : 0.18, rng);
        }
        // Bass on the chord's first tone.
        int b = song.root - 24 + chord[0];
        // b lies two octaves below root: with root 57 and the chord {-4, 0, 3} it is 57 - 24 - 4 =
        // 29.
        switch (song.bass) {
            case Bass::Eighths:
                for (int i = 0; i < 8; ++i) bassNote(bass, t0 + i * 2 * stepSec, stepSec * 1.6, b, 0.5, song.bass);
                break;
            case Bass::Octaves:
                for (int i = 0; i < 8; ++i) bassNote(bass, t0 + i * 2 * stepSec, stepSec * 1.5, b + (i % 2) * 12, 0.5, song.bass);
                break;
            case Bass::Sixteenths:
                for (int i = 0; i < 16; ++i)
                    bassNote(bass, t0 + i * stepSec, stepSec * 0.8, b + (i % 4 == 2 ? 12 : 0), 0.45, song.bass);
                break;
            case Bass::Whole:
                bassNote(bass, t0, barSec * 0.55, b, 0.5, song.bass);
                bassNote(bass, t0 + barSec * 0.625, barSec * 0.3, b + 7, 0.4, song.bass);
                break;
            case Bass::Triangle:
                for (int i = 0; i < 4; ++i) bassNote(bass, t0 + i * 4 * stepSec, stepSec * 3, b + (i == 2 ? 7 : 0), 0.6, song.bass);
                break;
        }
        if (song.pad) {
            std::vector<int> tones;
            for (int c : chord) tones.push_back(song.root - 12 + c);
            padChord(pads, t0, barSec, tones, 0.16);
        }
        if (song.arp != Arp::None) {
            for (int step = 0; step < 16; step += (song.arp == Arp::Piano ? 2 : 1)) {
                int idx = (step / (song.arp == Arp::Piano ? 2 : 1)) % 4;
                // The fourth note is the chord's second tone an octave up, so {0, 3, 7} is played
                // as 0, 3, 7, 15.
                int tone = idx == 3 ? chord[1] + 12 : chord[size_t(idx) % chord.size()];
                int midi = song.root + tone;
                double t = t0 + step * stepSec;
                // Pluck accents the beat. Piano sits an octave lower, with the first of its four
                // notes another octave down; Chip sits an octave higher, short and quiet.
                if (song.arp == Arp::Pluck) pluck(arps, t, midi, step % 4 == 0 ? 0.5 : 0.32, rng);
                else if (song.arp == Arp::Piano) pianoAt(arps, t, midi - 12 + (idx == 0 ? -12 : 0), idx == 0 ? 0.5 : 0.32);
                else leadNote(arps, t, stepSec * 0.6, midi + 12, 0.12, Lead::Square);
            }
        }
    }

    // The motifs are drawn after the bars above have used the Rng, so changing the snare, hat or
    // pluck part also changes the tune, even with the same seed.
    if (song.lead != Lead::None) {
        // Phrases of two bars: A A' B A'', so that the tune comes back.
        std::vector<NoteEvent> a = motif(rng), bMotif = motif(rng);
        const int melodyRoot = song.root + 12;
        for (int pair = 0; pair < song.bars / 2; ++pair) {
            const auto& m = (pair % 4 == 2) ? bMotif : a;
            // The repeats of the first motif move one scale degree up in the second phrase and one
            // down in the fourth.
            int shift = (pair % 4 == 1) ? 1 : (pair % 4 == 3 ? -1 : 0);
            for (size_t i = 0; i < m.size(); ++i) {
                const NoteEvent& n = m[i];
                int bar = pair * 2 + n.step / 16;
                int degree = n.degree + shift;
                // Notes on a beat are pulled to a chord tone, while those between stay as passing
                // notes. The shift comes first, so that moved phrases still fit their chords.
                if (n.step % 4 == 0) degree = snapToChord(degree, chordOf(bar), melodyRoot - 12, song.minor);
                // The last note of every fourth phrase comes home.
                if (pair % 4 == 3 && i + 1 == m.size()) degree = 7;
                // Degree 7 is the tonic an octave up, so with root 57 the closing note is 57 + 12
                // + 12 = 81.
                int midi = degreeToMidi(degree, melodyRoot - 12, song.minor) + 12;
                double at = (pair * 32 + n.step) * stepSec;
                double dur = n.length * stepSec * 0.9;
                if (song.lead == Lead::Piano) pianoAt(lead, at, midi, 0.55);
                else leadNote(lead, at, dur, midi, song.lead == Lead::Bell ? 0.3 : 0.22, song.lead);
            }
        }
        // Runs before the mix, so the repeats reach the reverb too. The echo times used below are
        // close to three steps: at 120 bpm, 3 * 0.125 = 0.375 s.
        if (song.echo > 0) echo(lead, song.echo, 0.35, 0.35);
    }

    // Mix: drums and bass dry, the rest through a shared reverb.
    Pcm send(length);
    send.mix(pads, 0, 1.0);
    send.mix(arps, 0, 0.8);
    send.mix(lead, 0, 1.0);
    Pcm wet = reverbTail(send, 0.75, 0.35);
    Pcm mix(length);
    mix.mix(drums, 0, 0.9);
    mix.mix(bass, 0, 0.8);
    mix.mix(send, 0, 1.0);
    mix.mix(wet, 0, 0.3);
    mix.foldTail(length);  // what rings past the end sounds again at the start: a seamless loop
    // These come after the fold because the tail added to the opening can raise its peaks.
    // Saturation reshapes them again, so the level is set last.
    mix.saturate(1.2);
    mix.normalize(0.88);
    return mix;
}

const std::vector<std::vector<int>> kMinorPop = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};  // i VI III VII
const std::vector<std::vector<int>> kMajorPop = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};  // I V vi IV

}  // namespace

Pcm survivalLevels() {
    return render({128, 16, 57, true, kMinorPop, "x...x...x...x...", "....x.......x...", "o.x.o.x.o.x.o.xo",
                   Bass::Octaves, Lead::Saw, Arp::Pluck, true, 0, 301});
}

// Eight chords, so the progression goes round twice in 16 bars. The empty kick and snare leave the
// soft hats as the only drums.
Pcm pianoMode() {
    return render({88, 16, 60, false, {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}, {2, 5, 9}, {7, 11, 14}, {0, 4, 7}, {7, 11, 14}},
                   "", "", "..o...o...o...o.", Bass::Whole, Lead::Piano, Arp::Piano, true, 0, 302});
}

// The last chord holds 11, a semitone under the tonic, where the melody's minor scale has 10, so
// it pulls harder back to the first chord.
Pcm challenge() {
    return render({150, 16, 50, true, {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {7, 11, 14}}, "x..x..x.x..x..x.",
                   "....x.......x..x", "xoxoxoxoxoxoxoxo", Bass::Sixteenths, Lead::Square, Arp::None, true, 0, 303});
}

Pcm preview(int track) {
    switch (track) {
        case 1:  // bright synth-pop
            return render({110, 16, 60, false, kMajorPop, "x...x...x...x...", "....x.......x...", "..x...x...x...x.",
                           Bass::Eighths, Lead::Triangle, Arp::Pluck, true, 0.41, 311});
        case 2:  // a dance groove in E minor
            return render({120, 16, 52, true, {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {7, 10, 14}}, "x...x...x...x...",
                           "....x.......x...", "o.x.o.x.o.x.o.x.", Bass::Octaves, Lead::Bell, Arp::Pluck, true, 0.375, 312});
        case 3:  // chiptune
            return render({140, 16, 55, false, {{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}}, "x.......x.x.....",
                           "....x.......x...", "x.x.x.x.x.x.x.x.", Bass::Triangle, Lead::Square, Arp::Chip, false, 0, 313});
        case 4:  // dreamy and slow
            return render({96, 16, 53, false, {{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}}, "x.......x.......",
                           "........x.......", "..o...o...o...o.", Bass::Whole, Lead::Bell, Arp::Pluck, true, 0.47, 314});
        case 5:  // driving, in D minor
            return render({128, 16, 50, true, {{0, 3, 7}, {-2, 2, 5}, {-4, 0, 3}, {7, 10, 14}}, "x..x..x.x..x..x.",
                           "....x.......x...", "xoxoxoxoxoxoxoxo", Bass::Sixteenths, Lead::Square, Arp::None, true, 0, 315});
        default:  // fast and bright; later tracks vary the key and seed
            // Track 6 gives 150 bpm, root 57 and seed 316; track 7 gives 154 and 58; track 11 is
            // back at root 57, but at 170 bpm. Writing 150.0 and unsigned avoids narrowing
            // conversions, which brace initialisation forbids.
            return render({150.0 + 4.0 * (track - 6), 16, 57 + (track - 6) % 5, false, kMajorPop, "x...x...x...x...",
                           "..x...x...x...x.", "x.x.x.x.x.x.x.x.", Bass::Octaves, Lead::Triangle, Arp::Chip, false, 0,
                           unsigned(310 + track)});
    }
}

}  // namespace assetgen::music
