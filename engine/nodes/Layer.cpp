#include "engine/nodes/Layer.h"

#include "engine/loop/Director.h"

namespace eng {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director::exists()) setContentSize(Director::getInstance().getVisibleSize());
}

}  // namespace eng
