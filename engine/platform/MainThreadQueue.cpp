#include "engine/platform/MainThreadQueue.h"

#include "engine/platform/CallbackGuard.h"

namespace eng {

void MainThreadQueue::push(State& state, std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(state.mutex);
    state.tasks.push_back(std::move(task));
}

bool MainThreadQueue::Poster::post(std::function<void()> task) const {
    auto state = state_.lock();
    if (!state) return false;
    push(*state, std::move(task));
    return true;
}

void MainThreadQueue::post(std::function<void()> task) { push(*state_, std::move(task)); }

size_t MainThreadQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        batch.swap(state_->tasks);
    }
    for (auto& task : batch) CallbackGuard::run(task);
    return batch.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->tasks.size();
}

}  // namespace eng
