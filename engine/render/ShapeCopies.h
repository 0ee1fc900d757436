#pragma once
// Plain-colour triangles drawn in one shape frame after frame (a gradient layer, say), kept as
// a texture painted once (the renderer keeps only shapes of one alpha, see drawShapeCopy). The software rasterizer works out every pixel's colour anew on each
// draw, which costs several times a plain blend; a copy of the painted shape costs the blend.
// A shape is painted once it is asked for on two frames in a row (one that keeps changing is
// drawn as it is), and the one unused longest goes first.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/KeptCopies.h"

namespace eng {

class ShapeCopies {
public:
    static constexpr size_t kMaxCopies = 8;
    static constexpr size_t kMaxVertices = 16;

    explicit ShapeCopies(SDL_Renderer* sdl) : sdl_(sdl) {}
    ShapeCopies(const ShapeCopies&) = delete;
    ShapeCopies& operator=(const ShapeCopies&) = delete;

    // The painted copy of the triangles (vertices in pixels, colours before any modulation) and
    // where it goes, or null while the shape is not kept (yet).
    SDL_Texture* copyOf(const SDL_Vertex* vertices, size_t count, const std::vector<int>& indices, uint64_t frame,
                        SDL_FRect& where);

private:
    struct Shape {
        std::vector<SDL_Vertex> vertices;  // relative to the copy's corner
        std::vector<int> indices;
        int w = 0, h = 0;
        bool operator==(const Shape& o) const;
    };
    struct Nothing {};
    SDL_Texture* paint(const Shape& shape);

    SDL_Renderer* sdl_;
    KeptCopies<Shape, Nothing, kMaxCopies> copies_;
};

}  // namespace eng
