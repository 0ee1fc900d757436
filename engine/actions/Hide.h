#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

// Hides the node at once.
class Hide : public ActionInstant {
public:
    static Ptr<Hide> create() { return make<Hide>(); }
    void update(float t) override;
};

}  // namespace eng
