#include "engine/actions/RepeatForever.h"

#include <algorithm>

namespace eng {

RepeatForever::RepeatForever(Ptr<FiniteTimeAction> action) : inner_(std::move(action)) {
    // Nominally one round long, so that an ease around it sees a sensible time.
    duration_ = inner_ ? inner_->getDuration() : 0;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    roundTime_ = 0;
    innerStarted_ = false;
    if (inner_) {
        inner_->startWithTarget(target);
        innerStarted_ = true;
    }
}

void RepeatForever::stop() {
    ++run_;
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

bool RepeatForever::restart() {
    const unsigned run = run_;
    inner_->updateTime(inner_->getDuration());
    if (run != run_ || !target_) return false;
    inner_->stop();
    inner_->startWithTarget(target_);
    return true;
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    if (firstTick_) {
        firstTick_ = false;
    } else {
        roundTime_ += dt;
    }
    double d = inner_->getDuration();
    if (d <= kTimeSlack) {
        restart();
        return;
    }
    while (roundTime_ + kTimeSlack >= d) {
        if (!restart()) return;
        roundTime_ = std::max(0.0, roundTime_ - d);
    }
    inner_->updateTime(roundTime_);
}

void RepeatForever::update(float t) {
    // Driven from outside (an ease): the progress within one round.
    if (inner_ && target_) inner_->update(t);
}

}  // namespace eng
