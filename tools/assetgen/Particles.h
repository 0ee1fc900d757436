/*
 * Describes a particle effect as plain data, offers ready-tuned effects, and declares the writer
 * that saves one as a plist. A caller takes a preset, may adjust its fields, and passes it to
 * write, which throws std::runtime_error if the file cannot be written.
 */
#pragma once
// Particle systems in the standard particle plist format (gravity mode), with their tuning.
#include <filesystem>
#include <string>

namespace assetgen::particles {

struct Color {
    double r = 1, g = 1, b = 1, a = 1;
};

struct Emitter {
    std::string texture;  // file name beside the plist
    int maxParticles = 50;
    double duration = 0.1;  // seconds; -1 runs for ever
    double angle = 90, angleVariance = 0;
    double speed = 100, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAccel = 0, radialAccelVariance = 0;
    double tangentialAccel = 0, tangentialAccelVariance = 0;
    double life = 1, lifeVariance = 0;
    double startSize = 16, startSizeVariance = 0, finishSize = 4, finishSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    // The variances need explicit zeros because a default Color is opaque white. The finish colour
    // defaults to zero alpha, so particles fade out.
    Color startColor, startColorVariance{0, 0, 0, 0}, finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    double positionVarianceX = 0, positionVarianceY = 0;
    // True adds light to the background; false blends by alpha.
    bool additive = true;
};

void write(const std::filesystem::path& file, const Emitter& e);

Emitter plasma();
Emitter boom();
Emitter boomSparks();
Emitter boomMusic();
Emitter iceBurst();
Emitter giftBurst();
Emitter rainDrops();
Emitter musicDrops();
Emitter squares();
Emitter titleSparkles();
Emitter fireflies();
Emitter themeGlow();

}  // namespace assetgen::particles
