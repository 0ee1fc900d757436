#pragma once
#include <functional>

#include "engine/actions/ActionInterval.h"

namespace eng {

// Calls a function at once, guarded: an exception goes to the error handler and the action
// (and any sequence around it) goes on. The function may remove or destroy the node.
class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static Ptr<CallFunc> create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }
    void update(float t) override;

private:
    std::function<void()> fn_;
};

}  // namespace eng
