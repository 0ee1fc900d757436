#pragma once
// Moves a value toward a target like a critically damped spring: fast at first, slowing as it
// nears the target, never passing it, its speed capped. The lucky wheel turns with it.
namespace Math {

struct Damped {
    double value;
    double velocity;
};

Damped SmoothDamp(double current, double target, double velocity, double smoothTime, double maxSpeed, double dt);

}  // namespace Math
