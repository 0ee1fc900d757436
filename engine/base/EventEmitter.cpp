/*
 * Keeps named listeners in the order they were added and calls the matching ones with one shared
 * event. Dispatch runs over a copy of shared entries, so listeners may add or remove others, or
 * destroy the emitter, while it is under way.
 */
#include "engine/base/EventEmitter.h"

#include <algorithm>

#include "engine/core/ErrorGuard.h"

namespace eng {

EventEmitter::~EventEmitter() {
    *alive_ = false;
    for (auto& e : listeners_) e->removed = true;
}

int EventEmitter::addEventListener(const std::string& name, Listener listener) {
    // Zero means nothing was added; ids start at 1.
    if (!listener) return 0;
    int id = ++nextId_;
    listeners_.push_back(std::make_shared<Entry>(Entry{id, name, std::move(listener)}));
    return id;
}

void EventEmitter::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& e) {
        if (e->id != id) return false;
        e->removed = true;
        return true;
    });
}

void EventEmitter::removeAllEventListeners() {
    for (auto& e : listeners_) e->removed = true;
    listeners_.clear();
}

bool EventEmitter::hasEventListener(const std::string& name) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& e) { return e->name == name; });
}

void EventEmitter::dispatchEvent(const std::string& name, nlohmann::json data) {
    const Event event{name, std::move(data)};
    // Listeners added during the dispatch are not in this copy and wait for the next event.
    std::vector<std::shared_ptr<Entry>> targets;
    for (auto& e : listeners_)
        if (e->name == name) targets.push_back(e);
    auto alive = alive_;  // `this` may go during a listener
    for (auto& e : targets) {
        // Tested before each call, since the destructor sets the flag and this local copy of the
        // pointer outlives the emitter.
        if (!*alive) return;
        if (e->removed) continue;
        auto fn = e->fn;
        ErrorGuard::run([&] { fn(event); });
    }
}

}  // namespace eng
