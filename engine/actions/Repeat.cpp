#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

namespace eng {

Repeat::Repeat(Ptr<FiniteTimeAction> action, unsigned times) : inner_(std::move(action)), times_(inner_ ? times : 0) {
    duration_ = inner_ ? std::max(0.f, inner_->getDuration()) * static_cast<float>(times_) : 0;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    done_ = 0;
    innerStarted_ = false;
    if (times_ > 0) {
        inner_->startWithTarget(target);
        innerStarted_ = true;
    }
}

void Repeat::stop() {
    ++run_;
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

bool Repeat::finishRound() {
    const unsigned run = run_;
    if (!innerStarted_) {
        inner_->startWithTarget(target_);
        innerStarted_ = true;
    }
    inner_->updateTime(inner_->getDuration());
    if (run != run_) return false;
    inner_->stop();
    innerStarted_ = false;
    ++done_;
    return true;
}

void Repeat::updateTime(double time) {
    if (times_ == 0 || !target_) return;
    double d = inner_->getDuration();
    if (d <= 0) {
        // Zero-length rounds all happen at the first update.
        while (done_ < times_ && target_)
            if (!finishRound()) return;
        return;
    }
    // Every round but the last ends once its time is up; the last sees the time as it comes.
    auto reached = static_cast<unsigned>(std::clamp(std::floor((time + kTimeSlack) / d), 0.0, double(times_)));
    while (done_ < reached && done_ + 1 < times_ && target_)
        if (!finishRound()) return;
    if (done_ >= times_ || !target_) return;
    if (!innerStarted_) {
        inner_->startWithTarget(target_);
        innerStarted_ = true;
    }
    inner_->updateTime(std::max(0.0, time - done_ * d));
}

}  // namespace eng
