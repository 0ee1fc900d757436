/*
 * Logs a static call if recording is on, then passes it to the installed handler and returns that
 * result directly. Listener arguments are wrapped first. Each wrapper posts to the main-thread
 * queue, so even an answer given during the call reaches its listener in a later drain.
 */
#include "engine/platform/IosBridge.h"

#include <exception>

#include "engine/platform/GuardedHandlerCall.h"

namespace eng {

IosBridge::IosBridge(MainThreadQueue& queue, NativeCallLog& log) : queue_(queue.poster()), log_(log) {}

IosArg::Listener IosBridge::deferred(IosArg::Listener listener) {
    return [queue = queue_, listener = std::move(listener)](const nlohmann::json& value) {
        // The value is copied into the task because the caller's reference may be gone by the
        // drain.
        queue.post([listener, value] { listener(value); });
    };
}

NativeResult IosBridge::callStaticMethod(const std::string& className, const std::string& methodName,
                                         std::optional<IosArgs> args) {
    if (log_.isRecording()) {
        nlohmann::ordered_json entry = {{"platform", "ios"}, {"class", className}, {"method", methodName}};
        // Logged before the values are moved out below; absent args omit the key, while an empty
        // record logs as {}.
        if (args) {
            nlohmann::ordered_json record = nlohmann::ordered_json::object();
            for (const auto& [name, a] : *args) record[name] = nlohmann::ordered_json(a.toLog());
            entry["args"] = std::move(record);
        }
        log_.record(std::move(entry));
    }
    if (!handler_) return {};

    IosCall call{className, methodName, std::nullopt};
    if (args) {
        call.args.emplace();
        for (auto& [name, a] : *args)
            call.args->emplace_back(name, a.isListener() ? IosArg(deferred(a.listener())) : std::move(a));
    }
    auto handler = handler_;  // the handler may replace itself
    return guardedHandlerCall(*handler, call, className + "." + methodName);
}

}  // namespace eng
