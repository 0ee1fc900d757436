/*
 * Sets the target's position in one go, ignoring progress.
 */
#include "engine/actions/Place.h"

#include "engine/base/Node.h"

namespace eng {

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace eng
