/*
 * Holds the tuning of the particle effects and turns an effect into a property list. A preset
 * function starts from the Emitter defaults, overrides what it needs and returns the result by
 * value; write then puts every setting out through PlistWriter. Nothing is shared between presets
 * except that musicDrops builds on rainDrops. Angles are in degrees with 90 pointing up, negative
 * gravityY pulls down, and a variance is the plus-or-minus range around its value.
 */
#include "Particles.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace assetgen::particles {
namespace {

// OpenGL blend factors: GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA and GL_ONE. The plist stores them as
// plain numbers.
constexpr int kSrcAlpha = 770, kOneMinusSrcAlpha = 771, kOne = 1;

// Writes key and value pairs into a dict that the caller has opened and must close. It keeps only
// a reference, so the stream has to outlive it.
class PlistWriter {
public:
    explicit PlistWriter(std::ostream& out) : out_(out) {}
    void real(const char* key, double v) {
        char buf[64];
        // Four decimals are kept, so a value below 0.00005 in size is written as zero.
        std::snprintf(buf, sizeof buf, "%.4f", v);
        entry(key, "real", buf);
    }
    void integer(const char* key, int v) { entry(key, "integer", std::to_string(v)); }
    void string(const char* key, const std::string& v) { entry(key, "string", v); }
    // A colour has no element of its own in the format; it becomes four numbers whose keys extend
    // the prefix, such as startColorAlpha and startColorRed.
    void color(const char* prefix, const Color& c) {
        std::string p = prefix;
        real((p + "Alpha").c_str(), c.a);
        real((p + "Blue").c_str(), c.b);
        real((p + "Green").c_str(), c.g);
        real((p + "Red").c_str(), c.r);
    }

private:
    void entry(const char* key, const char* type, const std::string& v) {
        out_ << "    <key>" << key << "</key>\n    <" << type << '>' << v << "</" << type << ">\n";
    }
    std::ostream& out_;
};

}  // namespace

// Replaces the file if it exists. The folder must already be there, since opening a stream does
// not create one. The keys are written in ASCII order, which makes a missing one easy to spot.
void write(const std::filesystem::path& file, const Emitter& e) {
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    PlistWriter w(out);
    w.real("angle", e.angle);
    w.real("angleVariance", e.angleVariance);
    // With one as the destination factor, overlapping particles add up and glow; otherwise they
    // cover what lies behind them according to their alpha.
    w.integer("blendFuncDestination", e.additive ? kOne : kOneMinusSrcAlpha);
    w.integer("blendFuncSource", kSrcAlpha);
    // The name without folder and extension: boom.plist gives boom.
    w.string("configName", file.stem().string());
    w.real("duration", e.duration);
    // Emitting maxParticles over one mean lifetime keeps an endless effect about full: 36
    // particles living 9 s need 4 a second. The life must not be zero.
    w.real("emissionRate", e.maxParticles / e.life);
    // Type 0 is gravity mode, so the radius and rotate-per-second keys below belong to the other
    // mode and stay zero.
    w.integer("emitterType", 0);
    w.color("finishColor", e.finishColor);
    w.color("finishColorVariance", e.finishColorVariance);
    w.real("finishParticleSize", e.finishSize);
    w.real("finishParticleSizeVariance", e.finishSizeVariance);
    w.real("gravityx", e.gravityX);
    w.real("gravityy", e.gravityY);
    w.integer("maxParticles", e.maxParticles);
    w.real("maxRadius", 0);
    w.real("maxRadiusVariance", 0);
    w.real("minRadius", 0);
    w.real("minRadiusVariance", 0);
    w.real("particleLifespan", e.life);
    w.real("particleLifespanVariance", e.lifeVariance);
    w.real("radialAccelVariance", e.radialAccelVariance);
    w.real("radialAcceleration", e.radialAccel);
    w.real("rotatePerSecond", 0);
    w.real("rotatePerSecondVariance", 0);
    w.real("rotationEnd", e.rotationEnd);
    w.real("rotationEndVariance", e.rotationEndVariance);
    w.real("rotationStart", e.rotationStart);
    w.real("rotationStartVariance", e.rotationStartVariance);
    w.real("sourcePositionVariancex", e.positionVarianceX);
    w.real("sourcePositionVariancey", e.positionVarianceY);
    // The emitter's own origin is zero; only the position variances spread the particles.
    w.real("sourcePositionx", 0);
    w.real("sourcePositiony", 0);
    w.real("speed", e.speed);
    w.real("speedVariance", e.speedVariance);
    w.color("startColor", e.startColor);
    w.color("startColorVariance", e.startColorVariance);
    w.real("startParticleSize", e.startSize);
    w.real("startParticleSizeVariance", e.startSizeVariance);
    w.real("tangentialAccelVariance", e.tangentialAccelVariance);
    w.real("tangentialAcceleration", e.tangentialAccel);
    w.string("textureFileName", e.texture);
    out << "</dict>\n</plist>\n";
    // A failed open leaves the stream in a failed state through all the writes above, so testing
    // it here catches that too.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A press: a short jet of cyan plasma up the column from the shooting band.
Emitter plasma() {
    Emitter e;
    e.texture = "spark.png";
    e.maxParticles = 60;
    e.duration = 0.12;
    // From 80 to 100 degrees, a narrow jet.
    e.angle = 90, e.angleVariance = 10;
    e.speed = 420, e.speedVariance = 120;
    // Over the mean life of 0.32 s this takes 160 off the speed of 420, so a typical particle is
    // still rising when it fades.
    e.gravityY = -500;
    e.life = 0.32, e.lifeVariance = 0.1;
    e.startSize = 28, e.startSizeVariance = 8, e.finishSize = 6;
    e.startColor = {0.22, 0.78, 0.89, 1}, e.startColorVariance = {0.1, 0.1, 0.05, 0};
    e.finishColor = {0.7, 0.95, 1.0, 0};
    e.positionVarianceX = 60;
    return e;
}

// A cleared row: a wide white-cyan flash; the game sets the count (200 across a row).
Emitter boom() {
    Emitter e;
    e.texture = "spark.png";
    e.maxParticles = 200;
    e.duration = 0.1;
    // Plus or minus 180 degrees covers the full circle, so the flash has no direction.
    e.angle = 90, e.angleVariance = 180;
    e.speed = 200, e.speedVariance = 110;
    e.gravityY = -260;
    e.life = 0.6, e.lifeVariance = 0.25;
    e.startSize = 24, e.startSizeVariance = 10, e.finishSize = 4;
    e.startColor = {0.75, 0.95, 1.0, 1}, e.startColorVariance = {0.2, 0.05, 0, 0};
    e.finishColor = {0.22, 0.78, 0.89, 0};
    // Spreads the start points over a band 640 wide, 320 to each side.
    e.positionVarianceX = 320;
    return e;
}

// The second layer of a clear: yellow-orange sparks that fly further and fall.
Emitter boomSparks() {
    Emitter e;
    e.texture = "spark.png";
    e.maxParticles = 70;
    e.duration = 0.1;
    e.angle = 90, e.angleVariance = 70;
    e.speed = 330, e.speedVariance = 150;
    // A spark shot straight up at 330 turns after about 0.53 s and falls for the rest of its 0.8
    // s.
    e.gravityY = -620;
    e.life = 0.8, e.lifeVariance = 0.25;
    e.startSize = 12, e.startSizeVariance = 5, e.finishSize = 2;
    e.startColor = {1.0, 0.84, 0.27, 1}, e.startColorVariance = {0, 0.1, 0.1, 0};
    e.finishColor = {0.98, 0.28, 0.09, 0};
    e.positionVarianceX = 320;
    return e;
}

// A cleared row in the music mode: notes in warm and cool colours that float up.
Emitter boomMusic() {
    Emitter e;
    e.texture = "note.png";
    e.maxParticles = 100;
    e.duration = 0.12;
    e.angle = 90, e.angleVariance = 45;
    e.speed = 170, e.speedVariance = 70;
    // Weak enough that a note launched straight up at 170 still rises at 30 after its mean life of
    // 1 s.
    e.gravityY = -140;
    e.life = 1.0, e.lifeVariance = 0.3;
    e.startSize = 30, e.startSizeVariance = 10, e.finishSize = 16, e.finishSizeVariance = 6;
    e.rotationStartVariance = 25, e.rotationEndVariance = 60;
    // Red varies from 0.4 to 1.0, green from 0.3 to 1.0 and blue from 0.6 to 1.0, which gives the
    // mix of warm and cool notes.
    e.startColor = {0.7, 0.65, 0.8, 1}, e.startColorVariance = {0.3, 0.35, 0.2, 0};
    e.finishColor = {1.0, 0.84, 0.27, 0}, e.finishColorVariance = {0, 0.2, 0.3, 0};
    e.positionVarianceX = 80;
    return e;
}

// A broken ice block: pale shards that tumble and fall.
Emitter iceBurst() {
    Emitter e;
    e.texture = "shard.png";
    e.maxParticles = 45;
    e.duration = 0.08;
    e.angle = 90, e.angleVariance = 180;
    e.speed = 250, e.speedVariance = 120;
    e.gravityY = -760;
    e.life = 0.75, e.lifeVariance = 0.2;
    e.startSize = 22, e.startSizeVariance = 9, e.finishSize = 10, e.finishSizeVariance = 4;
    // The start lies within 180 degrees and the end within 540, so a shard can make up to two full
    // turns in its life.
    e.rotationStartVariance = 180, e.rotationEnd = 0, e.rotationEndVariance = 540;
    e.startColor = {0.82, 0.95, 1.0, 1}, e.startColorVariance = {0.1, 0.04, 0, 0};
    e.finishColor = {0.6, 0.86, 1.0, 0};
    e.positionVarianceX = 80;
    // Plain alpha blending keeps the shards visible as solid pieces; added light would wash such
    // pale colours out to white.
    e.additive = false;
    return e;
}

// A gift opening: confetti in every colour.
Emitter giftBurst() {
    Emitter e;
    e.texture = "square.png";
    e.maxParticles = 160;
    e.duration = 0.15;
    e.angle = 90, e.angleVariance = 75;
    e.speed = 440, e.speedVariance = 170;
    e.gravityY = -640;
    e.life = 1.6, e.lifeVariance = 0.4;
    e.startSize = 14, e.startSizeVariance = 6, e.finishSize = 10, e.finishSizeVariance = 4;
    e.rotationStartVariance = 180, e.rotationEndVariance = 720;
    // Each channel ranges from 0.2 to 1.0 on its own, hence the many hues. The finish colour has
    // its own spread, so a piece may change hue while it fades.
    e.startColor = {0.6, 0.6, 0.6, 1}, e.startColorVariance = {0.4, 0.4, 0.4, 0};
    e.finishColor = {0.6, 0.6, 0.6, 0}, e.finishColorVariance = {0.4, 0.4, 0.4, 0};
    e.positionVarianceX = 20, e.positionVarianceY = 20;
    e.additive = false;
    return e;
}

// The thin rain inside the small menu buttons (the game sets angle, gravity, size and count).
Emitter rainDrops() {
    Emitter e;
    e.texture = "spark.png";
    e.maxParticles = 10;
    // A negative duration never ends, so the emitter runs until it is stopped.
    e.duration = -1;
    e.angle = 90, e.angleVariance = 4;
    e.speed = 40, e.speedVariance = 15;
    e.gravityY = 100;
    e.life = 0.9, e.lifeVariance = 0.3;
    // No size variance, so the drops stay equally thin.
    e.startSize = 2, e.finishSize = 2;
    e.startColor = {0.13, 0.62, 0.78, 0.95};
    e.finishColor = {0.22, 0.78, 0.89, 0};
    e.positionVarianceX = 61;
    e.additive = false;
    return e;
}

// The same rain in warm colours. It copies rainDrops and replaces only the colours, so a change to
// the motion, size or count there applies here as well.
Emitter musicDrops() {
    Emitter e = rainDrops();
    e.startColor = {0.9, 0.45, 0.4, 0.95}, e.startColorVariance = {0.1, 0.35, 0.35, 0};
    e.finishColor = {1.0, 0.84, 0.27, 0};
    return e;
}

// The menu's backdrop: large soft squares drifting up over the whole screen, for ever.
Emitter squares() {
    Emitter e;
    e.texture = "square.png";
    e.maxParticles = 36;
    e.duration = -1;
    e.angle = 90, e.angleVariance = 25;
    e.speed = 22, e.speedVariance = 12;
    // With no gravity a square moves in a straight line, about 22 × 9 = 198 units in a mean life.
    e.life = 9, e.lifeVariance = 3;
    e.startSize = 40, e.startSizeVariance = 22, e.finishSize = 60, e.finishSizeVariance = 24;
    e.rotationStartVariance = 45, e.rotationEndVariance = 120;
    e.startColor = {0.55, 0.65, 0.6, 0.9}, e.startColorVariance = {0.45, 0.35, 0.4, 0.1};
    e.finishColor = {0.4, 0.8, 0.9, 0};
    // Covers an area 680 wide and 1000 high around the emitter.
    e.positionVarianceX = 340, e.positionVarianceY = 500;
    e.additive = false;
    return e;
}

// Sparkles around the title.
Emitter titleSparkles() {
    Emitter e;
    e.texture = "spark.png";
    e.maxParticles = 30;
    e.duration = -1;
    e.angle = 90, e.angleVariance = 180;
    e.speed = 12, e.speedVariance = 8;
    e.life = 1.2, e.lifeVariance = 0.4;
    // Shrinks to nothing while the alpha also runs to zero, so a sparkle never vanishes abruptly.
    e.startSize = 18, e.startSizeVariance = 8, e.finishSize = 0;
    e.startColor = {1, 1, 1, 0.9};
    e.finishColor = {1, 1, 1, 0};
    e.positionVarianceX = 220, e.positionVarianceY = 50;
    return e;
}

// Fireflies drifting over the menu.
Emitter fireflies() {
    Emitter e;
    e.texture = "spark.png";
    e.maxParticles = 24;
    e.duration = -1;
    e.angle = 90, e.angleVariance = 180;
    e.speed = 20, e.speedVariance = 14;
    // At the mean speed of 20 this is a drift of about 100 units, in any direction.
    e.life = 5, e.lifeVariance = 2;
    e.startSize = 14, e.startSizeVariance = 6, e.finishSize = 4;
    e.startColor = {1.0, 0.9, 0.4, 0.8}, e.startColorVariance = {0, 0.1, 0.2, 0.2};
    e.finishColor = {0.6, 1.0, 0.5, 0};
    e.positionVarianceX = 320, e.positionVarianceY = 480;
    return e;
}

// Slow, large, faint colour glows.
Emitter themeGlow() {
    Emitter e;
    e.texture = "spark.png";
    e.maxParticles = 12;
    e.duration = -1;
    e.angle = 90, e.angleVariance = 180;
    e.speed = 8, e.speedVariance = 5;
    e.life = 10, e.lifeVariance = 3;
    e.startSize = 220, e.startSizeVariance = 60, e.finishSize = 280, e.finishSizeVariance = 60;
    // The alpha stays between 0.11 and 0.21, because these wide glows overlap and the default
    // additive blending sums them.
    e.startColor = {0.3, 0.6, 0.8, 0.16}, e.startColorVariance = {0.3, 0.3, 0.2, 0.05};
    e.finishColor = {0.5, 0.5, 0.9, 0};
    e.positionVarianceX = 320, e.positionVarianceY = 480;
    return e;
}

}  // namespace assetgen::particles
