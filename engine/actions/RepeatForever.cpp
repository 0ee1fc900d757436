/*
 * Replays one inner action, carrying leftover time from round to round. Each step adds the frame
 * time, finishes the rounds that are due, then shows the inner action the remainder.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

namespace eng {

RepeatForever::RepeatForever(Ptr<FiniteTimeAction> action) : inner_({std::move(action)}) {
    // Nominally one round long, so that an ease around it sees a sensible time.
    duration_ = inner_.empty() ? 0 : inner().getDuration();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_.outerStarted();
    roundTime_ = 0;
    if (!inner_.empty()) inner_.start(0, target);
}

void RepeatForever::stop() {
    inner_.outerStopped();
    ActionInterval::stop();
}

bool RepeatForever::restart() {
    const unsigned run = inner_.run();
    inner().updateTime(inner().getDuration());
    // The final update may run a callback that stops or restarts this action; the inner one must
    // then be left alone.
    if (run != inner_.run() || !target_) return false;
    inner_.stop(0);
    inner_.start(0, target_);
    return true;
}

void RepeatForever::step(float dt) {
    if (inner_.empty() || !target_) return;
    if (firstTick_) {
        firstTick_ = false;
    } else {
        roundTime_ += dt;
    }
    double d = inner().getDuration();
    // A round this short would keep the loop below from ending.
    if (d <= kTimeSlack) {
        restart();
        return;
    }
    // With d = 0.5 and 1.2 on the clock, two rounds finish and 0.2 remains.
    while (roundTime_ + kTimeSlack >= d) {
        if (!restart()) return;
        roundTime_ = std::max(0.0, roundTime_ - d);
    }
    inner().updateTime(roundTime_);
}

void RepeatForever::update(float t) {
    // Driven from outside (an ease): the progress within one round.
    if (!inner_.empty() && target_) inner().update(t);
}

}  // namespace eng
