/*
 * Builds the renderer and the caches around one SDL renderer and publishes the set through a
 * single static pointer, which the newest instance takes over.
 */
#include "engine/render/RenderServices.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {
RenderServices*& currentSlot() {
    static RenderServices* current = nullptr;
    return current;
}
}  // namespace

// Members are made in the header's order, so textures_ must stay declared before spriteFrames_ and
// fonts_, which take it.
RenderServices::RenderServices(SDL_Renderer* sdl)
    : renderer_(std::make_unique<Renderer>(sdl)),
      textures_(std::make_unique<TextureCache>(sdl)),
      spriteFrames_(std::make_unique<SpriteFrameCache>(*textures_)),
      fonts_(std::make_unique<FontCache>(textures_.get())) {
    currentSlot() = this;
}

RenderServices::~RenderServices() {
    // A newer instance may hold the slot by now; it stays current.
    if (currentSlot() == this) currentSlot() = nullptr;
    // Frames hold textures and fonts are resolved through the texture cache: they go first.
    spriteFrames_.reset();
    fonts_.reset();
    textures_->removeAll();
    textures_.reset();
    renderer_.reset();
}

RenderServices* RenderServices::current() { return currentSlot(); }

}  // namespace eng
