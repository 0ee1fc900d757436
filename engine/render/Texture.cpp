#include "engine/render/Texture.h"

namespace eng {

Texture::Texture(SDL_Texture* tex, int width, int height, std::string path)
    : tex_(tex), width_(width), height_(height), path_(std::move(path)) {
    if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
}

Texture::~Texture() {
    if (tex_) SDL_DestroyTexture(tex_);
}

void Texture::applyModulation(Color4B mod, BlendMode blend) {
    if (!tex_) return;
    if (mod.r != mod_.r || mod.g != mod_.g || mod.b != mod_.b) SDL_SetTextureColorMod(tex_, mod.r, mod.g, mod.b);
    if (mod.a != mod_.a) SDL_SetTextureAlphaMod(tex_, mod.a);
    if (blend != blend_)
        SDL_SetTextureBlendMode(tex_, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    mod_ = mod;
    blend_ = blend;
}

}  // namespace eng
