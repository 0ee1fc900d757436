/*
 * Advances actions, then per-frame updates, then timers, once per update() call. Cancelling only
 * sets a flag on the entry; purge() drops flagged entries at the end of the frame, so callbacks
 * may cancel anything, themselves included, while the lists are being walked.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/base/ActionManager.h"
#include "engine/core/ErrorGuard.h"

namespace eng {
namespace {
// Sixty steps of 1/60 s must make a whole second.
constexpr double kSlack = 1e-6;
}

TimerHandle Scheduler::schedule(std::function<void(float)> callback, const Ref* target, float interval,
                                unsigned repeat, float delay, const std::string& key, TimerMode mode) {
    // A new timer replaces the one with the same target and key. Timers without a target or key
    // are never replaced and simply add up.
    if (target && !key.empty()) unschedule(key, target);
    auto t = std::make_shared<TimerState>();
    t->callback = std::move(callback);
    t->target = target;
    t->key = key;
    t->interval = std::max(0.f, interval);
    t->delay = std::max(0.f, delay);
    t->useDelay = delay > 0;
    t->repeat = repeat;
    t->mode = mode;
    t->seq = ++seq_;
    timers_.push_back(t);
    return TimerHandle(t);
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    for (auto& t : timers_)
        if (t->target == target && t->key == key) t->cancelled = true;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) {
        return !t->cancelled && t->target == target && t->key == key;
    });
}

// A target has one live update at most: a second call cancels the first.
void Scheduler::scheduleUpdate(const Ref* target, int priority, std::function<void(float)> update) {
    unscheduleUpdate(target);
    updates_.push_back(std::make_shared<UpdateEntry>(UpdateEntry{target, priority, ++seq_, std::move(update)}));
    updatesDirty_ = true;
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    for (auto& u : updates_)
        if (u->target == target) u->cancelled = true;
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (auto& t : timers_)
        if (t->target == target) t->cancelled = true;
    unscheduleUpdate(target);
    // paused_ holds bare addresses, so a mark left behind would also pause a later object created
    // at the same address.
    paused_.erase(target);
}

void Scheduler::update(float dt) {
    if (actions_) actions_->update(dt);

    if (updatesDirty_) {
        std::stable_sort(updates_.begin(), updates_.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->seq < b->seq;
        });
        updatesDirty_ = false;
    }
    // Walks a copy, so an update added by another update first runs next frame. The timer copy is
    // taken later, so a timer scheduled by an update is ticked in this same frame.
    auto updates = updates_;
    for (auto& u : updates) {
        if (u->cancelled || (u->target && isTargetPaused(u->target))) continue;
        ErrorGuard::run([&] { u->fn(dt); });
    }

    auto timers = timers_;
    for (auto& t : timers) {
        if (t->cancelled || (t->target && isTargetPaused(t->target))) continue;
        tick(*t, dt);
    }
    purge();
}

void Scheduler::fire(TimerState& t, double dt) {
    ++t.timesExecuted;
    // Repeat 2 allows three firings. The flag is set before the callback runs, so in its last
    // firing a timer already counts as unscheduled.
    if (t.repeat != kRepeatForever && t.timesExecuted > t.repeat) t.cancelled = true;
    // Hold the callback: cancelling from inside must not destroy it while it runs.
    auto cb = t.callback;
    ErrorGuard::run([&] { cb(static_cast<float>(dt)); });
}

// With interval 0.5 and 1.2 seconds elapsed, CatchUp fires twice and keeps 0.2 for the next frame,
// while OncePerFrame fires once and discards the rest.
void Scheduler::tick(TimerState& t, double dt) {
    t.elapsed += dt;
    if (t.useDelay) {
        if (t.elapsed + kSlack < t.delay) return;
        t.useDelay = false;
        t.elapsed -= t.delay;
        fire(t, t.delay);
        if (t.cancelled || t.mode == TimerMode::OncePerFrame) {
            if (t.mode == TimerMode::OncePerFrame) t.elapsed = 0;
            return;
        }
    }
    if (t.interval <= 0) {
        fire(t, t.elapsed);
        t.elapsed = 0;
        return;
    }
    while (!t.cancelled && t.elapsed + kSlack >= t.interval) {
        t.elapsed -= t.interval;
        fire(t, t.interval);
        if (t.mode == TimerMode::OncePerFrame) {
            t.elapsed = 0;
            break;
        }
    }
    // A firing let through by kSlack can leave a tiny negative remainder.
    if (t.elapsed < 0) t.elapsed = 0;
}

void Scheduler::purge() {
    // Callbacks may hold the last reference to a node whose destructor calls back in here, so
    // the dead entries are let go only after both lists are consistent again.
    std::vector<std::shared_ptr<TimerState>> deadTimers;
    std::vector<std::shared_ptr<UpdateEntry>> deadUpdates;
    auto split = [](auto& list, auto& dead) {
        // The partition is stable, so timers keep their order of adding and updates stay sorted
        // without setting updatesDirty_.
        auto mid = std::stable_partition(list.begin(), list.end(), [](const auto& e) { return !e->cancelled; });
        dead.assign(std::make_move_iterator(mid), std::make_move_iterator(list.end()));
        list.erase(mid, list.end());
    };
    split(timers_, deadTimers);
    split(updates_, deadUpdates);
}

size_t Scheduler::timerCount() const {
    // Cancelled timers stay listed until the next purge, so the size alone would count too many.
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled; });
}

}  // namespace eng
