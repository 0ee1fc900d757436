/*
 * Wraps one SDL texture and draws it through copies made by rendering it onto target textures.
 * scaledCopy looks up or builds such a copy for one source area and size, while pixels makes a 1:1
 * copy and reads it back into a surface. Both build through makeCopy, which borrows the renderer's
 * target and the texture's modulation and puts both back. state_ mirrors what SDL holds on the
 * texture, so changes to modulation have to go through apply or the two drift apart.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace eng {
namespace {
bool sameArea(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}  // namespace

// Takes ownership of tex. The blend mode is set here because state_ starts out as BLEND, and apply
// would skip a mode it believes is already set.
Texture::Texture(SDL_Texture* tex, int width, int height, std::string path)
    : tex_(tex), width_(width), height_(height), path_(std::move(path)) {
    if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
}

Texture::~Texture() {
    if (pixels_) SDL_FreeSurface(pixels_);
    if (tex_) SDL_DestroyTexture(tex_);
}

// Mixed is also the answer when the alpha cannot be read, since it enables neither drawing
// shortcut. Without an alpha mask, a palette or colour key may still hide pixels, so only a
// surface with neither counts as opaque.
Texture::Alpha Texture::surfaceAlpha(SDL_Surface* surface) {
    if (!surface) return Alpha::Mixed;
    if (!surface->format->Amask)
        return surface->format->palette == nullptr && !SDL_HasColorKey(surface) ? Alpha::Opaque : Alpha::Mixed;
    if (SDL_LockSurface(surface) != 0) return Alpha::Mixed;
    bool opaque = true, invisible = true;
    const SDL_PixelFormat* f = surface->format;
    // The scan ends once both flags are false: an alpha of 255 rules out invisible, a following 0
    // rules out opaque, and the result is Mixed.
    for (int y = 0; y < surface->h && (opaque || invisible); ++y) {
        // Rows are stepped by pitch, which may be larger than width times pixel size.
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w && (opaque || invisible); ++x) {
            Uint32 px = 0;
            std::copy_n(row + x * f->BytesPerPixel, f->BytesPerPixel, reinterpret_cast<Uint8*>(&px));
            opaque = opaque && (px & f->Amask) == f->Amask;
            invisible = invisible && (px & f->Amask) == 0;
        }
    }
    SDL_UnlockSurface(surface);
    if (opaque) return Alpha::Opaque;
    return invisible ? Alpha::Invisible : Alpha::Mixed;
}

// state must be the record kept for this same tex, since only differences from it are sent to SDL.
void Texture::apply(SDL_Texture* tex, Modulation& state, Color4B mod, SDL_BlendMode blend) {
    if (mod.r != state.mod.r || mod.g != state.mod.g || mod.b != state.mod.b) SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
    if (mod.a != state.mod.a) SDL_SetTextureAlphaMod(tex, mod.a);
    if (blend != state.blend) SDL_SetTextureBlendMode(tex, blend);
    state.mod = mod;
    state.blend = blend;
}


bool Texture::Area::operator==(const Area& o) const { return w == o.w && h == o.h && sameArea(src, o.src); }

SDL_Texture* Texture::scaledCopy(SDL_Renderer* renderer, const SDL_Rect& src, int w, int h, uint64_t frame,
                                 Color4B mod, BlendMode blend) {
    if (!tex_ || w <= 0 || h <= 0) return nullptr;
    auto* copy = copies_.find({src, w, h}, frame, [&] { return makeCopy(renderer, src, w, h); });
    if (!copy) return nullptr;
    // The modulation goes on the copy and its own record, leaving state_ and the source texture
    // untouched.
    apply(copy->texture, copy->extra, mod, sdlBlend(mod, blend));
    return copy->texture;
}

// The caller owns the returned texture.
SDL_Texture* Texture::makeCopy(SDL_Renderer* renderer, const SDL_Rect& src, int w, int h) {
    SDL_Texture* out = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!out) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, out) != 0) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // The pixels as they are: no blending and no modulation while copying.
    Modulation copying{{255, 255, 255, 255}, SDL_BLENDMODE_NONE};
    // Saved so that the second apply returns both the texture and state_ to the modulation that
    // drawing last set.
    Modulation before = state_;
    apply(tex_, state_, copying.mod, copying.blend);
    SDL_RenderCopy(renderer, tex_, &src, nullptr);
    apply(tex_, state_, before.mod, before.blend);
    SDL_SetRenderTarget(renderer, previous);
    // Matches the default Modulation, the record a new copy starts with.
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(tex_, &mode);
    SDL_SetTextureScaleMode(out, mode);
    return out;
}

const SDL_Surface* Texture::pixels(SDL_Renderer* renderer) {
    if (pixelsRead_) return pixels_;
    // Set before the attempt, so a failure is remembered as null and not retried on later calls.
    pixelsRead_ = true;
    if (!tex_ || width_ <= 0 || height_ <= 0 || width_ > kMaxPixelsSide || height_ > kMaxPixelsSide) return nullptr;
    // A 1:1 copy onto a target texture is read back as it is.
    SDL_Texture* copy = makeCopy(renderer, {0, 0, width_, height_}, width_, height_);
    if (!copy) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // The target is switched only if the surface exists, and the read runs only if the switch
    // worked.
    bool read = out && SDL_SetRenderTarget(renderer, copy) == 0 &&
                SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) == 0;
    // Restored on success and failure alike, and before the copy that was the target is destroyed.
    SDL_SetRenderTarget(renderer, previous);
    SDL_DestroyTexture(copy);
    if (!read) {
        if (out) SDL_FreeSurface(out);
        return nullptr;
    }
    pixels_ = out;
    return pixels_;
}

}  // namespace eng
