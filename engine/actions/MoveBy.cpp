/*
 * Moves the target by a share of the offset, rebasing on outside moves.
 */
#include "engine/actions/MoveBy.h"

#include "engine/base/Node.h"

namespace eng {

MoveBy::MoveBy(float duration, Vec2 delta) : delta_(delta) { duration_ = duration; }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // If someone shifted the node by 5 since the last update, the start shifts by 5 too.
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

}  // namespace eng
