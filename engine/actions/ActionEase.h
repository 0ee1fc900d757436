#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

// Wraps an action and runs it along an easing curve: the inner action sees the eased progress.
class ActionEase : public ActionInterval {
public:
    explicit ActionEase(Ptr<ActionInterval> inner) : inner_(std::move(inner)) {
        duration_ = inner_ ? inner_->getDuration() : 0;
    }

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        if (inner_) inner_->startWithTarget(target);
    }
    void stop() override {
        if (inner_) inner_->stop();
        ActionInterval::stop();
    }
    void update(float t) override {
        if (inner_) inner_->update(ease(t));
    }
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    virtual float ease(float t) const = 0;

private:
    Ptr<ActionInterval> inner_;
};

}  // namespace eng
