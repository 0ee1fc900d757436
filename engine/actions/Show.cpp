/*
 * Turns the target's visibility on, whatever progress it is given.
 */
#include "engine/actions/Show.h"

#include "engine/base/Node.h"

namespace eng {

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

}  // namespace eng
