#pragma once
// The renderer and the caches of an open screen, for the nodes that draw and load. The loop
// makes one when it opens its screen; while it lives it is the current one, so that nodes reach
// it without knowing the loop.
#include <SDL.h>

#include <memory>

namespace eng {

class FontCache;
class Renderer;
class SpriteFrameCache;
class TextureCache;

class RenderServices {
public:
    explicit RenderServices(SDL_Renderer* sdl);
    ~RenderServices();
    RenderServices(const RenderServices&) = delete;
    RenderServices& operator=(const RenderServices&) = delete;

    // Null before a screen is open and after it closes.
    static RenderServices* current();

    Renderer& renderer() { return *renderer_; }
    TextureCache& textures() { return *textures_; }
    SpriteFrameCache& spriteFrames() { return *spriteFrames_; }
    FontCache& fonts() { return *fonts_; }

private:
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> spriteFrames_;
    std::unique_ptr<FontCache> fonts_;
};

}  // namespace eng
