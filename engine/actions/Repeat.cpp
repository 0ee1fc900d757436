#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

namespace eng {

Repeat::Repeat(Ptr<FiniteTimeAction> action, unsigned times)
    : inner_({std::move(action)}), times_(inner_.empty() ? 0 : times) {
    duration_ = inner_.empty() ? 0 : std::max(0.f, inner().getDuration()) * static_cast<float>(times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_.outerStarted();
    done_ = 0;
    if (times_ > 0) inner_.start(0, target);
}

void Repeat::stop() {
    inner_.outerStopped();
    ActionInterval::stop();
}

bool Repeat::finishRound() {
    const unsigned run = inner_.run();
    if (!inner_.isRunning(0)) inner_.start(0, target_);
    inner().updateTime(inner().getDuration());
    if (run != inner_.run()) return false;
    inner_.stop(0);
    ++done_;
    return true;
}

void Repeat::updateTime(double time) {
    if (times_ == 0 || !target_) return;
    double d = inner().getDuration();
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
    if (!inner_.isRunning(0)) inner_.start(0, target_);
    inner().updateTime(std::max(0.0, time - done_ * d));
}

}  // namespace eng
