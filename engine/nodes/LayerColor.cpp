/*
 * Fills the content size with the node's modulated colour, so recolouring, fading or resizing
 * shows at the next draw with nothing to rebuild.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/render/Renderer.h"

namespace eng {

Ptr<LayerColor> LayerColor::create() { return make<LayerColor>(); }

Ptr<LayerColor> LayerColor::create(Color4B color) {
    auto l = create();
    // Alpha goes in separately as the node's opacity, where later fades will replace it.
    l->setColor(color.rgb());
    l->setOpacity(color.a);
    return l;
}

Ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto l = create(color);
    l->setContentSize({width, height});
    return l;
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
    Size s = getContentSize();
    renderer.fillRect(state.world, {0, 0, s.width, s.height}, state.modulation());
}

}  // namespace eng
