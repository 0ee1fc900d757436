/*
 * Starts all parts together and feeds them the same clock, stopping each shorter part once its
 * time is up.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

Spawn::Spawn(std::vector<Ptr<FiniteTimeAction>> actions) : parts_(std::move(actions)) {
    for (size_t i = 0; i < parts_.size(); ++i) duration_ = std::max(duration_, parts_[i].getDuration());
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    parts_.outerStarted();
    for (size_t i = 0; i < parts_.size(); ++i) parts_.start(i, target);
}

void Spawn::stop() {
    parts_.outerStopped();
    ActionInterval::stop();
}

void Spawn::updateTime(double time) {
    const unsigned run = parts_.run();
    time = std::max(0.0, time);
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (!parts_.isRunning(i)) continue;
        // Holds the part, since its callback may let go of the spawn.
        Ptr<FiniteTimeAction> part = parts_.at(i);
        double d = part->getDuration();
        // Parts as long as the spawn get the raw time, so an ease's overshoot reaches them; the
        // spawn's own stop ends them.
        bool longest = d > 0 && d >= duration_;
        if (longest || time + kTimeSlack < d) {
            part->updateTime(time);
        } else {
            part->updateTime(d);
            // After a restart, stopping here would hit the new run's part.
            if (run != parts_.run()) return;
            parts_.stop(i);
        }
        if (run != parts_.run()) return;  // a part's callback stopped or restarted the spawn
    }
}

}  // namespace eng
