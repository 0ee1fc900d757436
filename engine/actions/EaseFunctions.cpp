/*
 * Maps progress to eased progress with functions that keep no state, so a call depends on its
 * arguments alone. The bounce curves share one helper, mirrored or halved as needed, while the
 * in-out forms squeeze two half-size curves into one run, meeting at 0.5.
 */
#include "engine/actions/EaseFunctions.h"

#include <cmath>

namespace eng::easing {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// The falling-ball curve behind all three bounce eases.
float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

// The guard is needed because the formula gives 2^-10, not 0, at t = 0.
float exponentialIn(float t) { return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1)); }

float exponentialOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t); }

float exponentialInOut(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.f, -10 * (t - 1)));
}

float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A quarter-period shift puts the sine at -1 when t reaches 1, so the curve lands on 1. The
    // period is a divisor and must not be zero.
    float s = period / 4;
    t -= 1;
    return -std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s = period / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s = period / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
}

// Dips to about -0.1 near t = 0.42.
float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

float backOut(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float backInOut(float t) {
    // The larger overshoot makes up for halving, keeping the dip near 0.1.
    const float o = kBackInOutOvershoot;
    t *= 2;
    if (t < 1) return t * t * ((o + 1) * t - o) / 2;
    t -= 2;
    return t * t * ((o + 1) * t + o) / 2 + 1;
}

float bounceIn(float t) { return 1 - bounceTime(1 - t); }
float bounceOut(float t) { return bounceTime(t); }
float bounceInOut(float t) {
    if (t < 0.5f) return (1 - bounceTime(1 - 2 * t)) * 0.5f;
    return bounceTime(2 * t - 1) * 0.5f + 0.5f;
}

float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

}  // namespace eng::easing
