#pragma once
// Named events for any object that carries this mixin: listeners subscribe to a name and hear
// every dispatch of it, in the order they subscribed, each guarded.
//
// During a dispatch: a listener removed (by itself or another) before its turn is not called;
// one added is first called by the next dispatch; if a listener destroys the emitter's owner
// the dispatch stops after that listener returns.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace eng {

class EventEmitter {
public:
    using Listener = std::function<void(const Event&)>;

    EventEmitter() = default;
    EventEmitter(const EventEmitter&) = delete;
    EventEmitter& operator=(const EventEmitter&) = delete;
    virtual ~EventEmitter();

    // Returns a handle id (never 0) for removeEventListener.
    int addEventListener(const std::string& name, Listener listener);
    void removeEventListener(int id);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& name) const;
    // Without data the event carries null.
    void dispatchEvent(const std::string& name, nlohmann::json data = {});

private:
    struct Entry {
        int id;
        std::string name;
        Listener fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
    int nextId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
