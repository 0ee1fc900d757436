#pragma once
// Shapes collected as coloured triangles and drawn in one call: lines with a width, polygons
// with fill and border, dots and circles, rectangles. Coordinates are in the node's space.
#include <SDL.h>

#include <vector>

#include "engine/base/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    DrawNode() = default;
    static Ptr<DrawNode> create() { return make<DrawNode>(); }

    // A straight line of the given width with square ends.
    void drawLine(Vec2 from, Vec2 to, const Color4F& color, float width = 1);
    // A line whose ends are rounded with the given radius (half its width).
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color);
    // A convex polygon; a border of borderWidth is drawn along its edges, centred on them.
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& fill) { drawPolygon(points, fill, 0, {}); }
    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color) { drawSolidPoly({a, b, c}, color); }
    // Rectangle outline and filled rectangle between two opposite corners.
    void drawRect(Vec2 origin, Vec2 dest, const Color4F& color, float width = 1);
    void drawSolidRect(Vec2 origin, Vec2 dest, const Color4F& color);
    void drawDot(Vec2 center, float radius, const Color4F& color);
    void drawSolidCircle(Vec2 center, float radius, int segments, const Color4F& color);
    void drawCircle(Vec2 center, float radius, int segments, const Color4F& color, float width = 1);
    void clear();

    size_t getVertexCount() const { return vertices_.size(); }

    void draw(Renderer& renderer, const DrawState& state) override;

private:
    int addVertex(Vec2 p, const Color4F& c);
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color);
    void addFan(Vec2 center, float radius, int segments, const Color4F& color);
    void addBorder(const std::vector<Vec2>& points, float width, const Color4F& color);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
