#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eng {
namespace {

struct TextureState {
    SDL_Color color;
    SDL_BlendMode blend;
};

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The texture state a replayed draw needs, set only where the last draw of the texture left
// another: the engine, too, changes a texture's state only when it differs.
class ReplayState {
public:
    void forCopy(SDL_Texture* texture, SDL_Color color, SDL_BlendMode blend) {
        auto [at, added] = states_.try_emplace(texture, TextureState{color, blend});
        if (added || !sameColor(at->second.color, color)) {
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            at->second.color = color;
        }
        if (added || at->second.blend != blend) {
            SDL_SetTextureBlendMode(texture, blend);
            at->second.blend = blend;
        }
    }
    // Geometry takes its colour from the vertices; the software renderer multiplies in the
    // texture's modulation too, which the engine keeps white for it.
    void forGeometry(SDL_Texture* texture, SDL_BlendMode blend) { forCopy(texture, {255, 255, 255, 255}, blend); }

private:
    std::unordered_map<SDL_Texture*, TextureState> states_;
};

void replayOne(SDL_Renderer* renderer, const DrawList::Op& op, ReplayState& state) {
    switch (op.kind) {
    case DrawList::Kind::Clear:
        SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderClear(renderer);
        return;
    case DrawList::Kind::Clip: {
        SDL_Rect r{int(op.dst.x), int(op.dst.y), int(op.dst.w), int(op.dst.h)};
        SDL_RenderSetClipRect(renderer, op.clipped ? &r : nullptr);
        return;
    }
    case DrawList::Kind::Copy:
        state.forCopy(op.texture, op.color, op.blend);
        if (op.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer, op.texture, op.wholeSource ? nullptr : &op.src, &op.dst);
        else
            SDL_RenderCopyExF(renderer, op.texture, op.wholeSource ? nullptr : &op.src, &op.dst, 0, nullptr, op.flip);
        return;
    case DrawList::Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer, op.blend);
        SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRectF(renderer, &op.dst);
        return;
    case DrawList::Kind::Geometry:
        if (op.texture)
            state.forGeometry(op.texture, op.blend);
        else
            SDL_SetRenderDrawBlendMode(renderer, op.blend);
        SDL_RenderGeometry(renderer, op.texture, op.vertices.data(), static_cast<int>(op.vertices.size()),
                           op.indices.empty() ? nullptr : op.indices.data(), static_cast<int>(op.indices.size()));
        return;
    }
}

SDL_FRect intersection(const SDL_FRect& a, const SDL_FRect& b) {
    float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    float w = std::min(a.x + a.w, b.x + b.w) - x, h = std::min(a.y + a.h, b.y + b.h) - y;
    return w > 0 && h > 0 ? SDL_FRect{x, y, w, h} : SDL_FRect{};
}

double area(const SDL_FRect& r) { return double(r.w) * r.h; }

double triangleArea(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    return std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) / 2;
}

double geometryArea(const DrawList::Op& op) {
    const auto& v = op.vertices;
    size_t count = op.indices.empty() ? v.size() : op.indices.size();
    auto at = [&](size_t i) { return op.indices.empty() ? static_cast<int>(i) : op.indices[i]; };
    double area = 0;
    for (size_t i = 0; i + 2 < count; i += 3) {
        int a = at(i), b = at(i + 1), c = at(i + 2);
        if (std::min({a, b, c}) < 0 || static_cast<size_t>(std::max({a, b, c})) >= v.size()) continue;
        area += triangleArea(v[a].position, v[b].position, v[c].position);
    }
    return area;
}

}  // namespace

void DrawList::clear(SDL_Color color) {
    Op op;
    op.kind = Kind::Clear;
    op.color = color;
    op.blend = SDL_BLENDMODE_NONE;
    ops_.push_back(std::move(op));
}

void DrawList::clip(const SDL_Rect* rect) {
    Op op;
    op.kind = Kind::Clip;
    op.clipped = rect != nullptr;
    if (rect) op.dst = {float(rect->x), float(rect->y), float(rect->w), float(rect->h)};
    ops_.push_back(std::move(op));
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_RendererFlip flip) {
    SDL_Color mod{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &mod.r, &mod.g, &mod.b);
    SDL_GetTextureAlphaMod(texture, &mod.a);
    SDL_GetTextureBlendMode(texture, &blend);
    copy(texture, dst, mod, blend);
    ops_.back().flip = flip;
    if (src) {
        ops_.back().wholeSource = false;
        ops_.back().src = *src;
    }
}

void DrawList::copy(SDL_Texture* texture, const SDL_FRect& dst, SDL_Color mod, SDL_BlendMode blend) {
    Op op;
    op.kind = Kind::Copy;
    op.texture = texture;
    op.dst = dst;
    op.color = mod;
    op.blend = blend;
    ops_.push_back(std::move(op));
}

void DrawList::fill(const SDL_FRect& dst, SDL_Color color, SDL_BlendMode blend) {
    Op op;
    op.kind = Kind::Fill;
    op.dst = dst;
    op.color = color;
    op.blend = blend;
    ops_.push_back(std::move(op));
}

void DrawList::geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount, SDL_BlendMode blend) {
    Op op;
    op.kind = Kind::Geometry;
    op.texture = texture;
    op.blend = blend;
    op.vertices.assign(vertices, vertices + vertexCount);
    if (indices) op.indices.assign(indices, indices + indexCount);
    ops_.push_back(std::move(op));
}

void DrawList::replay(SDL_Renderer* renderer) const {
    ReplayState state;
    for (const Op& op : ops_) replayOne(renderer, op, state);
}

double DrawList::screens(int w, int h, bool blendedOnly) const {
    if (w <= 0 || h <= 0) return 0;
    const SDL_FRect frame{0, 0, float(w), float(h)};
    SDL_FRect drawable = frame;  // the frame within the clip
    double covered = 0;
    for (const Op& op : ops_) {
        if (op.kind == Kind::Clip) drawable = op.clipped ? intersection(op.dst, frame) : frame;
        if (blendedOnly && op.blend == SDL_BLENDMODE_NONE) continue;
        if (op.kind == Kind::Copy || op.kind == Kind::Fill) covered += area(intersection(op.dst, drawable));
        if (op.kind == Kind::Geometry) covered += geometryArea(op);
        if (op.kind == Kind::Clear) covered += area(frame);
    }
    return covered / area(frame);
}

}  // namespace eng
