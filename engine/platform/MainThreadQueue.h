#pragma once
// Hands work from other threads (and late answers from the main thread itself) to the main
// thread. post() is safe from any thread; drain() runs, on the main thread, everything posted
// before it started, in order. Work posted while draining waits for the next drain, so an
// answer never runs inside the call that produced it. The frame loop drains once per frame, so
// postAfterFrames(n, task) runs the task n frames later (n = 1 is the next drain, as post()); the
// desktop stand-in delays its native answers this way.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace eng {

class MainThreadQueue {
    struct State {
        std::mutex mutex;
        std::deque<std::function<void()>> tasks;
        std::multimap<uint64_t, std::function<void()>> later;  // by the drain that runs them
        uint64_t drains = 0;
    };

public:
    // A copyable way to post that may outlive the queue: posting then does nothing.
    class Poster {
    public:
        bool post(std::function<void()> task) const;
        bool postAfterFrames(unsigned frames, std::function<void()> task) const;

    private:
        friend class MainThreadQueue;
        explicit Poster(std::weak_ptr<State> state) : state_(std::move(state)) {}
        std::weak_ptr<State> state_;
    };

    void post(std::function<void()> task);
    void postAfterFrames(unsigned frames, std::function<void()> task);
    Poster poster() const { return Poster(state_); }

    // Runs the waiting tasks, each guarded (CallbackGuard); returns how many ran.
    size_t drain();

    size_t pending() const;

private:
    static void push(State& state, std::function<void()> task);
    static void pushLater(State& state, unsigned frames, std::function<void()> task);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace eng
