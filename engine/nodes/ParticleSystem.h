#pragma once
// A particle emitter in gravity mode, configurable in code or loaded from a particle property
// list. Particles are drawn as textured squares in one call per system.
//
// Position types: FREE particles stay where they were emitted in the world when the emitter
// moves; RELATIVE ones follow the emitter's parent but not the emitter itself; GROUPED ones move
// with the emitter. A missing or unreadable file gives an empty system (one line on standard
// error) that emits nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

class PlistValue;

class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr int kMaxParticles = 10000;  // a cap against absurd files

    ParticleSystem();

    static Ptr<ParticleSystem> create(const std::string& plistFile);
    static Ptr<ParticleSystem> createWithTotalParticles(int count);

    // Random numbers in [0, 1) for every particle; an empty function restores the system's own
    // fixed-seed generator (restarted).
    static void setRandomSource(std::function<double()> unit);

    // --- emitter
    void setTotalParticles(int n);
    int getTotalParticles() const { return total_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setSourcePosition(Vec2 p) { sourcePos_ = p; }
    Vec2 getSourcePosition() const { return sourcePos_; }
    void setPosVar(Vec2 v) { posVar_ = v; }
    Vec2 getPosVar() const { return posVar_; }
    void setPositionType(PositionType t) { positionType_ = t, markChanged(); }
    PositionType getPositionType() const { return positionType_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // --- particles
    void setLife(float s) { life_ = s; }
    float getLife() const { return life_; }
    void setLifeVar(float s) { lifeVar_ = s; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float s) { speedVar_ = s; }
    void setGravity(Vec2 g) { gravity_ = g; }
    Vec2 getGravity() const { return gravity_; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    void setRadialAccelVar(float a) { radialAccelVar_ = a; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    void setTangentialAccelVar(float a) { tangentialAccelVar_ = a; }
    void setStartSize(float s) { startSize_ = s; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float s) { startSizeVar_ = s; }
    void setEndSize(float s) { endSize_ = s; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float s) { endSizeVar_ = s; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    void setBlendAdditive(bool on) { additive_ = on, markChanged(); }
    bool isBlendAdditive() const { return additive_; }
    void setTexture(const Ptr<Texture>& t) { texture_ = t, markChanged(); }
    Texture* getTexture() const { return texture_.get(); }

    // --- running
    // Stops emitting; particles already out live on.
    void stopSystem();
    // Drops every particle and starts emitting again.
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return static_cast<int>(particles_.size()) >= total_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // One step of emission and motion; the Director calls it every frame while the node runs.
    void update(float dt);

    // The particles as drawn, in node space (for measuring and tests).
    struct DrawnParticle {
        Vec2 center;
        float size, rotation;
        Color4B color;
    };
    std::vector<DrawnParticle> drawnParticles() const;

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    struct Particle {
        Vec2 pos, dir;    // offset from the emission origin; velocity
        Vec2 origin;      // FREE: the emitter's world origin; RELATIVE: its position, at emission
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        float radialAccel = 0, tangentialAccel = 0;
    };

    bool loadFile(const std::string& plistFile);
    // The key of the first number out of range, or nothing when the file is good.
    std::optional<std::string> configure(const PlistValue& d, const std::string& plistFile);
    void addParticle(const AffineTransform& toWorld);
    Vec2 drawOffset(const Particle& p, const AffineTransform& worldToNode) const;

    int total_ = 0;
    float duration_ = DURATION_INFINITY;
    float emissionRate_ = 0;
    Vec2 sourcePos_, posVar_;
    PositionType positionType_ = PositionType::FREE;
    bool autoRemove_ = false;
    float life_ = 1, lifeVar_ = 0, angle_ = 90, angleVar_ = 0, speed_ = 0, speedVar_ = 0;
    Vec2 gravity_;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = START_SIZE_EQUAL_TO_END_SIZE, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    bool additive_ = false;
    Ptr<Texture> texture_;

    bool active_ = true;
    float elapsed_ = 0, emitCounter_ = 0;
    std::vector<Particle> particles_;
    std::vector<Renderer::ColoredRect> rects_;  // unturned particles drawn as copies
    std::vector<Renderer::TurnedRect> turned_;  // the others
};

}  // namespace eng
