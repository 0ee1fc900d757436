#pragma once
// A texture on the renderer. It remembers the modulation last set on it, so that sprites that
// share a texture are drawn without state changes.
//
// On the software renderer two things keep drawing cheap: an opaque image (no pixel with any
// transparency) is copied without blending while nothing makes it translucent, and an area
// that is drawn at the same scaled size frame after frame gets a copy scaled once, so the
// per-frame copy is 1:1. The scaled copies belong to the texture and go with it.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/KeptCopies.h"

namespace eng {

enum class BlendMode { Normal, Additive };

class Texture : public Ref {
public:
    static constexpr size_t kMaxScaledCopies = 8;

    Texture(SDL_Texture* tex, int width, int height, std::string path);
    ~Texture() override;

    SDL_Texture* sdl() const { return tex_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& getPath() const { return path_; }

    void setOpaque(bool on) { opaque_ = on; }
    bool isOpaque() const { return opaque_; }
    // An image with no pixel that shows (every alpha 0): drawing it changes nothing, so it is
    // not drawn at all (a tap area's see-through face, say).
    void setInvisible(bool on) { invisible_ = on; }
    bool isInvisible() const { return invisible_; }
    // What the surface's alpha holds: every pixel fully opaque, every pixel fully transparent,
    // or anything else.
    enum class Alpha { Opaque, Invisible, Mixed };
    static Alpha surfaceAlpha(SDL_Surface* surface);

    // Sets colour, alpha and blend mode when they differ from what the texture holds.
    // translucentVertices: geometry whose vertex colours carry alpha (it must blend).
    void applyModulation(Color4B mod, BlendMode blend, bool translucentVertices = false) {
        if (!tex_) return;
        SDL_BlendMode want = sdlBlend(mod, blend, translucentVertices);
        if (mod == state_.mod && want == state_.blend) return;  // the common case: nothing to change
        apply(tex_, state_, mod, want);
    }

    // The area src scaled to w x h pixels, with the modulation applied; null while the size has
    // not been asked for on the frame before (an animating scale keeps drawing directly).
    SDL_Texture* scaledCopy(SDL_Renderer* renderer, const SDL_Rect& src, int w, int h, uint64_t frame, Color4B mod,
                            BlendMode blend);
    size_t scaledCopyCount() const { return copies_.size(); }

    // The texture's pixels in memory (ARGB8888, straight alpha), read back once on first use;
    // null for an image larger than kMaxPixelsSide on a side or where they cannot be read.
    static constexpr int kMaxPixelsSide = 1024;
    const SDL_Surface* pixels(SDL_Renderer* renderer);

private:
    struct Modulation {
        Color4B mod{255, 255, 255, 255};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };
    struct Area {  // what a scaled copy is made from
        SDL_Rect src;
        int w, h;
        bool operator==(const Area& o) const;
    };

    SDL_BlendMode sdlBlend(Color4B mod, BlendMode blend, bool translucent = false) const {
        if (blend == BlendMode::Additive) return SDL_BLENDMODE_ADD;
        return opaque_ && mod.a == 255 && !translucent ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }
    static void apply(SDL_Texture* tex, Modulation& state, Color4B mod, SDL_BlendMode blend);
    SDL_Texture* makeCopy(SDL_Renderer* renderer, const SDL_Rect& src, int w, int h);

    SDL_Texture* tex_;
    int width_, height_;
    std::string path_;
    bool opaque_ = false;
    bool invisible_ = false;
    Modulation state_;
    KeptCopies<Area, Modulation, kMaxScaledCopies> copies_;  // their own modulation beside each
    SDL_Surface* pixels_ = nullptr;
    bool pixelsRead_ = false;
};

}  // namespace eng
