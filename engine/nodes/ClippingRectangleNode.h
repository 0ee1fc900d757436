#pragma once
// Clips what it and its children draw to a rectangle in its own space. Inverted, it draws them
// only outside the rectangle (a hole). Clips are screen-aligned: under a rotation the region is
// the rectangle's bounding box.
#include "engine/base/Node.h"

namespace eng {

class ClippingRectangleNode : public Node {
public:
    ClippingRectangleNode() = default;

    static Ptr<ClippingRectangleNode> create() { return make<ClippingRectangleNode>(); }
    static Ptr<ClippingRectangleNode> create(const Rect& region);

    void setClippingRegion(const Rect& region) {
        if (region != region_) region_ = region, markChanged();
    }
    const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool on) { enabled_ = on, markChanged(); }
    bool isClippingEnabled() const { return enabled_; }
    void setInverted(bool on) { inverted_ = on, markChanged(); }
    bool isInverted() const { return inverted_; }

    void visit(Renderer& renderer, const DrawState& parent) override;
    bool drawsChildrenPlainly() const override { return false; }

private:
    void drawContent(Renderer& renderer, const DrawState& self);

    Rect region_;
    bool enabled_ = true;
    bool inverted_ = false;
};

}  // namespace eng
