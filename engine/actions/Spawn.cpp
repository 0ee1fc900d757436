#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

Spawn::Spawn(std::vector<Ptr<FiniteTimeAction>> actions) {
    for (auto& a : actions) {
        if (!a) continue;
        duration_ = std::max(duration_, a->getDuration());
        actions_.push_back(std::move(a));
    }
    finished_.assign(actions_.size(), false);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    ++run_;
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    std::fill(finished_.begin(), finished_.end(), true);
    ActionInterval::stop();
}

void Spawn::updateTime(double time) {
    const unsigned run = run_;
    time = std::max(0.0, time);
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        Ptr<FiniteTimeAction> part = actions_[i];
        double d = part->getDuration();
        bool longest = d > 0 && d >= duration_;
        if (longest || time + kTimeSlack < d) {
            part->updateTime(time);
        } else {
            part->updateTime(d);
            if (run != run_) return;
            finished_[i] = true;
            part->stop();
        }
        if (run != run_) return;  // a part's callback stopped or restarted the spawn
    }
}

}  // namespace eng
