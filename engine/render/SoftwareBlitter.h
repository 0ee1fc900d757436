#pragma once
// Draws a texture, modulated and blended, straight into a 32-bit ARGB frame in memory: the
// software renderer's way of scaling and blending a copy goes pixel by pixel through a generic
// blitter, and particles (dozens of scaled, tinted, often additive copies a frame) spend most
// of a frame there. The arithmetic is the software renderer's own (nearest texel; colour and
// alpha modulation; blending on straight alpha), so a picture looks the same either way.
#include <SDL.h>

#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace eng {

class SoftwareBlitter {
public:
    // target holds ARGB8888 pixels; only the pixels inside clip (and the target) change.
    SoftwareBlitter(SDL_Surface& target, const SDL_Rect& clip);

    // The whole source (ARGB8888) stretched over dst.
    void copy(const SDL_Surface& source, const SDL_Rect& dst, Color4B mod, BlendMode blend);
    // The whole source over a parallelogram in frame pixels: the source's top-left corner at
    // origin, its top edge running along across and its left edge along down.
    void copyTurned(const SDL_Surface& source, SDL_FPoint origin, SDL_FPoint across, SDL_FPoint down, Color4B mod,
                    BlendMode blend);

private:
    template <bool Add>
    void copyRows(const SDL_Surface& source, const SDL_Rect& dst, const SDL_Rect& part, Color4B mod);
    template <bool Add>
    void turnedRows(const SDL_Surface& source, SDL_FPoint origin, SDL_FPoint across, SDL_FPoint down,
                    const SDL_Rect& box, Color4B mod);

    SDL_Surface& target_;
    SDL_Rect clip_;
};

}  // namespace eng
