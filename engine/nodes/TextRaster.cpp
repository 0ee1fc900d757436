/*
 * Builds the final image in up to three passes, each one replacing the working surface and freeing
 * the one before, so a single surface is left for the caller. The plain glyphs come first; an
 * outline is a second, thicker rendering that the glyphs are blended onto; a shadow needs a larger
 * canvas that takes the tinted image and then the image itself. Blending walks raw bytes in R, G,
 * B, A order, which holds because glyphs() converts its output and the canvas is created in that
 * format.
 */
#include "engine/nodes/TextRaster.h"

#include <algorithm>
#include <cstdlib>

namespace eng {

SDL_Surface* TextRaster::glyphs(TTF_Font* font, const std::string& text, SDL_Color color, const TextStyle& style) {
    TTF_SetFontWrappedAlign(font, style.align);
    SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(style.wrapWidth));
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

void TextRaster::over(SDL_Surface* dst, SDL_Surface* src, int x, int y, const SDL_Color* tint) {
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        auto* s = static_cast<Uint8*>(src->pixels) + sy * src->pitch;
        auto* d = static_cast<Uint8*>(dst->pixels) + dy * dst->pitch;
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            Uint8* sp = s + sx * 4;
            Uint8* dp = d + dx * 4;
            float sr = sp[0], sg = sp[1], sb = sp[2], sa = sp[3] / 255.f;
            if (tint) sr = tint->r, sg = tint->g, sb = tint->b, sa *= tint->a / 255.f;
            // Skipping transparent source pixels also keeps oa above zero, so mix() never divides
            // by zero.
            if (sa <= 0) continue;
            float da = dp[3] / 255.f;
            float oa = sa + da * (1 - sa);
            auto mix = [&](float sc, Uint8 dc) {
                // Colours are not premultiplied, hence the division by oa: white at sa 0.5 over
                // opaque black gives 127.5 + 0.5 = 128.
                return static_cast<Uint8>(std::clamp((sc * sa + dc * da * (1 - sa)) / oa + 0.5f, 0.f, 255.f));
            };
            dp[0] = mix(sr, dp[0]);
            dp[1] = mix(sg, dp[1]);
            dp[2] = mix(sb, dp[2]);
            dp[3] = static_cast<Uint8>(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f));
        }
    }
}

TextRaster::Result TextRaster::render(TTF_Font* font, const std::string& text, const TextStyle& style) {
    Result out;
    if (!font || text.empty()) return out;
    SDL_Surface* body = glyphs(font, text, style.color, style);
    if (!body) return out;
    if (style.outline > 0) {
        TTF_SetFontOutline(font, style.outline);
        SDL_Surface* ring = glyphs(font, text, style.outlineColor, style);
        // The outline is a setting of the font itself; left on, it would thicken the next text
        // drawn with this font.
        TTF_SetFontOutline(font, 0);
        if (ring) {
            over(ring, body, style.outline, style.outline);
            SDL_FreeSurface(body);
            body = ring;
        }
    }
    if (!style.shadow || (style.shadowX == 0 && style.shadowY == 0)) {
        out.surface = body;
        out.text = {0, 0, body->w, body->h};
        return out;
    }
    // Negative offsets push the text, not the shadow, away from the edge: for (-3, 2) the text
    // lies at (3, 0) and the shadow at (0, 2).
    int left = std::max(0, -style.shadowX), top = std::max(0, -style.shadowY);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, body->w + std::abs(style.shadowX),
                                                         body->h + std::abs(style.shadowY), 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        out.surface = body;
        out.text = {0, 0, body->w, body->h};
        return out;
    }
    SDL_FillRect(canvas, nullptr, 0);
    over(canvas, body, left + style.shadowX, top + style.shadowY, &style.shadowColor);
    over(canvas, body, left, top);
    out.surface = canvas;
    out.text = {left, top, body->w, body->h};
    SDL_FreeSurface(body);
    return out;
}

}  // namespace eng
