/*
 * Turns the target's visibility off, whatever progress it is given.
 */
#include "engine/actions/Hide.h"

#include "engine/base/Node.h"

namespace eng {

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

}  // namespace eng
