#include "engine/actions/CallFunc.h"

#include "engine/core/ErrorGuard.h"

namespace eng {

void CallFunc::update(float) {
    if (!fn_) return;
    Ptr<CallFunc> self(this);  // the function may stop the action that holds this one
    auto fn = fn_;
    ErrorGuard::run(fn);
}

}  // namespace eng
