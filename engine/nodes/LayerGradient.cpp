#include "engine/nodes/LayerGradient.h"

#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

Ptr<LayerGradient> LayerGradient::create() { return make<LayerGradient>(); }

Ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, Vec2 along) {
    auto l = create();
    l->start_ = start.rgb();
    l->end_ = end.rgb();
    l->startOpacity_ = start.a;
    l->endOpacity_ = end.a;
    l->along_ = along;
    return l;
}

void LayerGradient::draw(Renderer& renderer, const DrawState& state) {
    Size s = getContentSize();
    float len = along_.length();
    if (len == 0 || s.width <= 0 || s.height <= 0) return;
    // Corners sit at (+-1, +-1); a corner's share of the start colour falls linearly along the
    // direction, from 1 at the far end behind it to 0 at the far end ahead.
    const float reach = std::sqrt(2.f);
    Vec2 dir = along_ * (1 / len);
    if (compressed_) dir = dir * (reach / (std::fabs(dir.x) + std::fabs(dir.y)));
    Color4B mod = state.modulation();
    auto mix = [&](Vec2 corner) {
        float t = 0.5f - (dir.x * corner.x + dir.y * corner.y) / (2 * reach);  // share of the start colour
        auto lerp = [t](float a, float b) { return static_cast<Uint8>(std::lround(b + (a - b) * t)); };
        return SDL_Color{lerp(start_.r, end_.r), lerp(start_.g, end_.g), lerp(start_.b, end_.b),
                         lerp(startOpacity_, endOpacity_)};
    };
    std::vector<SDL_Vertex> v = {
        {{0, 0}, mix({-1, -1}), {0, 0}},
        {{s.width, 0}, mix({1, -1}), {0, 0}},
        {{s.width, s.height}, mix({1, 1}), {0, 0}},
        {{0, s.height}, mix({-1, 1}), {0, 0}},
    };
    renderer.drawTriangles(nullptr, state.world, v, {0, 1, 2, 0, 2, 3}, BlendMode::Normal, mod);
}

}  // namespace eng
