#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

// Does nothing for its duration; a pause inside a sequence.
class DelayTime : public ActionInterval {
public:
    explicit DelayTime(float duration) { duration_ = duration; }
    static Ptr<DelayTime> create(float duration) { return make<DelayTime>(duration); }
};

}  // namespace eng
