#pragma once
// The game's global functions that native code calls by name (onVideoCompleted,
// restoreLocalData, ...), each taking one JSON value. A call of an unknown name is logged and
// does nothing; what a function throws goes to the error handler.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/MainThreadQueue.h"

namespace eng {

class GlobalFunctions {
public:
    using Function = std::function<void(const nlohmann::json& argument)>;

    explicit GlobalFunctions(MainThreadQueue& queue);

    // Replaces a function of the same name.
    void registerFunction(const std::string& name, Function function);
    void unregisterFunction(const std::string& name);
    bool has(const std::string& name) const;
    // The registered names in order, for the driver's "native help".
    std::vector<std::string> names() const;

    // Calls it now, on the main thread; false for an unknown name.
    bool call(const std::string& name, const nlohmann::json& argument);
    // For native code: the call happens on the main thread at the next drain.
    void callLater(const std::string& name, nlohmann::json argument);

private:
    using Table = std::map<std::string, Function>;
    static bool callIn(Table& table, const std::string& name, const nlohmann::json& argument);

    MainThreadQueue::Poster queue_;
    std::shared_ptr<Table> functions_ = std::make_shared<Table>();
};

}  // namespace eng
