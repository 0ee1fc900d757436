/*
 * Turns each shape into triangles appended to one vertex list and one index list, which draw
 * submits together. Shapes pile up in call order until clear empties both lists. Round shapes are
 * built by addFan, lines and circle outlines by drawLine, and polygon borders by addBorder; all of
 * them end in addVertex, which also marks the node changed.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace eng {

// Returns the new vertex's index, which stays valid until clear because vertices are only
// appended. The texture coordinates are zero, as draw passes no texture.
int DrawNode::addVertex(Vec2 p, const Color4F& c) {
    markChanged();
    Color4B b = c.toColor4B();
    vertices_.push_back({{p.x, p.y}, {b.r, b.g, b.b, b.a}, {0, 0}});
    return static_cast<int>(vertices_.size()) - 1;
}

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color) {
    indices_.push_back(addVertex(a, color));
    indices_.push_back(addVertex(b, color));
    indices_.push_back(addVertex(c, color));
}

// The centre and the rim points are stored once and shared through indices: 8 segments need 9
// vertices and 24 indices.
void DrawNode::addFan(Vec2 center, float radius, int segments, const Color4F& color) {
    if (radius <= 0) return;
    segments = std::max(segments, 3);
    int c = addVertex(center, color);
    int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < segments; ++i) {
        float a = 2 * static_cast<float>(M_PI) * i / segments;
        addVertex({center.x + radius * std::cos(a), center.y + radius * std::sin(a)}, color);
    }
    for (int i = 0; i < segments; ++i) {
        indices_.push_back(c);
        indices_.push_back(first + i);
        // The modulo joins the last rim point to the first and so closes the circle.
        indices_.push_back(first + (i + 1) % segments);
    }
}

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& color, float width) {
    Vec2 d = to - from;
    float len = d.length();
    // A line without length has no direction, and the division by len below would fail.
    if (len == 0 || width <= 0) return;
    // Perpendicular to the line and half its width long: from (0,0) to (10,0) with width 2, n is
    // (0,1) and the quad covers y from -1 to 1.
    Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    addTriangle(from + n, from - n, to - n, color);
    addTriangle(from + n, to - n, to + n, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color) {
    drawLine(from, to, color, radius * 2);
    // When both ends coincide drawLine adds nothing, but the two fans still leave a dot.
    int segments = std::clamp(static_cast<int>(radius * 2), 8, 48);
    addFan(from, radius, segments, color);
    addFan(to, radius, segments, color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (points.size() < 3) return;
    // Fans out from the first point, so 5 points give 3 triangles; this fills correctly only if
    // the outline is convex.
    if (fill.a > 0)
        for (size_t i = 1; i + 1 < points.size(); ++i) addTriangle(points[0], points[i], points[i + 1], fill);
    if (borderWidth > 0 && border.a > 0) addBorder(points, borderWidth, border);
}

void DrawNode::addBorder(const std::vector<Vec2>& points, float width, const Color4F& color) {
    // A ring of mitred quads between the outline moved out and in by half the width, so that
    // a see-through border is even at the corners.
    size_t n = points.size();
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n];
        // The shoelace sum, twice the signed area. Only its sign matters: the unit square listed
        // counter-clockwise gives 2.
        area += a.x * b.y - b.x * a.y;
    }
    float outward = area >= 0 ? 1.f : -1.f;  // counter-clockwise outlines have their outside on the right
    auto normal = [&](Vec2 a, Vec2 b) {
        Vec2 d = b - a;
        float len = d.length();
        // Repeated points yield a zero normal, which leaves the corner with its other edge's
        // normal.
        return len == 0 ? Vec2{} : Vec2{d.y / len * outward, -d.x / len * outward};
    };
    std::vector<Vec2> outer(n), inner(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 n1 = normal(points[(i + n - 1) % n], points[i]), n2 = normal(points[i], points[(i + 1) % n]);
        // k is 1 plus the cosine of the angle between the normals. Dividing their sum by k keeps
        // both edges half a width away: normals (0,-1) and (1,0) give k = 1 and the mitre (1,-1).
        // Without the limit the mitre would grow without bound as k nears 0.
        float k = 1 + n1.x * n2.x + n1.y * n2.y;
        Vec2 miter = k < 0.25f ? n2 : (n1 + n2) * (1 / k);  // very sharp corners are not mitred
        outer[i] = points[i] + miter * (width / 2);
        inner[i] = points[i] - miter * (width / 2);
    }
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        // Neighbouring quads share their corner points, so they meet without overlapping.
        addTriangle(outer[i], outer[j], inner[j], color);
        addTriangle(outer[i], inner[j], inner[i], color);
    }
}

void DrawNode::drawRect(Vec2 origin, Vec2 dest, const Color4F& color, float width) {
    // The fill's zero alpha makes drawPolygon skip the inside and add only the border.
    drawPolygon({origin, {dest.x, origin.y}, dest, {origin.x, dest.y}}, {0, 0, 0, 0}, width, color);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 dest, const Color4F& color) {
    drawSolidPoly({origin, {dest.x, origin.y}, dest, {origin.x, dest.y}}, color);
}

void DrawNode::drawDot(Vec2 center, float radius, const Color4F& color) {
    addFan(center, radius, std::clamp(static_cast<int>(radius * 2), 12, 64), color);
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, int segments, const Color4F& color) {
    addFan(center, radius, segments, color);
}

void DrawNode::drawCircle(Vec2 center, float radius, int segments, const Color4F& color, float width) {
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * static_cast<float>(M_PI) * i / segments, a1 = 2 * static_cast<float>(M_PI) * (i + 1) / segments;
        drawLine({center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)},
                 {center.x + radius * std::cos(a1), center.y + radius * std::sin(a1)}, color, width);
    }
}

void DrawNode::clear() {
    markChanged();
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
    if (vertices_.empty()) return;
    renderer.drawTriangles(nullptr, state.world, vertices_, indices_, BlendMode::Normal, state.modulation());
}

}  // namespace eng
