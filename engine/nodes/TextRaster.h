#pragma once
// Draws text into an RGBA surface: the glyphs, an optional outline and an optional shadow.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace eng {

struct TextStyle {
    SDL_Color color{255, 255, 255, 255};
    int wrapWidth = 0;  // pixels; 0 breaks lines only at newlines
    int align = TTF_WRAPPED_ALIGN_LEFT;
    int outline = 0;  // pixels
    SDL_Color outlineColor{0, 0, 0, 255};
    bool shadow = false;
    int shadowX = 0, shadowY = 0;  // pixels, y down
    SDL_Color shadowColor{0, 0, 0, 255};
};

class TextRaster {
public:
    // The surface and where the text block (without the shadow) lies in it; surface null when
    // nothing can be drawn. The caller frees the surface.
    struct Result {
        SDL_Surface* surface = nullptr;
        SDL_Rect text{0, 0, 0, 0};
    };
    static Result render(TTF_Font* font, const std::string& text, const TextStyle& style);

private:
    static SDL_Surface* glyphs(TTF_Font* font, const std::string& text, SDL_Color color, const TextStyle& style);
    // Porter-Duff "over" of src onto dst at (x, y); tint, when given, replaces src's colour and
    // scales its alpha.
    static void over(SDL_Surface* dst, SDL_Surface* src, int x, int y, const SDL_Color* tint = nullptr);
};

}  // namespace eng
