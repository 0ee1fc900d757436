/*
 * Without a Stage the size is left as the base node set it.
 */
#include "engine/nodes/Layer.h"

#include "engine/base/Stage.h"

namespace eng {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Stage* stage = Stage::find()) setContentSize(stage->visibleSize());
}

}  // namespace eng
