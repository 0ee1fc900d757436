#include "engine/actions/Sequence.h"

#include <algorithm>

namespace eng {

Sequence::Sequence(std::vector<Ptr<FiniteTimeAction>> actions) : parts_(std::move(actions)) {
    double total = 0;
    for (size_t i = 0; i < parts_.size(); ++i) {
        starts_.push_back(total);
        total += std::max(0.f, parts_[i].getDuration());
    }
    duration_ = static_cast<float>(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    parts_.outerStarted();
}

void Sequence::stop() {
    parts_.outerStopped();
    ActionInterval::stop();
}

void Sequence::updateTime(double time) {
    const unsigned run = parts_.run();
    while (current_ < parts_.size() && target_) {
        Ptr<FiniteTimeAction> hold = parts_.at(current_);
        FiniteTimeAction& part = *hold;
        if (!parts_.isRunning(current_)) parts_.start(current_, target_);
        double local = std::max(0.0, time - starts_[current_]);
        bool last = current_ + 1 == parts_.size();
        // The last timed part sees the time as it comes, so an ease around the whole sequence
        // keeps its overshoot; the others end once their time is up.
        if ((last && part.getDuration() > 0) || local + kTimeSlack < part.getDuration()) {
            part.updateTime(local);
            return;
        }
        part.updateTime(part.getDuration());
        if (run != parts_.run()) return;  // the part's callback stopped or restarted this sequence
        parts_.stop(current_);
        ++current_;
    }
}

}  // namespace eng
