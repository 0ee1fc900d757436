/*
 * Emits particles over time, moves them under gravity, radial and tangential acceleration, and
 * draws them in at most two batches. Settings come from setters or from configure, which reads a
 * parsed property list. addParticle turns them into one particle's starting values and rates per
 * second, so a later change of colour or size settings reaches new particles only, while gravity
 * is read at each step. update emits first, then ages and moves the living; draw leaves them
 * unchanged. addParticle and drawOffset must agree on what a particle's origin means for each
 * position type.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Diagnostics.h"
#include "engine/core/NumberRange.h"
#include "engine/nodes/Assets.h"
#include "engine/platform/Random.h"
#include "engine/render/PlistValue.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// OpenGL's GL_ONE; configure reads this destination factor as additive blending.
constexpr int kGlOne = 1;

// The particles' own generator, so that effects never disturb the game's random sequence.
std::function<double()>& randomSource() {
    // Empty until setRandomSource installs a function; while it is empty, minus1To1 uses
    // defaultRandom.
    static std::function<double()> source;
    return source;
}

double defaultRandom(bool restart = false) {
    static Random generator;
    if (restart) generator.seed(Random::kDefaultSeed);
    return generator.nextDouble();
}

// A number in [-1, 1).
float minus1To1() {
    auto& source = randomSource();
    double u = source ? source() : defaultRandom();
    // 0 becomes -1, 0.5 becomes 0 and 0.75 becomes 0.5, so a variance spreads to both sides of its
    // base value.
    return static_cast<float>(u * 2 - 1);
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Color4F varied(const Color4F& base, const Color4F& var) {
    // Each channel takes its own random number. The braces fix the order red, green, blue, alpha,
    // so a given source repeats the same colours.
    return {clamp01(base.r + var.r * minus1To1()), clamp01(base.g + var.g * minus1To1()),
            clamp01(base.b + var.b * minus1To1()), clamp01(base.a + var.a * minus1To1())};
}

std::string folderOf(const std::string& file) {
    // The slash is kept so that an image name can be appended directly: "fx/fire.plist" gives
    // "fx/", and "fire.plist" gives an empty folder.
    auto slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace

void ParticleSystem::setRandomSource(std::function<double()> unit) {
    // unit is tested before the move below, after which its state is unspecified.
    if (!unit) defaultRandom(true);
    randomSource() = std::move(unit);
}

ParticleSystem::ParticleSystem() = default;

Ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    auto p = make<ParticleSystem>();
    // A failed load still returns a system, but an inactive one: update emits nothing unless
    // resetSystem turns it on.
    if (!p->loadFile(plistFile)) p->active_ = false;
    return p;
}

// Only the count is set here. The emission rate is still 0, so nothing comes out until
// setEmissionRate is called.
Ptr<ParticleSystem> ParticleSystem::createWithTotalParticles(int count) {
    auto p = make<ParticleSystem>();
    p->setTotalParticles(count);
    return p;
}

void ParticleSystem::setTotalParticles(int n) {
    total_ = std::clamp(n, 0, kMaxParticles);
    // Lowering the count drops particles from the end of the vector at once. The emission rate is
    // not recomputed.
    if (static_cast<int>(particles_.size()) > total_) particles_.resize(total_), markChanged();
}

bool ParticleSystem::loadFile(const std::string& plistFile) {
    auto doc = PlistValue::loadFile(Assets::fullPath(plistFile));
    // A list without maxParticles is refused before any setting is touched.
    if (!doc || !doc->isDict() || !doc->find("maxParticles")) {
        Diagnostics::print("missing or unreadable particle file: " + plistFile);
        return false;
    }
    if (auto bad = configure(*doc, plistFile)) {
        Diagnostics::print("particle file " + plistFile + ": \"" + *bad + "\" is out of range");
        return false;
    }
    return true;
}

// Members are filled while reading, so a file found bad at the end has already changed some of
// them; create then leaves the system inactive.
std::optional<std::string> ParticleSystem::configure(const PlistValue& d, const std::string& plistFile) {
    // Every number is range-checked before its cast; the first one out of range makes the file bad.
    std::optional<std::string> bad;
    auto whole = [&](const char* key, int64_t low, int64_t high) {
        auto v = NumberRange::whole(d.getNumber(key), low, high);
        // Only the first bad key is kept, and reading goes on with 0, so one check after all the
        // numbers is enough. bad holds its own copy of the text, which matters because color
        // passes pointers into temporary strings.
        if (!v && !bad) bad = key;
        return int(v.value_or(0));
    };
    auto num = [&](const char* key, double fallback = 0) {
        auto v = NumberRange::toFloat(d.getNumber(key, fallback));
        if (!v && !bad) bad = key;
        return v.value_or(0.f);
    };
    const int kIntMax = std::numeric_limits<int>::max(), kIntMin = std::numeric_limits<int>::min();
    auto color = [&](const std::string& prefix) {
        return Color4F(num((prefix + "Red").c_str()), num((prefix + "Green").c_str()), num((prefix + "Blue").c_str()),
                       num((prefix + "Alpha").c_str()));
    };
    setTotalParticles(whole("maxParticles", 0, kIntMax));
    // Without the key the system emits without a time limit.
    duration_ = num("duration", DURATION_INFINITY);
    life_ = std::max(0.f, num("particleLifespan"));
    lifeVar_ = num("particleLifespanVariance");
    // The rate fills the system once per lifetime: 200 particles living 4 seconds give 50 a
    // second. It uses the capped total_, and a life of 0 gives a rate of 0, hence no emission.
    emissionRate_ = life_ > 0 ? total_ / life_ : 0;
    angle_ = num("angle");
    angleVar_ = num("angleVariance");
    speed_ = num("speed");
    speedVar_ = num("speedVariance");
    gravity_ = {num("gravityx"), num("gravityy")};
    radialAccel_ = num("radialAcceleration");
    radialAccelVar_ = num("radialAccelVariance");
    tangentialAccel_ = num("tangentialAcceleration");
    tangentialAccelVar_ = num("tangentialAccelVariance");
    // The file's source position places the emitter; the spread is around it.
    setPosition(num("sourcePositionx"), num("sourcePositiony"));
    posVar_ = {num("sourcePositionVariancex"), num("sourcePositionVariancey")};
    startSize_ = num("startParticleSize");
    startSizeVar_ = num("startParticleSizeVariance");
    // A missing key yields the marker value, which makes addParticle keep the size constant.
    endSize_ = num("finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    endSizeVar_ = num("finishParticleSizeVariance");
    startSpin_ = num("rotationStart");
    startSpinVar_ = num("rotationStartVariance");
    endSpin_ = num("rotationEnd");
    endSpinVar_ = num("rotationEndVariance");
    startColor_ = color("startColor");
    startColorVar_ = color("startColorVariance");
    endColor_ = color("finishColor");
    endColorVar_ = color("finishColorVariance");
    additive_ = whole("blendFuncDestination", kIntMin, kIntMax) == kGlOne;
    int emitterType = whole("emitterType", kIntMin, kIntMax);
    // The image is looked up only after every number has passed.
    if (bad) return bad;
    if (emitterType != 0) Diagnostics::print("particle file " + plistFile + ": only gravity mode is supported");

    std::string image = d.getString("textureFileName");
    if (image.empty()) {
        if (d.find("textureImageData"))
            Diagnostics::print("particle file " + plistFile + ": inline texture data is not supported");
        return std::nullopt;
    }
    // Particle files name their image relative to their own folder.
    std::string beside = folderOf(plistFile) + image;
    // For "fx/fire.plist" naming "spark.png", "fx/spark.png" is tried first and the bare name is
    // used when that has no path.
    texture_ = Assets::texture(!Assets::fullPath(beside).empty() ? beside : image);
    return std::nullopt;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    markChanged();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // The callback captures a bare this, so onExit has to unschedule it.
    scheduleUpdate([this](float dt) { update(dt); });
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Random numbers are drawn in the order of these statements, so moving one changes the effect that
// a given random source produces.
void ParticleSystem::addParticle(const AffineTransform& toWorld) {
    Particle p;
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * minus1To1());
    p.pos = {sourcePos_.x + posVar_.x * minus1To1(), sourcePos_.y + posVar_.y * minus1To1()};
    // Keeps the divisions below finite. timeToLive itself may stay 0, and such a particle is
    // removed by the loop of the same update.
    float ttl = std::max(p.timeToLive, 1e-6f);
    Color4F start = varied(startColor_, startColorVar_), end = varied(endColor_, endColorVar_);
    p.color = start;
    // Rates per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl};
    p.size = std::max(0.f, startSize_ + startSizeVar_ * minus1To1());
    if (endSize_ != START_SIZE_EQUAL_TO_END_SIZE)
        p.deltaSize = (std::max(0.f, endSize_ + endSizeVar_ * minus1To1()) - p.size) / ttl;
    float spinStart = startSpin_ + startSpinVar_ * minus1To1();
    float spinEnd = endSpin_ + endSpinVar_ * minus1To1();
    p.rotation = spinStart;
    p.deltaRotation = (spinEnd - spinStart) / ttl;
    float a = (angle_ + angleVar_ * minus1To1()) * static_cast<float>(M_PI) / 180.f;
    float s = speed_ + speedVar_ * minus1To1();
    // Degrees run anticlockwise from the x axis, so 90 sends the particle up.
    p.dir = {std::cos(a) * s, std::sin(a) * s};
    p.radialAccel = radialAccel_ + radialAccelVar_ * minus1To1();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * minus1To1();
    // GROUPED particles store no origin, since they need no correction when drawn.
    if (positionType_ == PositionType::FREE) p.origin = toWorld.apply({0, 0});
    if (positionType_ == PositionType::RELATIVE) p.origin = getPosition();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    Ptr<Node> hold(this);  // auto-removal below may drop the parent's reference
    if (active_ && emissionRate_ > 0) {
        float interval = 1 / emissionRate_;
        // Time does not build up while the system is full, so a long full spell is not followed by
        // a burst.
        if (!isFull()) emitCounter_ += dt;
        if (!isFull() && emitCounter_ > interval) {
            AffineTransform toWorld = getNodeToWorldTransform();
            // At 50 a second the interval is 0.02; a step of 0.05 from zero emits two particles
            // and carries 0.01 over to the next step.
            while (!isFull() && emitCounter_ > interval) {
                addParticle(toWorld);
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // Checked after emission, so the step that passes the duration still emits.
        if (duration_ != DURATION_INFINITY && duration_ < elapsed_) stopSystem();
    }
    // Living particles move, turn and fade every frame; the last ones to die leave a frame to clear.
    if (!particles_.empty()) markChanged();
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap and i stays put, so the moved one is aged in the
            // next pass. This avoids shifting the vector but does not keep emission order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        float len = p.pos.length();
        // pos is measured from the emission origin, so this points away from it. Exactly at the
        // origin there is no direction, and gravity acts alone.
        Vec2 radial = len > 0 ? p.pos * (1 / len) : Vec2{};
        // The radial direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
        // Velocity changes before position: from rest, with gravity -100 and dt 0.1, the first
        // step gives a speed of -10 and a move of -1.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

// Shifts a particle against the emitter's own movement. If an unrotated, unscaled emitter moved
// from x 100 to 130 since emission, the offset is -30 and the particle keeps its place.
Vec2 ParticleSystem::drawOffset(const Particle& p, const AffineTransform& worldToNode) const {
    switch (positionType_) {
        case PositionType::FREE: return worldToNode.apply(p.origin);
        case PositionType::RELATIVE: return p.origin - getPosition();
        case PositionType::GROUPED: break;
    }
    return {};
}

std::vector<ParticleSystem::DrawnParticle> ParticleSystem::drawnParticles() const {
    std::vector<DrawnParticle> out;
    // Positions are worked out as in draw, but from the node's own transform, as there is no draw
    // state here.
    AffineTransform worldToNode = getWorldToNodeTransform();
    for (const Particle& p : particles_) {
        Color4B col = Color4F(clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), clamp01(p.color.a)).toColor4B();
        out.push_back({p.pos + drawOffset(p, worldToNode), p.size, p.rotation, col});
    }
    return out;
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
    if (particles_.empty()) return;
    // Both lists are members, so clearing them keeps their memory for the next frame.
    rects_.clear();
    turned_.clear();
    // Where copies are cheaper than triangles, particles that do not turn are drawn as copies.
    bool copies = texture_ && renderer.prefersCopies() && Renderer::isAxisAligned(state.world);
    AffineTransform worldToNode = state.world.inverted();
    for (const Particle& p : particles_) {
        Vec2 c = p.pos + drawOffset(p, worldToNode);
        Color4B col = Color4F(clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), clamp01(p.color.a)).toColor4B();
        // Full turns such as 360 or -720 count as unturned.
        if (copies && std::fmod(p.rotation, 360.f) == 0) {
            float half = p.size / 2;
            rects_.push_back({{c.x - half, c.y - half, p.size, p.size}, col});
            continue;
        }
        turned_.push_back({c, p.size, p.rotation, col});
    }
    BlendMode blend = additive_ ? BlendMode::Additive : BlendMode::Normal;
    // rects_ is filled only when copies is true, which requires a texture, so the dereference
    // holds. Turned particles may have none and pass a null pointer.
    if (!rects_.empty()) renderer.drawTextureRects(*texture_, state.world, rects_, blend, state.modulation());
    if (!turned_.empty()) renderer.drawTurnedRects(texture_.get(), state.world, turned_, blend, state.modulation());
}

}  // namespace eng
