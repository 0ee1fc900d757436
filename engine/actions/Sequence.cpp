#include "engine/actions/Sequence.h"

#include <algorithm>

namespace eng {

Sequence::Sequence(std::vector<Ptr<FiniteTimeAction>> actions) {
    double total = 0;
    for (auto& a : actions) {
        if (!a) continue;
        starts_.push_back(total);
        total += std::max(0.f, a->getDuration());
        actions_.push_back(std::move(a));
    }
    duration_ = static_cast<float>(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    ++run_;
}

void Sequence::stop() {
    ++run_;
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::updateTime(double time) {
    const unsigned run = run_;
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction& part = *actions_[current_];
        Ptr<FiniteTimeAction> hold(&part);
        if (!currentStarted_) {
            part.startWithTarget(target_);
            currentStarted_ = true;
        }
        double local = std::max(0.0, time - starts_[current_]);
        bool last = current_ + 1 == actions_.size();
        // The last timed part sees the time as it comes, so an ease around the whole sequence
        // keeps its overshoot; the others end once their time is up.
        if ((last && part.getDuration() > 0) || local + kTimeSlack < part.getDuration()) {
            part.updateTime(local);
            return;
        }
        part.updateTime(part.getDuration());
        if (run != run_) return;  // the part's callback stopped or restarted this sequence
        part.stop();
        currentStarted_ = false;
        ++current_;
    }
}

}  // namespace eng
