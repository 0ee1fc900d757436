/*
 * Collects tasks from any thread under one mutex and runs them in batches on the thread that
 * drains. Each drain advances a counter, and delayed tasks are filed under the counter value at
 * which they fall due. Posters hold the shared state weakly, so they can tell when the queue is
 * gone.
 */
#include "engine/platform/MainThreadQueue.h"

#include "engine/platform/CallbackGuard.h"

namespace eng {

void MainThreadQueue::push(State& state, std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(state.mutex);
    state.tasks.push_back(std::move(task));
}

void MainThreadQueue::pushLater(State& state, unsigned frames, std::function<void()> task) {
    if (!task) return;
    // Handed over before locking, because push() takes the same non-recursive mutex; 0 frames acts
    // like 1.
    if (frames <= 1) return push(state, std::move(task));
    std::lock_guard<std::mutex> lock(state.mutex);
    // After 5 drains, a task posted with 3 frames is filed under 8 and runs in the third drain
    // from now.
    state.later.emplace(state.drains + frames, std::move(task));
}

bool MainThreadQueue::Poster::postAfterFrames(unsigned frames, std::function<void()> task) const {
    auto state = state_.lock();
    if (!state) return false;
    pushLater(*state, frames, std::move(task));
    return true;
}

bool MainThreadQueue::Poster::post(std::function<void()> task) const {
    auto state = state_.lock();
    if (!state) return false;
    push(*state, std::move(task));
    return true;
}

void MainThreadQueue::post(std::function<void()> task) { push(*state_, std::move(task)); }

void MainThreadQueue::postAfterFrames(unsigned frames, std::function<void()> task) {
    pushLater(*state_, frames, std::move(task));
}

size_t MainThreadQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        uint64_t now = ++state_->drains;
        // Delayed work whose frame has come runs first: it was posted earlier.
        auto end = state_->later.upper_bound(now);
        for (auto it = state_->later.begin(); it != end; ++it) batch.push_back(std::move(it->second));
        state_->later.erase(state_->later.begin(), end);
        for (auto& task : state_->tasks) batch.push_back(std::move(task));
        state_->tasks.clear();
    }
    // Run with the mutex released, so a task can post again without deadlock; what it posts misses
    // this batch.
    for (auto& task : batch) CallbackGuard::run(task);
    return batch.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->tasks.size() + state_->later.size();
}

}  // namespace eng
