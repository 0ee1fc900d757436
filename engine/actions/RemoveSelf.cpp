/*
 * Detaches the target from its parent, holding a reference to it meanwhile.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/base/Node.h"

namespace eng {

void RemoveSelf::update(float) {
    if (!target_) return;
    Ptr<Node> hold(target_);
    hold->removeFromParent(cleanup_);
}

}  // namespace eng
