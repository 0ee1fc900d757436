/*
 * Keeps timers and updates as shared entries tied to a target, which serves only as an identity:
 * it is compared and hashed, never dereferenced or kept alive. A target must therefore call
 * unscheduleAllForTarget before it dies, as Node's destructor does. Pausing is recorded per
 * target, not per entry, so it also covers entries added later.
 */
#pragma once
// Runs per-frame updates and timers, in the order they were added.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/TimerHandle.h"

namespace eng {

class ActionManager;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    explicit Scheduler(ActionManager* actions = nullptr) : actions_(actions) {}

    // interval 0 fires every frame; repeat counts the firings after the first.
    TimerHandle schedule(std::function<void(float)> callback, const Ref* target, float interval,
                         unsigned repeat, float delay, const std::string& key,
                         TimerMode mode = TimerMode::CatchUp);
    // These have no target, so pausing does not touch them. They all share the empty key, so the
    // returned handle is the way to stop just one.
    TimerHandle scheduleGlobal(std::function<void(float)> callback, float interval,
                               unsigned repeat = kRepeatForever, float delay = 0,
                               TimerMode mode = TimerMode::CatchUp) {
        return schedule(std::move(callback), nullptr, interval, repeat, delay, "", mode);
    }
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    void scheduleUpdate(const Ref* target, int priority, std::function<void(float)> update);
    void unscheduleUpdate(const Ref* target);

    void unscheduleAllForTarget(const Ref* target);
    void pauseTarget(const Ref* target) { paused_.insert(target); }
    void resumeTarget(const Ref* target) { paused_.erase(target); }
    bool isTargetPaused(const Ref* target) const { return paused_.count(target) != 0; }

    void update(float dt);
    size_t timerCount() const;

private:
    struct UpdateEntry {
        const Ref* target;
        int priority;
        // Breaks ties between equal priorities: the update added earlier runs first.
        uint64_t seq;
        std::function<void(float)> fn;
        bool cancelled = false;
    };
    void tick(TimerState& t, double dt);
    void fire(TimerState& t, double dt);
    void purge();

    // Not owned, and may be null, in which case update() runs without actions.
    ActionManager* actions_;
    std::vector<std::shared_ptr<TimerState>> timers_;
    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    std::unordered_set<const Ref*> paused_;
    // One count for timers and updates together.
    uint64_t seq_ = 0;
    bool updatesDirty_ = false;
};

}  // namespace eng
