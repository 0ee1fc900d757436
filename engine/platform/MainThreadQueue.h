#pragma once
// Hands work from other threads (and late answers from the main thread itself) to the main
// thread. post() is safe from any thread; drain() runs, on the main thread, everything posted
// before it started, in order. Work posted while draining waits for the next drain, so an
// answer never runs inside the call that produced it.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace eng {

class MainThreadQueue {
public:
    void post(std::function<void()> task);

    // Runs the waiting tasks, each guarded (CallbackGuard); returns how many ran.
    size_t drain();

    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace eng
