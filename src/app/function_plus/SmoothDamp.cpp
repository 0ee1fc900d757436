/*
 * Advances a damped spring by one time step; the caller keeps the returned velocity and passes it
 * to the next call.
 */
#include "app/function_plus/SmoothDamp.h"

#include <algorithm>

namespace Math {

Damped SmoothDamp(double current, double target, double velocity, double smoothTime, double maxSpeed, double dt) {
    if (dt <= 0) return {current, velocity};
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001, smoothTime);
    const double omega = 2 / smoothTime;
    const double x = omega * dt;
    // A close fit of exp(-x) that stays stable for large steps.
    const double decay = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    const double maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed: with maxSpeed 100 and smoothTime 0.5, a gap of 200
    // is treated as 50.
    const double change = std::clamp(current - target, -maxChange, maxChange);
    const double goal = current - change;
    const double temp = (velocity + omega * change) * dt;
    double newVelocity = (velocity - omega * temp) * decay;
    double value = goal + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (value > target)) {
        value = target;
        newVelocity = 0;
    }
    return {value, newVelocity};
}

}  // namespace Math
