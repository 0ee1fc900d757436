#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

// Makes the node visible at once.
class Show : public ActionInstant {
public:
    static Ptr<Show> create() { return make<Show>(); }
    void update(float t) override;
};

}  // namespace eng
