// A particle file (the property lists of particle/) as the particle system loads it, then a few
// frames of the system it makes, drawn with the software renderer. Loading either gives an
// empty, inactive system or one whose numbers were all in range; running and drawing it stays
// within the particle cap and is free of faults whatever the numbers were.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/nodes/ParticleSystem.h"
#include "engine/render/RenderServices.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "fuzz/support/ScratchFolder.h"

namespace {

constexpr int kFrameSide = 64;
const std::string kFile = "particle/fuzz.plist";

void check(bool promise) {
    if (!promise) std::abort();
}

// The render services a screen would have, on an off-screen surface, with the images the real
// particle files name (as small plain squares).
eng::RenderServices& services() {
    static eng::RenderServices* made = [] {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kFrameSide, kFrameSide, 32, SDL_PIXELFORMAT_RGBA32);
        auto* s = new eng::RenderServices(SDL_CreateSoftwareRenderer(target));
        s->renderer().setViewport(1, kFrameSide, kFrameSide);
        static const std::set<std::string> images = {"particle/spark.png", "particle/note.png", "particle/shard.png",
                                                     "particle/square.png", "particle/back_5.png"};
        std::string path = ScratchFolder::path("ParticleFile") + "fuzz.plist";
        s->textures().setResolver([path](const std::string& name) {
            if (name == kFile) return path;
            return images.count(name) ? name : std::string();
        });
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr, 0xffffffffu);
        for (const std::string& name : images)
            if (!s->textures().addSurface(image, name)) std::abort();
        SDL_FreeSurface(image);
        return s;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::RenderServices& render = services();
    ScratchFolder::write(render.textures().resolve(kFile), std::string_view(reinterpret_cast<const char*>(data), size));
    eng::ParticleSystem::setRandomSource({});  // the same particles for the same file, every run

    auto system = eng::ParticleSystem::create(kFile);
    check(system->getTotalParticles() >= 0 && system->getTotalParticles() <= eng::ParticleSystem::kMaxParticles);
    if (!system->isActive()) {
        check(system->getParticleCount() == 0);
        return 0;
    }
    // Two frames, then two long steps, so that even a slow emitter has particles out to draw.
    for (float dt : {1.f / 60, 1.f / 60, 0.5f, 0.5f}) {
        system->update(dt);
        check(system->getParticleCount() <= system->getTotalParticles());
    }
    system->drawnParticles();
    render.renderer().clear({0, 0, 0, 255});
    system->visit(render.renderer(), eng::DrawState{});
    return 0;
}
