#pragma once
// A layer filled with one colour. Its opacity is the colour's alpha; the size defaults to the
// visible screen.
#include "engine/nodes/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    LayerColor() = default;

    static Ptr<LayerColor> create();
    static Ptr<LayerColor> create(Color4B color);
    static Ptr<LayerColor> create(Color4B color, float width, float height);

    void changeWidth(float w) { setContentSize({w, getContentSize().height}); }
    void changeHeight(float h) { setContentSize({getContentSize().width, h}); }
    void changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }

    void draw(Renderer& renderer, const DrawState& state) override;
    bool coversFrame(const Renderer& renderer, const AffineTransform& world) const override;
};

}  // namespace eng
