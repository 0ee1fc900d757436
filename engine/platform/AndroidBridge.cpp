/*
 * Turns a static call by name into an AndroidCall for the installed handler. The call is logged
 * first, then its callbacks are wrapped so that answers go through the main thread queue, and the
 * handler runs last, inside guardedHandlerCall().
 */
#include "engine/platform/AndroidBridge.h"

#include <atomic>
#include <exception>

#include "engine/platform/GuardedHandlerCall.h"

namespace eng {

AndroidBridge::AndroidBridge(MainThreadQueue& queue, NativeCallLog& log) : queue_(queue.poster()), log_(log) {}

AndroidArg::Callback AndroidBridge::deferred(AndroidArg::Callback callback) {
    // The flag is shared because a std::function may be copied; an answer through one copy must
    // silence the others. It is atomic so that answers racing on different threads still post
    // once.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    return [answered, queue = queue_, callback = std::move(callback)](const std::string& text) {
        if (answered->exchange(true)) return;  // one answer per callback
        queue.post([callback, text] { callback(text); });
    };
}

NativeResult AndroidBridge::callStaticMethod(const std::string& className, const std::string& methodName,
                                             std::vector<AndroidArg> args, std::optional<std::string> signature) {
    // Logging has to come before the loop below, which moves the arguments out.
    if (log_.isRecording()) {
        nlohmann::ordered_json logged = nlohmann::ordered_json::array();
        for (const auto& a : args) logged.push_back(nlohmann::ordered_json(a.toLog()));
        nlohmann::ordered_json entry = {
            {"platform", "android"}, {"class", className}, {"method", methodName}, {"args", logged}};
        if (signature) entry["signature"] = *signature;
        log_.record(std::move(entry));
    }
    if (!handler_) return {};

    AndroidCall call{className, methodName, {}, std::move(signature)};
    call.args.reserve(args.size());
    for (auto& a : args) call.args.push_back(a.isCallback() ? AndroidArg(deferred(a.callback())) : std::move(a));
    auto handler = handler_;  // the handler may replace itself
    return guardedHandlerCall(*handler, call, className + "." + methodName);
}

}  // namespace eng
