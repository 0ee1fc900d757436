/*
 * Draws a subtree under one clip, or under up to four when inverted. visit takes the place of the
 * base traversal: it works out the node's state, sorts the children, then runs drawContent once
 * for each clip that leaves something to see.
 */
#include "engine/nodes/ClippingRectangleNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace eng {

Ptr<ClippingRectangleNode> ClippingRectangleNode::create(const Rect& region) {
    auto n = create();
    n->setClippingRegion(region);
    return n;
}

// May run several times in one frame when inverted, so drawing the node or a child must not change
// state that the next pass relies on.
void ClippingRectangleNode::drawContent(Renderer& renderer, const DrawState& self) {
    visitChildren(renderer, self, true);
    draw(renderer, self);
    visitChildren(renderer, self, false);
}

void ClippingRectangleNode::visit(Renderer& renderer, const DrawState& parent) {
    if (!isVisible()) return;
    DrawState self = childState(parent);
    sortChildrenIfNeeded();
    if (!enabled_) return drawContent(renderer, self);
    Rect hole = self.world.applyRect(region_);
    if (!inverted_) {
        renderer.pushClip(hole);
        if (!renderer.isClipEmpty()) drawContent(renderer, self);
        renderer.popClip();
        return;
    }
    // Outside the hole: the bands above and below it across the whole frame, and the pieces
    // left and right of it between them.
    float scale = renderer.pointsToPixels();
    float fw = renderer.frameWidth() / scale, fh = renderer.frameHeight() / scale;
    float x0 = std::clamp(hole.getMinX(), 0.f, fw), x1 = std::clamp(hole.getMaxX(), 0.f, fw);
    float y0 = std::clamp(hole.getMinY(), 0.f, fh), y1 = std::clamp(hole.getMaxY(), 0.f, fh);
    // The pieces do not overlap, so see-through content is not blended twice. In a 100 x 80 frame,
    // a hole from (20, 10) to (60, 50) gives a 100 x 30 band above, 100 x 10 below, 20 x 40 left
    // and 40 x 40 right.
    const Rect pieces[4] = {{0, y1, fw, fh - y1}, {0, 0, fw, y0}, {0, y0, x0, y1 - y0}, {x1, y0, fw - x1, y1 - y0}};
    for (const Rect& piece : pieces) {
        if (piece.size.width <= 0 || piece.size.height <= 0) continue;
        renderer.pushClip(piece);
        if (!renderer.isClipEmpty()) drawContent(renderer, self);
        renderer.popClip();
    }
}

}  // namespace eng
