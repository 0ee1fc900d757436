/*
 * Keeps callbacks in a table by name and runs them at once or through the main-thread queue; both
 * ways end in callIn.
 */
#include "engine/platform/GlobalFunctions.h"

#include <nlohmann/json.hpp>

#include "engine/platform/CallbackGuard.h"
#include "engine/core/Diagnostics.h"

namespace eng {

GlobalFunctions::GlobalFunctions(MainThreadQueue& queue) : queue_(queue.poster()) {}

void GlobalFunctions::registerFunction(const std::string& name, Function function) {
    // An empty function removes the name, so callIn never meets an uncallable entry.
    if (function) (*functions_)[name] = std::move(function);
    else functions_->erase(name);
}

void GlobalFunctions::unregisterFunction(const std::string& name) { functions_->erase(name); }

bool GlobalFunctions::has(const std::string& name) const { return functions_->count(name) > 0; }

std::vector<std::string> GlobalFunctions::names() const {
    std::vector<std::string> out;
    for (const auto& entry : *functions_) out.push_back(entry.first);
    return out;
}

// True means the name was found, even when the function threw.
bool GlobalFunctions::callIn(Table& table, const std::string& name, const nlohmann::json& argument) {
    auto it = table.find(name);
    if (it == table.end()) {
        Diagnostics::print("no global function " + name);
        return false;
    }
    Function function = it->second;  // it may unregister itself while it runs
    CallbackGuard::run([&] { function(argument); });
    return true;
}

bool GlobalFunctions::call(const std::string& name, const nlohmann::json& argument) {
    return callIn(*functions_, name, argument);
}

void GlobalFunctions::callLater(const std::string& name, nlohmann::json argument) {
    // Held weakly, so a call still queued when the table is gone is dropped silently. The name is
    // looked up when the job runs, so a function replaced meanwhile is called in its new form.
    std::weak_ptr<Table> table = functions_;
    queue_.post([table, name, argument = std::move(argument)] {
        if (auto t = table.lock()) callIn(*t, name, argument);
    });
}

}  // namespace eng
