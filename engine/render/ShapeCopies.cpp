/*
 * Turns a small set of coloured triangles into a texture that can be drawn again in their place.
 * copyOf rejects unsuitable input, moves the vertices to a corner-relative form and looks that
 * form up in copies_, handing paint over as the way to make a missing texture. paint borrows the
 * renderer, so it saves the target, clip and blend mode first and puts them back before returning.
 */
#include "engine/render/ShapeCopies.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    // Texture coordinates are left out because copyOf zeroes them in each shape it looks up.
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}
}  // namespace

bool ShapeCopies::Shape::operator==(const Shape& o) const {
    // The size check must precede std::equal, which reads as many elements from o as this shape
    // has.
    return w == o.w && h == o.h && indices == o.indices && vertices.size() == o.vertices.size() &&
           std::equal(vertices.begin(), vertices.end(), o.vertices.begin(), sameVertex);
}

SDL_Texture* ShapeCopies::copyOf(const SDL_Vertex* vertices, size_t count, const std::vector<int>& indices,
                                 uint64_t frame, SDL_FRect& where) {
    if (count < 3 || count > kMaxVertices) return nullptr;
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    // The copy's corner on whole pixels, so that the shape is painted on the pixels it covers.
    x0 = std::floor(x0), y0 = std::floor(y0);
    if (!(x1 - x0 < 4096 && y1 - y0 < 4096)) return nullptr;  // far too large, or not a number
    Shape shape;
    // With x from 10.25 to 20.5, x0 is 10 and the width is ceil(10.5) = 11.
    shape.w = static_cast<int>(std::ceil(x1 - x0)), shape.h = static_cast<int>(std::ceil(y1 - y0));
    if (shape.w <= 0 || shape.h <= 0) return nullptr;
    shape.vertices.assign(vertices, vertices + count);
    // Relative positions let a shape moved by whole pixels match its earlier copy; a move of half
    // a pixel changes the fractions and makes another shape.
    for (auto& v : shape.vertices) v.position.x -= x0, v.position.y -= y0, v.tex_coord = {0, 0};
    shape.indices = indices;
    auto* copy = copies_.find(shape, frame, [&] { return paint(shape); });
    if (!copy) return nullptr;
    where = {x0, y0, float(shape.w), float(shape.h)};
    return copy->texture;
}

SDL_Texture* ShapeCopies::paint(const Shape& shape) {
    SDL_Texture* out = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, shape.w, shape.h);
    if (!out) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_Rect clip;
    SDL_bool clipped = SDL_RenderIsClipEnabled(sdl_);
    SDL_RenderGetClipRect(sdl_, &clip);
    SDL_BlendMode before = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(sdl_, &before);
    bool painted = SDL_SetRenderTarget(sdl_, out) == 0;
    if (painted) {
        // Transparent black leaves the pixels outside the triangles see-through when the copy is
        // drawn.
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        // The colours as the rasterizer works them out, alpha and all: no blending.
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        painted = SDL_RenderGeometry(sdl_, nullptr, shape.vertices.data(), static_cast<int>(shape.vertices.size()),
                                     shape.indices.empty() ? nullptr : shape.indices.data(),
                                     static_cast<int>(shape.indices.size())) == 0;
        SDL_SetRenderTarget(sdl_, previous);
    }
    SDL_SetRenderDrawBlendMode(sdl_, before);
    // Set only after the previous target is back, so the clip lands on that target and not on the
    // copy.
    SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);
    if (!painted) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

}  // namespace eng
