/*
 * Builds a dimmed box with a rotating ring of dots on the stage's overlay, and takes it down again
 * through a weak reference.
 */
#include "engine/ui/ActivityIndicatorLayer.h"

#include <cmath>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Stage.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"

namespace eng {

void ActivityIndicatorLayer::showActivityIndicator() {
    Stage* stage = Stage::find();
    // Repeated calls do not stack, so a single hide is enough.
    if (isShown() || !stage) return;
    Size screen = stage->visibleSize();

    auto box = LayerColor::create({0, 0, 0, 160}, 120, 120);
    box->setName("activityIndicator");
    box->setIgnoreAnchorPointForPosition(false);  // centred on the screen, not cornered there
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition({screen.width / 2, screen.height / 2});
    auto ring = DrawNode::create();
    for (int i = 0; i < 12; ++i) {
        // Dots stand 30 degrees apart and grow more solid: i = 3 lands at about (0, 36) with alpha
        // 0.25 + 0.75 * 3 / 11, about 0.45.
        float a = static_cast<float>(i) * static_cast<float>(M_PI) / 6;
        ring->drawDot({std::cos(a) * 36, std::sin(a) * 36}, 6, {1, 1, 1, 0.25f + 0.75f * static_cast<float>(i) / 11});
    }
    ring->setPosition({60, 60});
    ring->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    box->addChild(ring);
    stage->overlay().addChild(box, 9000);
    // Held weakly, so isShown turns false by itself if the box is destroyed with the overlay.
    shown_ = Weak<Node>(box.get());
}

void ActivityIndicatorLayer::hideActivityIndicator() {
    if (auto n = shown_.lock()) n->removeFromParent();
    shown_.reset();
}

}  // namespace eng
