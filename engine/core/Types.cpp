/*
 * Converts float colours to bytes, inverts affine transforms and finds the upright box around a
 * transformed rectangle.
 */
#include "engine/core/Types.h"

#include <algorithm>

namespace eng {

Color4B Color4F::toColor4B() const {
    // Never negative after the clamp, so adding a half rounds.
    auto to8 = [](float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
    };
    return {to8(r), to8(g), to8(b), to8(a)};
}


AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // No inverse exists here; the default transform is returned instead of dividing by zero.
    if (det == 0) return {};
    float inv = 1.0f / det;
    AffineTransform t;
    t.a = d * inv;
    t.b = -b * inv;
    t.c = -c * inv;
    t.d = a * inv;
    // The offset is undone through the inverted matrix: with a = d = 2, b = c = 0 and tx = 10 this
    // is (0 - 20) / 4 = -5.
    t.tx = (c * ty - d * tx) * inv;
    t.ty = (b * tx - a * ty) * inv;
    return t;
}

Rect AffineTransform::applyRect(const Rect& r) const {
    // A rotation can make any corner the extreme one, so all four are transformed.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
