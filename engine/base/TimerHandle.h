#pragma once
// Handles to scheduled timers. Cancelling is idempotent and safe inside the timer's own tick.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Ref;

enum class TimerMode {
    CatchUp,       // fires as often as its interval fits in the elapsed time, so clocks count real seconds
    OncePerFrame,  // fires at most once per frame and drops the backlog
};

struct TimerState {
    std::function<void(float)> callback;
    const Ref* target = nullptr;  // nullptr: a global timer
    std::string key;
    double interval = 0, delay = 0, elapsed = 0;
    unsigned repeat = 0;  // firings after the first; kRepeatForever for no end
    unsigned timesExecuted = 0;
    bool useDelay = false;
    TimerMode mode = TimerMode::CatchUp;
    bool cancelled = false;
    uint64_t seq = 0;
};

class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::weak_ptr<TimerState> s) : state_(std::move(s)) {}
    void cancel() {
        if (auto s = state_.lock()) s->cancelled = true;
        state_.reset();
    }
    bool isActive() const {
        auto s = state_.lock();
        return s && !s->cancelled;
    }

private:
    std::weak_ptr<TimerState> state_;
};

// Owns a timer: the timer ends when the owner does.
class ScopedTimer {
public:
    ScopedTimer() = default;
    ScopedTimer(TimerHandle h) : handle_(std::move(h)) {}
    ScopedTimer(ScopedTimer&& o) noexcept : handle_(std::move(o.handle_)) { o.handle_ = {}; }
    ScopedTimer& operator=(ScopedTimer&& o) noexcept {
        if (this != &o) {
            handle_.cancel();
            handle_ = std::move(o.handle_);
            o.handle_ = {};
        }
        return *this;
    }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;
    ~ScopedTimer() { handle_.cancel(); }

    void cancel() { handle_.cancel(); }
    bool isActive() const { return handle_.isActive(); }

private:
    TimerHandle handle_;
};

}  // namespace eng
