#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

// Takes the node off its parent; with cleanup (the default) its actions and timers end too.
// The node lives on until the step that runs this returns.
class RemoveSelf : public ActionInstant {
public:
    explicit RemoveSelf(bool cleanup = true) : cleanup_(cleanup) {}
    static Ptr<RemoveSelf> create(bool cleanup = true) { return make<RemoveSelf>(cleanup); }
    void update(float t) override;

private:
    bool cleanup_;
};

}  // namespace eng
