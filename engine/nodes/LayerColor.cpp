/*
 * Fills the content rectangle with the node's own colour and opacity, which reach draw through the
 * state's modulation.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/render/Renderer.h"

namespace eng {

Ptr<LayerColor> LayerColor::create() { return make<LayerColor>(); }

Ptr<LayerColor> LayerColor::create(Color4B color) {
    auto l = create();
    l->setColor(color.rgb());
    l->setOpacity(color.a);
    return l;
}

Ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto l = create(color);
    l->setContentSize({width, height});
    return l;
}

bool LayerColor::coversFrame(const Renderer& renderer, const AffineTransform& world) const {
    Size s = getContentSize();
    // Opacity must be exactly 255, since even at 254 what lies behind shows through; the renderer
    // then checks the transformed rectangle against the frame.
    return getDisplayedOpacity() == 255 && renderer.coversFrame(world, {0, 0, s.width, s.height});
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
    Size s = getContentSize();
    renderer.fillRect(state.world, {0, 0, s.width, s.height}, state.modulation());
}

}  // namespace eng
