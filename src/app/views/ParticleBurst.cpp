/*
 * Loads a particle effect from a file, applies only the overrides given, and adds it to a parent
 * node; when loading yields nothing, the parent is left untouched.
 */
#include "app/views/ParticleBurst.h"

#include "engine/nodes/ParticleSystem.h"

using namespace eng;

void addParticleBurst(Node& parent, int z, const std::string& file, Vec2 at, float width, std::optional<int> count,
                      bool additive, std::optional<float> angle) {
    auto particles = ParticleSystem::create(file);
    if (!particles) return;
    particles->setName("particles");
    if (count) particles->setTotalParticles(*count);
    if (additive) particles->setBlendAdditive(true);
    if (angle) particles->setAngle(*angle);
    // The variance reaches to both sides, so a width of 100 needs 50.
    particles->setPosVar({width / 2, 0});
    particles->setPosition(at);
    particles->setAutoRemoveOnFinish(true);
    parent.addChild(particles, z);
}
